#pragma once
// The command line of the quenby executable.
//
//   quenby [--headless] [--resources DIR] [--data-dir DIR] [--seed N] [--clock ISO-8601]
//          [--pref KEY=TYPE:VALUE]... [--script FILE|-] [--frames N] [--frame-step 1/N|SECONDS]
//          [--screenshot FILE.png] [--screenshot-script FILE|-] [--size WxH] [--scene loading|game]
//          [--ads local|fail|never] [--ad-video-seconds S]
//   quenby --simulate DAYS [--policy active|casual|idle] [--seed N] [--out DIR]
//                          [--videos accept|decline] [--until-second-world] [--every-frame]

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_settings.h"

struct AppOptions {
  bool headless = false;
  std::filesystem::path resources;  // empty: found beside the executable
  std::filesystem::path dataDir;    // empty: the per-user data folder
  std::uint64_t seed = 0;           // 0: from the system's entropy
  std::optional<std::string> clock; // device date-time at start
  std::vector<std::string> prefs;   // KEY=TYPE:VALUE
  std::optional<std::string> script;
  std::optional<int> frames;
  double frameStep = 1.0 / 60.0;    // seconds of one headless frame
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::string> screenshotScript;  // a driver script run on the offscreen SDL backend
  std::optional<double> simulateDays;  // a pacing run of this many days of device time
  std::string policy = "active";       // how the simulated player plays: active, casual or idle
  std::filesystem::path out = "simulation";  // where a pacing run writes its tables and plots
  bool acceptVideos = false;             // a pacing run's player watches the rewarded videos offered
  bool untilSecondWorld = false;        // a pacing run ends once the second world opens
  bool everyFrame = false;              // a pacing run steps every frame instead of skipping quiet ones
  AdSettings ads;  // --ads and --ad-video-seconds
  int width = 540;
  int height = 960;
  // The scene a run starts in: the window and --screenshot start where a player does, in the
  // loading scene; driver runs (--headless, --screenshot-script) start on the city, as the loading
  // scene would leave it, unless --scene says otherwise.
  std::optional<std::string> scene;
};

// The build index a run starts in (see AppOptions::scene).
int StartSceneIndex(const AppOptions& options);

// Parses argv; on failure returns nothing and sets `error` to a message for the user.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);

// The per-user folder saves live in: $XDG_DATA_HOME/quenby-city, else ~/.local/share/quenby-city.
std::filesystem::path DefaultDataDir();

extern const char* const kUsage;
