#pragma once
// The small worlds of world_fixture.h with a crate spawner per world and a separate binding
// context to read the HUD values from. Spawning advances only by Tick (one frame of `seconds`
// game time, then every spawner's execute step), so a test runs the timer frame by frame.

#include <memory>
#include <string>

#include "game/gameplay/crate_spawn_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world_fixture.h"
#include "support/recording_sound_player.h"

namespace crate_testing {

class CrateFixture : public world_testing::WorldFixture {
 protected:
  explicit CrateFixture(const game_content_testing::ContentEdit& edit = {}) : WorldFixture(edit) {
    CrateSpawnController::Pause = false;
  }
  ~CrateFixture() override { CrateSpawnController::Pause = false; }

  void StartSpawners() {
    StartWorlds();
    for (World* world : {&First(), &Second()}) {
      auto spawner = std::make_shared<CrateSpawnController>(*world, &hud);
      world->CrateSpawnController.Set(spawner);
      spawner->SetSoundPlayer(sounds);
      spawner->Initialize();
    }
  }
  CrateSpawnController& Spawner(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->CrateSpawnController.Get();
  }

  void SetTapUICrate(bool value) { service->SetBool("TapUICrate", value, true); }

  void Tick(double seconds) {
    Step(seconds);
    for (auto& world : worlds) world->CrateSpawnController->Execute();
  }
  void TickFor(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Tick(seconds);
  }

  int Crates(WorldType type = WorldType::First) { return worlds[static_cast<std::size_t>(type)]->GetCrateCount(type); }
  bool HudFlag(const std::string& key) {
    const DataValue value = hud.GetValue(key);
    const bool* flag = value.TryGet<bool>();
    return flag != nullptr && *flag;
  }
  // Before StartSpawners: the first world opens with its cells up to level 8, (0,0) (1,0) (2,0)
  // (0,1) (1,1) (2,1) (3,1).
  void UnlockSevenCells() { SetExp(WorldType::First, 800); }

  GameDataContext hud;
  RecordingSoundPlayer sounds;
};

}  // namespace crate_testing
