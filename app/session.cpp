#include "app/session.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/bootstrap/game_scene.h"
#include "platform/core/log.h"
#include "platform/headless/script_driver.h"
#include "platform/time/date_time.h"
#include "platform/time/manual_clock_source.h"

using namespace platform;

namespace {
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// An installed game keeps its resources in share/quenby-city beside bin/; a build tree finds them
// by walking up from the executable.
std::filesystem::path ResourcesNear(const std::filesystem::path& executable) {
  std::error_code ec;
  if (const char* env = std::getenv("QUENBY_RESOURCES"); env && *env) return env;
  auto installed = std::filesystem::weakly_canonical(executable, ec).parent_path().parent_path() / "share" /
                   "quenby-city" / "resources";
  if (!ec && std::filesystem::is_directory(installed, ec)) return installed;
  return Resources::DefaultRoot(executable);
}

// A store file that holds no readable store (damaged, or not a database) is never overwritten or
// deleted: it moves aside under a name with the time, with its companion files, and the game starts
// with a fresh store that remembers where the old one is kept (kDamagedStoreKey), for the player to
// be told. A store that cannot be reached (permissions, a folder) still stops the game.
PreferencesStore::OpenResult OpenOrMoveAside(const std::filesystem::path& path) {
  auto opened = PreferencesStore::Open(path);
  if (opened.store || !opened.damaged) return opened;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path aside = path.string() + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    opened.error += "; it could not be moved aside: " + ec.message();
    return opened;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path.string() + companion, ignored)) {
      std::filesystem::rename(path.string() + companion, aside.string() + companion, ignored);
    }
  }
  LogError(opened.error + ". The file is kept as '" + aside.string() + "'; the game starts with a fresh store.");
  auto fresh = PreferencesStore::Open(path);
  if (fresh.store) {
    fresh.store->SetString(kDamagedStoreKey, aside.string());
    fresh.store->Save();
  }
  return fresh;
}
}  // namespace

std::unique_ptr<Engine> OpenEngine(const AppOptions& options, const std::filesystem::path& executable,
                                   std::string& error) {
  EngineConfig config;
  config.resourcesRoot = options.resources.empty() ? ResourcesNear(executable) : options.resources;
  config.seed = options.seed != 0 ? options.seed : Random::EntropySeed();
  config.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};

  std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  auto opened = OpenOrMoveAside(dataDir / "preferences.db");
  if (!opened.store) {
    error = opened.error;
    return nullptr;
  }
  auto engine = std::make_unique<Engine>(config, std::move(opened.store));
  // Headless and screenshot runs keep device time on a hand-set clock that moves with the frames, so a scripted
  // hour of frames is an hour of wall-clock time and a run is repeatable.
  if (options.clock || options.headless || options.screenshot) {
    IsoDateTime start{engine->clock.UtcNowTicks(), engine->clock.UtcOffsetTicks()};
    if (options.clock) {
      auto parsed = ParseIso8601(*options.clock);
      if (!parsed) {
        error = "--clock takes an ISO-8601 date-time such as 2026-12-23T10:00:00Z, not '" + *options.clock + "'";
        return nullptr;
      }
      start = *parsed;
    }
    engine->clock.SetDeviceClockSource(std::make_unique<ManualClockSource>(
        start.utcTicks, start.utcOffsetTicks, ManualClockSource::Mode::FollowsFrames));
  }
  return engine;
}

double ProcessSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

bool StartGame(Engine& engine, const AppOptions& options, std::string& error) {
  RegisterGameScenes(engine, options.ads);
  if (engine.scenes.LoadSceneNow(StartSceneIndex(options))) return true;
  error = "the game's data cannot be used: " + engine.scenes.LoadFailure();
  return false;
}

bool ScenesBuilt(const Engine& engine, std::string& error) {
  if (engine.scenes.LoadFailure().empty()) return true;
  error = "the game's data cannot be used: " + engine.scenes.LoadFailure();
  return false;
}

int RunDriverScript(ScriptDriver& driver, const std::string& script) {
  if (script == "-") return driver.Run(std::cin, std::cout, std::cerr);
  // A folder opens as a stream on Linux but reads as empty, which would run nothing and succeed.
  std::error_code ec;
  std::ifstream file;
  if (!std::filesystem::is_directory(script, ec)) file.open(script);
  if (!file.is_open() || !file) {
    std::cerr << "quenby: cannot read the script '" << script << "'" << std::endl;
    return 2;
  }
  return driver.Run(file, std::cout, std::cerr);
}
