/*
 * Turns the command line into one AppOptions value and works out the start scene and data folder.
 * Arguments are read left to right in a single pass, and the first bad one ends the parse with
 * nothing returned and a message for the caller to print. The start scene is worked out afterwards
 * from the finished options, because it depends on how several of them combine. The data folder
 * fallback reads the environment and creates nothing.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/headless/script_args.h"

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to this file.
const char* const kUsage =
    "usage: quenby [--headless] [--resources DIR] [--data-dir DIR] [--seed N] [--clock ISO-8601]\n"
    "              [--pref KEY=TYPE:VALUE]... [--script FILE|-] [--frames N] [--frame-step 1/N|SECONDS]\n"
    "              [--screenshot FILE.png] [--screenshot-script FILE|-] [--size WxH] [--scene loading|game]\n"
    "              [--ads local|fail|never] [--ad-video-seconds S]\n"
    "       quenby --simulate DAYS [--policy active|casual|idle] [--seed N] [--out DIR]\n"
    "                       [--videos accept|decline] [--until-second-world] [--every-frame]\n";

namespace {
// from_chars skips no spaces and takes no leading plus, and the end check refuses trailing text,
// so "12abc" and "" both fail. An unsigned T also refuses "-1". After "12abc" out already holds
// 12, so a caller must drop it on failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "1/30" (a whole number of frames a second) or plain seconds ("0.05"); a frame of more than a
// second or of no time at all is refused.
bool ParseFrameStep(const std::string& text, double& seconds) {
  if (text.rfind("1/", 0) == 0) {
    int perSecond = 0;
    // "1/30" leaves "30" and gives 1.0 / 30; the lower bound of 1 keeps out a division by zero.
    if (!ParseNumber(text.substr(2), perSecond) || perSecond < 1) return false;
    seconds = 1.0 / perSecond;
    return true;
  }
  // from_chars accepts nan and inf; nan fails the first comparison and inf the second.
  return ParseNumber(text, seconds) && seconds > 0.0 && seconds <= 1.0;
}
}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like: "--out --seed" makes "--seed" the folder.
    // Advancing i makes the loop step over the value, while a still names the option for the
    // messages.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      o.resources = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) { error = "--seed takes a whole number, not '" + v + "'"; return std::nullopt; }
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      o.clock = v;
    } else if (a == "--pref") {
      if (!value(v)) return std::nullopt;
      // Repeated --pref options add up in order, whereas a second --seed or --size replaces the
      // first.
      o.prefs.push_back(v);
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      // The same bound as a script's frames: about a day at 60 frames a second.
      if (!ParseNumber(v, n) || n < 0 || n > platform::kMaxScriptFrames) {
        error = "--frames takes a count up to " + std::to_string(platform::kMaxScriptFrames) + ", not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--frame-step") {
      if (!value(v)) return std::nullopt;
      if (!ParseFrameStep(v, o.frameStep)) {
        error = "--frame-step takes 1/N or seconds up to 1, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = std::filesystem::path(v);
    } else if (a == "--screenshot-script") {
      if (!value(v)) return std::nullopt;
      o.screenshotScript = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      // 540x960 splits at the first x into 540 and 960; 540x960x2 fails because the second number
      // leaves x2 unread.
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width <= 0 || o.height <= 0) {
        error = "--size takes WIDTHxHEIGHT, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--simulate") {
      if (!value(v)) return std::nullopt;
      // A nan parses as a number, so the lower bound is written as a negated comparison, which
      // refuses it too.
      double days = 0;
      // A year is far beyond any pacing question and keeps device time well inside its range.
      if (!ParseNumber(v, days) || !(days > 0.0) || days > 365.0) {
        error = "--simulate takes a number of days above 0 and up to 365, not '" + v + "'";
        return std::nullopt;
      }
      o.simulateDays = days;
    } else if (a == "--policy") {
      if (!value(v)) return std::nullopt;
      if (v != "active" && v != "casual" && v != "idle") {
        error = "--policy takes active, casual or idle, not '" + v + "'";
        return std::nullopt;
      }
      o.policy = v;
    } else if (a == "--out") {
      if (!value(v)) return std::nullopt;
      o.out = v;
    } else if (a == "--videos") {
      if (!value(v)) return std::nullopt;
      if (v != "accept" && v != "decline") {
        error = "--videos takes accept or decline, not '" + v + "'";
        return std::nullopt;
      }
      o.acceptVideos = v == "accept";
    } else if (a == "--until-second-world") {
      o.untilSecondWorld = true;
    } else if (a == "--every-frame") {
      o.everyFrame = true;
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      if (v != "loading" && v != "game") {
        error = "--scene takes loading or game, not '" + v + "'";
        return std::nullopt;
      }
      o.scene = v;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      auto mode = AdModeFromName(v);
      if (!mode) { error = "--ads takes local, fail or never, not '" + v + "'"; return std::nullopt; }
      o.ads.mode = *mode;
    } else if (a == "--ad-video-seconds") {
      if (!value(v)) return std::nullopt;
      double seconds = 0;
      if (!ParseNumber(v, seconds) || !(seconds > 0) || seconds > 3600) {
        error = "--ad-video-seconds takes a number of seconds above 0, not '" + v + "'";
        return std::nullopt;
      }
      o.ads.videoSeconds = seconds;
    } else if (a == "--help" || a == "-h") {
      // No options and an empty error is how main tells help from failure: it exits with 0 instead
      // of 2. Arguments before --help must still parse.
      error = "";
      return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

int StartSceneIndex(const AppOptions& options) {
  // The build indices of the game's scenes (game/bootstrap/game_scene.h): 0 loading, 1 game.
  if (options.scene) return *options.scene == "loading" ? 0 : 1;
  // --headless alone gives 1, while --headless --screenshot a.png gives 0.
  const bool driven = options.screenshotScript || (options.headless && !options.screenshot);
  return driven ? 1 : 0;
}

std::filesystem::path DefaultDataDir() {
  // An empty variable counts as unset; otherwise it would give the relative path quenby-city,
  // under whatever folder the program was started in.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quenby-city";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quenby-city";
  return std::filesystem::current_path() / "quenby-data";
}
