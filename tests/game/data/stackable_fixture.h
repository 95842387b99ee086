#pragma once
// The stackable service as the game runs it: an engine stepped by the application loop over a
// headless backend, the persistency stack over the engine's in-memory preferences store, and the
// service handed that stack. Frames last 1/8 s, so counted time adds up exactly: the tracker
// takes 1.125 s off every ninth frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/data/persisted_keys.h"
#include "game/data/stackable_service.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/headless/headless_backend.h"

namespace stackable_testing {

inline constexpr double kFrame = 0.125;
inline constexpr int kFramesPerStep = 9;      // the first frame at which more than 1 s has gathered
inline constexpr float kStepSeconds = 1.125f;  // what that step takes off
inline const std::string kSlotZeroKey(PersistedKeys::DOUBLE_GOLD_SECONDS_LEFT);
inline const std::string kWinterKey(PersistedKeys::DOUBLE_GOLD_SECONDS_LEFT_WINTER);

class StackableTest : public ::testing::Test {
 protected:
  StackableTest() { StartPersistency(); }
  ~StackableTest() override { service.reset(); }

  // A new service handed the persistency stack, as start-up makes it.
  StackableService& StartService() {
    service.reset();
    service = std::make_unique<StackableService>(engine);
    service->RegisterProvider(database);
    reports.clear();
    service->OnTimeUpdate.Add([this](int seconds, WorldType world) { reports.push_back({seconds, world}); });
    return *service;
  }

  // What the next launch sees: unsaved store changes are dropped and everything starts again.
  StackableService& Restart() {
    service.reset();
    engine.Preferences().SimulateRestart();
    StartPersistency();
    return StartService();
  }

  void Store(const std::string& key, float seconds) { database->SetFloat(key, seconds, true); }
  float Stored(const std::string& key) const { return database->GetFloat(key, -1.0f); }

  // Frames through the application loop (which caps one frame at 0.25 s).
  void RunFrames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) app.RunFrame(seconds);
  }
  void Pause(bool paused) {
    backend.Pause(paused);
    app.RunFrame(kFrame);
  }

  // One frame as a loop without a frame cap would run it, with a pause notification if given:
  // what the tracker must cope with on its own.
  void RawFrame(double seconds, std::optional<bool> pause = std::nullopt) {
    engine.clock.Advance(seconds);
    platform::Scene& scene = engine.GetScene();
    if (pause) scene.BroadcastApplicationPause(*pause);
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
    engine.routines.Update();
    engine.routines.RunEndOfFrame();
    scene.FlushDestroyed();
  }

  float Left() const { return service->RemainingTime()[0]; }
  bool Doubled() const { return service->EnableGoldProduction()[0]; }

  struct Report {
    int seconds;
    WorldType world;
  };

  platform::Engine engine{platform::EngineConfig{}, nullptr};
  platform::HeadlessBackend backend{{1080, 1920}, kFrame};
  platform::Application app{engine, backend};
  std::shared_ptr<PlayerPrefsAdapter> adapter;
  std::shared_ptr<PersistencyService> database;
  std::unique_ptr<StackableService> service;
  std::vector<Report> reports;

 private:
  void StartPersistency() {
    adapter = std::make_shared<PlayerPrefsAdapter>(engine.Preferences(), false, "");
    database = std::make_shared<PersistencyService>(std::vector<std::shared_ptr<IDataStoreAdapter>>{adapter});
    database->Awake();
  }
};

}  // namespace stackable_testing
