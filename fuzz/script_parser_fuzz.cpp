// The headless driver's script reader over an engine with an empty scene: any script runs to its
// end, to `quit` or to the first bad command (exit code 0 or 2), and every output line is one
// JSON document. Numbers are kept to two digits so that `frames` and `advance` stay short.
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  const std::string script(reinterpret_cast<const char*>(data), size);
  int digits = 0;
  for (char c : script) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 2) return 0;
  }
  platform::Engine engine{platform::EngineConfig{}, nullptr};
  engine.clock.UseManualDeviceClock(639'020'000'000'000'000);
  platform::HeadlessBackend backend;
  platform::Application app{engine, backend};
  platform::ScriptDriver driver{app, backend};
  std::istringstream in(script);
  std::ostringstream out, err;
  const int code = driver.Run(in, out, err);
  FUZZ_CHECK(code == 0 || code == 2, "a script ends with an exit code other than 0 or 2");
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    FUZZ_CHECK(!nlohmann::json::parse(line, nullptr, false).is_discarded(), "an output line is not JSON");
  }
  return 0;
}
