#pragma once
// BackgroundSpawnController: what one world earns while the application is closed or in the
// background. It records the moment of every pause ("quit_time") and pays out when the game starts
// and on every resume: the first world gets a share of the gold its buildings would have made and
// the crates that would have dropped; every world's double-production booster is shortened by the
// time away. The "WELCOME BACK" panel then offers to double the gold for a rewarded video.
//
// Paying once. Each pause (and the cold start) entitles one payout: GiveAccumulatedResources pays
// only when a pause (or the start) has happened since the last payout, so a resume notification
// that arrives right after a cold start, or two resumes in a row, pay nothing more.
//
// Saving on pause. The booster times are written before "quit_time", whose write flushes, so both
// reach the store even when the application is killed in the background.
//
// The time away is measured on the device's local clock and bounded as production_rules.h
// describes: a clock moved backwards pays nothing, one moved forwards at most maxOfflineTime.
// It counts from the later of "quit_time" and the latest device moment the store has seen
// (DataProvider::LAST_SEEN_TIME_KEY, moved forward by every save of the player record and every
// pause), so:
// - a start after the process was killed without a pause pays nothing for the time before the
//   record's last save, which live production paid;
// - moving the clock forwards, then back, then forwards again across starts pays that span once.
// On a resume within the same run, the real (monotonic) time since the pause bounds it as well,
// so no round of clock changes pays more than the real time away.
// The payout's cost does not depend on the time away (closed-form gold, crates bounded by the
// room left on the grid).
//
// Services for pieces built elsewhere (each always present):
//   popup gate             the tutorial allows pop-ups (default: "TapUICrate" and "Shop" are set)
//   rewarded building grant the shop is granting a rewarded-video building (default: never)
// The panel opens through the world's view stack (World::NavigationController).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/common/scene_attachment.h"
#include "game/data/game_config.h"
#include "framework/common/multicast_event.h"
#include "game/economy/i_popup_gate.h"
#include "game/economy/i_rewarded_building_grant.h"
#include "game/economy/no_rewarded_building_grant.h"
#include "game/economy/tutorial_flags_popup_gate.h"
#include "game/grid/world_type.h"
#include "platform/ecs/i_initialize_system.h"

class CrateSpawnController;
class DataProvider;
class GameDataContext;
class GameEntity;
class IPersistencyService;
class StackableService;
class World;

class BackgroundSpawnController : public platform::IInitializeSystem {
 public:
  static constexpr std::string_view PanelViewId = "accumulated_currency_panel";

  // `worlds` by WorldType; the worlds, the spawner and the service must outlive the controller.
  // The spawner, the context and the service may be null (no crates, nothing shown, no booster).
  BackgroundSpawnController(std::array<World*, 2> worlds, WorldType worldType, CrateSpawnController* crateSpawnController,
                            GameDataContext* gameDataContext, StackableService* stackableService);
  ~BackgroundSpawnController() override;
  BackgroundSpawnController(const BackgroundSpawnController&) = delete;
  BackgroundSpawnController& operator=(const BackgroundSpawnController&) = delete;

  // Each must outlive the controller.
  void SetPopupGate(const IPopupGate& gate) { popupGate = &gate; }
  void SetRewardedBuildingGrant(const IRewardedBuildingGrant& grant) { rewardedBuildingGrant = &grant; }

  // Takes the data provider, the world's configuration and the persistency service, and listens
  // to the application's pause and resume.
  void Initialize() override;

  // Saves the booster times; on pause also the quit moment, on resume pays out.
  void OnApplicationPause(bool pause);
  // Stores the local now as "quit_time" and flushes the persistency service.
  void SaveCurrentTime();
  // The payout of the start or a resume (see the header comment). Nothing without "quit_time",
  // while the shop grants a rewarded building, or when already paid since the last pause.
  void GiveAccumulatedResources();
  // Offline gold for `quitTime` seconds away; returns the whole gold amount.
  std::int64_t GiveAccumulatedSoftCurrency(float quitTime, float partyDiff);
  // The frozen-house term of a building with a frozen-house component, else 0.
  double GiveFroozenBuildingCurrency(GameEntity& building, double rawBuildingEarning);
  // Offline crates for `quitTime` seconds away; returns how many were placed.
  int GiveAccumulatedCrates(float quitTime);
  // Called by the welcome-back panel after a rewarded video.
  void GiveDoubleOfflineGainRewarded(bool canShowExtraDouble);
  void GiveExtraDoubleOfflineGainRewarded();
  // Announces an amount earned while another world was shown once this world is displayed.
  void OnWorldChange(WorldType oldtype);

  double DoubleCoinAmount() const { return doubleCoinAmount; }
  double TotalEarnedAccumulated() const { return totalEarnedAccumulated; }
  std::int64_t FirstWorldOfflineCoin() const { return firstWorldOfllineCoin; }
  int FirstWorldOfflineBox() const { return firstWorldOfllineBox; }

 private:
  World& OwnWorld() const { return *worlds[static_cast<std::size_t>(worldType)]; }
  // The stored quit moment as local ticks; nothing when absent or damaged.
  std::optional<std::int64_t> StoredQuitLocalTicks() const;
  // Where the time away starts (see the header comment), in local ticks.
  std::optional<std::int64_t> AwaySinceLocalTicks() const;
  bool PopupsAllowed() const;
  void ShowWelcomeBack(double amount);
  void OpenPanel();
  void StopListeningForWorldChange();

  std::array<World*, 2> worlds;
  WorldType worldType;
  CrateSpawnController* crateSpawnController;
  GameDataContext* gameDataContext;
  StackableService* stackableService;
  DataProvider* dataProvider = nullptr;
  IPersistencyService* database = nullptr;
  GameConfig gameConfig;

  double doubleCoinAmount = 0.0;
  double newVal = 0.0;
  double newVal2x = 0.0;
  double totalEarnedAccumulated = -1.0;
  std::int64_t firstWorldOfllineCoin = 0;
  int firstWorldOfllineBox = 0;

  // A pause (or the start) has happened since the last payout.
  bool awaySinceLastPayout = true;
  // The monotonic reading of the last pause of this run.
  std::optional<double> pausedAtMonotonic;
  // The time away GiveAccumulatedSoftCurrency is paying for.
  float offlineTimeAway = 0.0f;
  SceneAttachment::PauseListener pauseListener;
  std::optional<MulticastEvent<WorldType>::ListenerId> worldChangeListener;
  TutorialFlagsPopupGate tutorialFlagsPopupGate;
  const IPopupGate* popupGate = &tutorialFlagsPopupGate;  // never null
  NoRewardedBuildingGrant noRewardedBuildingGrant;
  const IRewardedBuildingGrant* rewardedBuildingGrant = &noRewardedBuildingGrant;  // never null
};
