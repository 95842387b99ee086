// quenby: the game's executable. See app_options.h for the command line.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/pacing_simulator.h"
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
  // A pacing run plays a fresh install in a folder of its own, never the player's save, on a fixed
  // clock and seed so that it repeats; the tutorial counts as done.
  std::filesystem::path simulationData;
  if (options->simulateDays) {
    options->headless = true;
    options->screenshot.reset();
    options->screenshotScript.reset();
    if (options->seed == 0) options->seed = 1;
    if (!options->clock) options->clock = "2026-12-23T10:00:00Z";
    if (options->dataDir.empty()) {
      // Every save of a long run lands there: memory when the system offers it, not a disk's syncs.
      std::error_code ec;
      const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path();
      std::string folder = (base / "quenby-simulation-XXXXXX").string();
      if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "quenby: cannot make a folder for the simulated save\n");
        return 1;
      }
      options->dataDir = simulationData = folder;
    }
    for (const char* done : {"Stepfff", "TapUICrate", "Shop", "ShopOutro", "Welcome", "OpenSecondCrate"}) {
      options->prefs.push_back(std::string(done) + "=bool:true");
    }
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
  if (options->simulateDays) {
    const int code = RunSimulation(*options, *engine, std::cout);
    engine.reset();
    if (!simulationData.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(simulationData, ignored);
    }
    return code;
  }
  if (options->screenshotScript) return RunScreenshotScript(*options, *engine);
  if (options->screenshot) return RunScreenshot(*options, *engine);
  if (options->headless) return RunHeadless(*options, *engine);
  return RunWindowed(*options, *engine);
}
