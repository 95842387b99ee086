// quenby: the game's executable. See app_options.h for the command line.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/preset_values.h"
#include "app/session.h"
#include "app/window_program.h"
#include "platform/app/application.h"

namespace {
void OnTerminationSignal(int) { platform::Application::NoteTerminationSignal(); }

// SIGTERM only sets a flag: the frame loop (or the script reader, whose blocked read the signal
// interrupts, hence no SA_RESTART) notices it and quits on the main thread, saving as a pause does.
void CatchTermination() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseAppOptions(args, error);
  if (!options) {
    if (!error.empty()) std::fprintf(stderr, "quenby: %s\n", error.c_str());
    std::fputs(kUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  if (options->screenshotScript || options->screenshot || !options->headless) {
    if (const int handedOff = RunWindowProgram(argc, argv); handedOff != kRunWindowHere) return handedOff;
  }
  // Started by name from PATH, argv[0] holds no folder; the kernel knows where the file is.
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) executable = argv[0];
  auto engine = OpenEngine(*options, executable, error);
  if (!engine) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 1;
  }
  if (!ApplyPresetValues(options->prefs, engine->Preferences(), error)) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 2;
  }
  CatchTermination();
  if (options->screenshotScript) return RunScreenshotScript(*options, *engine);
  if (options->screenshot) return RunScreenshot(*options, *engine);
  if (options->headless) return RunHeadless(*options, *engine);
  return RunWindowed(*options, *engine);
}
