// quenby: the game's executable. See app_options.h for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/preset_values.h"
#include "app/session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseAppOptions(args, error);
  if (!options) {
    if (!error.empty()) std::fprintf(stderr, "quenby: %s\n", error.c_str());
    std::fputs(kUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  auto engine = OpenEngine(*options, argv[0], error);
  if (!engine) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 1;
  }
  if (!ApplyPresetValues(options->prefs, engine->Preferences(), error)) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 2;
  }
  if (options->screenshotScript) return RunScreenshotScript(*options, *engine);
  if (options->screenshot) return RunScreenshot(*options, *engine);
  if (options->headless) return RunHeadless(*options, *engine);
  return RunWindowed(*options, *engine);
}
