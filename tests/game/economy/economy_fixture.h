#pragma once
// The small worlds of crate_fixture.h with the economy's controllers on both worlds, a stackable
// service over the same persistency stack, and a first world that counts up to two hours away.
// Game time moves only by Tick; the device clock by Away (real time passing, as the driver's
// "away" does) and ChangeClock (the player setting it, as the driver's "clock" does).

#include <memory>
#include <string>

#include "game/data/stackable_service.h"
#include "game/economy/background_spawn_controller.h"
#include "game/economy/gold_per_minute_controller.h"
#include "game/economy/soft_currency_generation_controller.h"
#include "game/gameplay/crate_fixture.h"
#include "platform/time/manual_clock_source.h"

namespace economy_testing {

inline constexpr float MaxOfflineTime = 7200.0f;

// The shared documents already count two hours away (MaxOfflineTime) in both worlds.
inline game_content_testing::ContentEdit TwoHoursOffline() {
  return [](std::map<std::string, std::string>&) {};
}

class EconomyFixture : public crate_testing::CrateFixture {
 protected:
  // `extra` edits the content further (after the two hours away).
  explicit EconomyFixture(const game_content_testing::ContentEdit& extra = {})
      : CrateFixture([extra](std::map<std::string, std::string>& docs) {
          TwoHoursOffline()(docs);
          if (extra) extra(docs);
        }) {}
  ~EconomyFixture() override {
    for (auto& world : worlds) world->BackgroundSpawnController.Reset();
  }

  // Booster seconds stored before the game starts, as a previous run would leave them.
  void StoreBooster(float seconds) { service->SetFloat("remainingTime", seconds, true); }
  void AllowPopups() {
    service->SetBool("TapUICrate", true, true);
    service->SetBool("Shop", true, true);
  }

  // Worlds, spawners and the economy controllers, initialised as the start-up does.
  void StartEconomy() {
    stackable = std::make_unique<StackableService>(*engine);
    stackable->RegisterProvider(service);
    StartSpawners();
    const std::array<World*, 2> both{&First(), &Second()};
    for (World* world : both) {
      world->NavigationController = &views;
      auto pay = std::make_shared<SoftCurrencyGenerationController>(*world, &hud, stackable.get());
      auto rate = std::make_shared<GoldPerMinuteController>(*worldManager, &hud, *world, stackable.get());
      auto away = std::make_shared<BackgroundSpawnController>(both, world->Type, world->CrateSpawnController.Get(), &hud,
                                                              stackable.get());
      world->SoftCurrGenController.Set(pay);
      world->GoldPerMinuteController.Set(rate);
      world->BackgroundSpawnController.Set(away);
      pay->Initialize();
      rate->Initialize();
      away->Initialize();
    }
  }
  // The start-up's payout, first world first.
  void PayOnStart() {
    for (auto& world : worlds) world->BackgroundSpawnController->GiveAccumulatedResources();
  }

  SoftCurrencyGenerationController& Pay(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->SoftCurrGenController.Get();
  }
  GoldPerMinuteController& Rate(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->GoldPerMinuteController.Get();
  }
  BackgroundSpawnController& Offline(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->BackgroundSpawnController.Get();
  }

  // One frame: the clock, then the gold controllers of both worlds and the deferred save.
  void Frame(double seconds) {
    Step(seconds);
    for (auto& world : worlds) {
      world->SoftCurrGenController->Execute();
      world->GoldPerMinuteController->Execute();
    }
    provider->Update();
  }

  // The application's pause notification as the engine delivers it.
  void Pause(bool paused) { Scene().BroadcastApplicationPause(paused); }
  // Real time passing while the game is away (the device clock moves with it); a negative span
  // stands for the device clock set back while away, with no real time passing.
  void Away(double seconds) {
    if (seconds < 0.0) {
      ChangeClock(seconds);
      return;
    }
    static_cast<platform::ManualClockSource&>(engine->clock.DeviceClock()).Sleep(seconds);
  }
  // The player setting the device clock: real time does not move.
  void ChangeClock(double seconds) { engine->clock.ShiftDeviceClock(seconds); }
  double Gold(WorldType type = WorldType::First) { return provider->GetPlayerSoftCurrency(type); }

  std::unique_ptr<StackableService> stackable;
};

}  // namespace economy_testing
