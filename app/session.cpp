#include "app/session.h"

#include "game/bootstrap/game_scene.h"
#include "game/data/data_load_error.h"
#include "platform/core/log.h"
#include "platform/time/date_time.h"
#include "platform/time/manual_clock_source.h"

using namespace platform;

std::unique_ptr<Engine> OpenEngine(const AppOptions& options, const std::filesystem::path& executable,
                                   std::string& error) {
  EngineConfig config;
  config.resourcesRoot = options.resources.empty() ? Resources::DefaultRoot(executable) : options.resources;
  config.seed = options.seed != 0 ? options.seed : Random::EntropySeed();
  config.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};

  std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  auto opened = PreferencesStore::Open(dataDir / "preferences.db");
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

Main* StartGame(Engine& engine, const AppOptions& options, std::string& error) {
  try {
    return &BuildGameScene(engine, options.ads);
  } catch (const DataLoadError& e) {
    error = std::string("the game's data cannot be used: ") + e.what();
  }
  return nullptr;
}
