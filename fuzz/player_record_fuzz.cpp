// The stored player record: decoding never crashes, and a decoded (repaired) record re-encodes
// to a text that decodes to itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/data/player_data_json.h"
#include "framework/common/json_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::int64_t now = 639'020'000'000'000'000;
  std::string first;
  try {
    first = EncodePlayerDataText(*DecodePlayerDataText(text), now);
  } catch (const JsonReadError&) {
    return 0;
  }
  std::string second;
  try {
    second = EncodePlayerDataText(*DecodePlayerDataText(first), now);
  } catch (const JsonReadError&) {
    FUZZ_CHECK(false, "a re-encoded record does not decode");
  }
  FUZZ_CHECK(first == second, "a re-encoded record does not decode to itself");
  return 0;
}
