// The headless executable's side of the hand-off to quenby-window (see window_program.h).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/session.h"
#include "app/window_program.h"

namespace {

// quenby-window beside this executable (found through /proc, so a relative or PATH start works).
std::filesystem::path WindowProgram(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path() / "quenby-window";
}

int Unavailable() {
  std::fputs("quenby: this build has no window program; run with --headless\n", stderr);
  return 1;
}

}  // namespace

int RunWindowProgram(int argc, char** argv) {
  if (argc < 1) return Unavailable();
  const std::string program = WindowProgram(argv[0]).string();
  execv(program.c_str(), argv);
  std::fprintf(stderr, "quenby: cannot start the window program '%s': %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

// Reached only if the hand-off was skipped: this executable has no SDL backend.
int RunWindowed(const AppOptions&, platform::Engine&) { return Unavailable(); }
int RunScreenshot(const AppOptions&, platform::Engine&) { return Unavailable(); }
int RunScreenshotScript(const AppOptions&, platform::Engine&) { return Unavailable(); }
