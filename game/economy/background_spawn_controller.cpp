/*
 * Turns the time between a pause and the next resume, or between runs, into gold, crates and a
 * shorter booster. SaveCurrentTime leaves two marks, a wall-clock moment in the store and a
 * monotonic reading in memory; GiveAccumulatedResources derives one number of seconds from them
 * and hands it to the gold, crate and booster steps in turn. The gold step keeps its result in
 * doubleCoinAmount, from which the rewarded-video methods later pay again. Initialize has to come
 * first: until then the provider and database are null and the payout methods return without
 * effect.
 */
#include "game/economy/background_spawn_controller.h"

#include <cmath>
#include <string>

#include "framework/common/util.h"
#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "game/data/device_moment.h"
#include "game/data/persisted_keys.h"
#include "game/data/stackable_service.h"
#include "game/rules/production_rules.h"
#include "game/entities/game_entity.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/time/date_time.h"

namespace {
platform::Clock& DeviceClock() { return platform::Engine::Current().clock; }

// "#.##" of the scaled amount followed by its suffix ("1.5k").
std::string ScaledText(double amount, double& scaled) {
  // GetFormattedValue fills `scaled` through its reference parameter, so it has to run before the
  // number is formatted on the next line.
  const std::string_view suffix = Util::GetFormattedValue(amount, scaled);
  return Util::FormatOptionalDecimals(scaled, 2) + std::string(suffix);
}
}  // namespace

BackgroundSpawnController::BackgroundSpawnController(std::array<World*, 2> worlds_, WorldType type,
                                                     CrateSpawnController* spawner, GameDataContext* context,
                                                     StackableService* stackable)
    : worlds(worlds_),
      worldType(type),
      crateSpawnController(spawner),
      gameDataContext(context),
      stackableService(stackable) {}

BackgroundSpawnController::~BackgroundSpawnController() {
  // Both listeners capture `this`, so each is taken out before the object goes. The pause listener
  // is touched only while an engine exists, since the controller may be destroyed after it.
  StopListeningForWorldChange();
  if (pauseListener && platform::Engine::HasCurrent()) SceneAttachment::RemovePauseListener(pauseListener);
}

void BackgroundSpawnController::Initialize() {
  dataProvider = &OwnWorld().WorldManager.GetDataProvider();
  gameConfig = OwnWorld().WorldConfig;
  database = dataProvider->Database().get();
  tutorialFlagsPopupGate.SetDatabase(database);
  // A second Initialize refreshes the provider, database and configuration but does not register
  // the listener twice, which would run every pause and resume handling double. The configuration
  // is held as a copy, so later changes to the world's own one are not seen here.
  if (!pauseListener) {
    pauseListener = SceneAttachment::PauseListener([this](bool pause) { OnApplicationPause(pause); });
    SceneAttachment::AddPauseListener(pauseListener);
  }
}

void BackgroundSpawnController::OnApplicationPause(bool pause) {
  // Before SaveCurrentTime, whose flush then carries the booster times too.
  if (stackableService != nullptr) stackableService->SaveRemainingTime();
  if (pause) {
    SaveCurrentTime();
  } else {
    GiveAccumulatedResources();
  }
}

void BackgroundSpawnController::SaveCurrentTime() {
  // The flag and the monotonic reading are set before the database check, so a pause without a
  // store still entitles the next resume to its payout.
  awaySinceLastPayout = true;
  const platform::Clock& clock = DeviceClock();
  pausedAtMonotonic = clock.MonotonicSeconds();
  if (database == nullptr) return;
  database->SetString(std::string(PersistedKeys::QUIT_TIME),
                      device_moment::Encode(clock.LocalNowTicks(), clock.UtcOffsetTicks()), false);
  // The device moment is recorded before PersistData so that it and the quit time leave in the
  // same flush.
  if (dataProvider != nullptr) dataProvider->RecordDeviceMoment();
  database->PersistData();
}

std::optional<std::int64_t> BackgroundSpawnController::StoredQuitLocalTicks() const {
  if (database == nullptr) return std::nullopt;
  const std::string text = database->GetString(std::string(PersistedKeys::QUIT_TIME), "");
  return device_moment::Decode(text, DeviceClock().UtcOffsetTicks());
}

std::optional<std::int64_t> BackgroundSpawnController::AwaySinceLocalTicks() const {
  if (dataProvider == nullptr) return StoredQuitLocalTicks();
  // Before the first pause of this run, the moments this run's own saves left do not count: the
  // absence ended when this run started.
  const std::optional<std::int64_t> seen =
      pausedAtMonotonic ? dataProvider->LastSeen() : dataProvider->LastSeenBeforeThisRun();
  // The later of the two moments wins. With a quit time of 10:00, a record last saved at 12:00 by
  // a run that was then killed, and a start at 13:00, one hour counts as away, not three.
  return device_moment::Later(StoredQuitLocalTicks(), seen);
}

void BackgroundSpawnController::GiveAccumulatedResources() {
  if (database == nullptr || !database->HasKey(std::string(PersistedKeys::QUIT_TIME))) return;
  // Returning here leaves awaySinceLastPayout set, so the payout is postponed to a later call and
  // not lost. The flag is cleared only once all three checks have passed, and before anything is
  // paid.
  if (rewardedBuildingGrant->IsGranting()) return;
  if (!awaySinceLastPayout) return;
  awaySinceLastPayout = false;

  std::optional<double> realAway;
  // Left empty on a cold start, where no earlier reading of this run exists; the wall clock and
  // maxOfflineTime are then the only bounds. After a pause of 600 real seconds, a clock set a day
  // ahead still yields no more than 600.
  if (pausedAtMonotonic) realAway = DeviceClock().MonotonicSeconds() - *pausedAtMonotonic;
  const float quitTime = production_rules::TimeAway(AwaySinceLocalTicks(), DeviceClock().LocalNowTicks(),
                                                    gameConfig.maxOfflineTime, realAway);
  if (worldType == WorldType::First) {
    firstWorldOfllineCoin = GiveAccumulatedSoftCurrency(quitTime, 0.0f);
    firstWorldOfllineBox = GiveAccumulatedCrates(quitTime);
  }
  // Has to follow the gold step, which reads the booster's remaining time as it stood before the
  // absence. Shortened first, a booster with 300 seconds left would be gone after 600 seconds away
  // and its doubled share would not be paid.
  if (stackableService != nullptr) stackableService->DecreaseOfflineRemainingTime(quitTime, worldType);
}

std::int64_t BackgroundSpawnController::GiveAccumulatedSoftCurrency(float quitTime, float partyDiff) {
  // Stored before the early returns because GiveFroozenBuildingCurrency takes the length of the
  // absence from this member and not from a parameter.
  offlineTimeAway = quitTime;
  // Written as a negated comparison so that a NaN time is refused as well.
  if (dataProvider == nullptr || !(quitTime > production_rules::MinimumTimeAway)) return 0;
  const SoftCurrencyGenFactory* table = dataProvider->GetSoftCurrencyGenFactory();
  if (table == nullptr) return 0;
  const double prestigeBonus = dataProvider->GetPlayerData().WorldData(worldType).PrestigeBonus();
  const float boosterRemaining = stackableService != nullptr ? stackableService->GetRemainingTime(worldType) : 0.0f;
  const std::int64_t nowLocal = DeviceClock().LocalNowTicks();

  double total = 0.0;
  for (GameEntity* entity : OwnWorld().WorldManager.GetAllBuildingEntities(worldType)) {
    // Buildings still packed in a crate or mystery box do not produce, so they add nothing to the
    // total.
    if (!entity->hasSoftCurrencyGenerator() || entity->hasCrate() || entity->hasMysteryBox()) continue;
    production_rules::OfflineBuilding building;
    building.havingFun = entity->hasPartyHouse() && entity->partyHouse().HavingFun;
    // The state is taken at the moment of the payout, with one clock reading shared by all
    // buildings of the loop.
    building.frozen = entity->hasFrozenHouse() && entity->frozenHouse().State(nowLocal) == FrozenHouseState::Frozen;
    building.payout = production_rules::Payout(
        prestigeBonus, building.havingFun, production_rules::TableValue(*table, worldType, entity->building().level));
    building.period = entity->softCurrencyGenerator().softCurrencyGenPeriod;
    if (building.frozen) {
      building.frozenEarning = GiveFroozenBuildingCurrency(
          *entity, production_rules::OfflineRaw(building.payout, building.havingFun, building.frozen));
    }
    total += production_rules::OfflineBuildingEarning(building, quitTime, worldType, boosterRemaining, partyDiff);
  }

  const std::int64_t whole = production_rules::WholeGold(production_rules::OfflineAmount(total, quitTime));
  // What is announced, doubled and returned is exactly what is paid: the whole, bounded gold.
  const double amount = static_cast<double>(whole);
  // Adding nothing would only queue a needless write.
  if (whole != 0) dataProvider->AddSoftCurrency(amount, worldType);
  doubleCoinAmount = amount;

  // One gold or less is paid without a panel, and so is any amount while the gate is closed; the
  // gate holds back the announcement, not the gold.
  if (amount > 1.0 && PopupsAllowed()) {
    ScaledText(amount, newVal);
    ScaledText(2.0 * amount, newVal2x);
    // If this world is on screen the panel opens at once. Otherwise the amount waits in
    // totalEarnedAccumulated for OnWorldChange, where a value above 0 means an announcement is
    // pending and -1 means there is none. The listener is added once, however many payouts come
    // before the switch.
    if (World::ActiveWorld() == worldType) {
      ShowWelcomeBack(amount);
      totalEarnedAccumulated = -1.0;
    } else {
      totalEarnedAccumulated = amount;
      if (!worldChangeListener) {
        worldChangeListener = World::WorldChangeEventHandler.Add([this](WorldType old) { OnWorldChange(old); }, this);
      }
    }
  }
  return whole;
}

double BackgroundSpawnController::GiveFroozenBuildingCurrency(GameEntity& building, double rawBuildingEarning) {
  if (!building.hasFrozenHouse() || !building.hasSoftCurrencyGenerator()) return 0.0;
  // The same starting moment that GiveAccumulatedResources measured from, so the frozen spans and
  // the time away share one origin.
  const std::optional<std::int64_t> quit = AwaySinceLocalTicks();
  if (!quit) return 0.0;
  // The spans end where the measured time away ends, so the frozen term is bounded as the rest.
  const std::int64_t end = *quit + platform::TicksFromSeconds(static_cast<double>(offlineTimeAway));
  return production_rules::FrozenOfflineEarning(building.frozenHouse().EndTime, *quit, end,
                                                building.softCurrencyGenerator().softCurrencyGenPeriod,
                                                rawBuildingEarning, gameConfig.maxOfflineTime);
}

int BackgroundSpawnController::GiveAccumulatedCrates(float quitTime) {
  // A closed gate stops crates altogether, unlike gold, which is paid regardless.
  if (!PopupsAllowed() || crateSpawnController == nullptr || dataProvider == nullptr) return 0;
  const float interval = CrateSpawnInterval(gameConfig.crateSpawnTime, dataProvider->HasPurchasedDropIncrease(),
                                            dataProvider->HasPurchasedDropIncrease4X(), false);
  // Reads the stored count anew on every call, because the loop below needs the value after each
  // spawn.
  const auto crateCount = [this] {
    return dataProvider->GetSingleData<int>(std::string(PersistedKeys::CRATE_COUNT), 0);
  };
  // Crates beyond the limit would be lost anyway, so the loop ends with the room on the grid.
  const int count = production_rules::OfflineCrateCount(quitTime, interval, gameConfig.maxCrates - crateCount());
  int placed = 0;
  // With a limit of 10 and 8 crates standing, count is at most 2. A failed spawn uses up its turn,
  // so the loop ends even if the spawner keeps refusing, and the result may be lower than count.
  for (int i = 0; i < count && crateCount() < gameConfig.maxCrates; ++i) {
    if (crateSpawnController->SpawnWeightedCrate()) ++placed;
  }
  return placed;
}

void BackgroundSpawnController::ShowWelcomeBack(double amount) {
  if (gameDataContext == nullptr) return;
  double scaled = 0.0;
  const std::string earned = ScaledText(amount, scaled);
  const std::string doubled = ScaledText(2.0 * amount, scaled);
  // The texts and the total are set before the panel is pushed so that it finds them when it
  // opens. For 750 gold the offer is 1500, shown as "1.5k".
  gameDataContext->SetAccumulatedCurrencyPopup("WELCOME BACK", "You earned : " + earned, "Watch an ad to double it to",
                                               doubled, "doubleOffline");
  gameDataContext->SetTotalEarnedCoin(amount);
  OpenPanel();
}

void BackgroundSpawnController::OpenPanel() {
  OwnWorld().NavigationController->PushView(PanelViewId, false);
}

void BackgroundSpawnController::GiveDoubleOfflineGainRewarded(bool canShowExtraDouble) {
  if (dataProvider == nullptr) return;
  // Pays the base amount a second time. From 500 gold the player now has 1000, which the next
  // panel shows as earned beside an offer of 2000. The gold is added before the checks below, so a
  // player who has left this world still receives it and only misses the further offer.
  const std::int64_t whole = production_rules::WholeGold(doubleCoinAmount);
  dataProvider->AddSoftCurrency(static_cast<double>(whole), worldType);
  if (!(doubleCoinAmount > 0.0) || !canShowExtraDouble || World::ActiveWorld() != worldType) return;
  if (gameDataContext != nullptr) {
    double scaled2x = 0.0;
    // Number and suffix stay apart here, unlike in ScaledText, because they are coloured as one
    // text but stored under separate preference keys.
    const std::string_view suffix2x = Util::GetFormattedValue(2.0 * doubleCoinAmount, scaled2x);
    const std::string text2x = Util::FormatOptionalDecimals(scaled2x, 2);
    double scaled4x = 0.0;
    const std::string_view suffix4x = Util::GetFormattedValue(4.0 * doubleCoinAmount, scaled4x);
    gameDataContext->SetAccumulatedCurrencyPopup(
        "DOUBLE IT AGAIN?", "You earned : <color=#FF8700FF>" + text2x + std::string(suffix2x) + "</color>",
        "Watch an ad to double it to",
        "<color=#A266FBFF>" + Util::FormatOptionalDecimals(scaled4x, 2) + "</color><color=#A266FBFF>" +
            std::string(suffix4x) + "</color>",
        "extraDoubleOffline");
    gameDataContext->SetTotalEarnedCoin(totalEarnedAccumulated);
    platform::PreferencesStore& prefs = platform::Engine::Current().Preferences();
    prefs.SetString(PersistedKeys::OFFLINE_DOUBLED_AMOUNT_DIGITS, text2x);
    prefs.SetString(PersistedKeys::OFFLINE_DOUBLED_AMOUNT_SUFFIX, suffix2x);
  }
  OpenPanel();
}

void BackgroundSpawnController::GiveExtraDoubleOfflineGainRewarded() {
  if (dataProvider == nullptr) return;
  // Twice the base on top of the two single payments makes four times the base in total: 500, 500
  // and 1000 give the 2000 that was offered.
  dataProvider->AddSoftCurrency(2.0 * static_cast<double>(production_rules::WholeGold(doubleCoinAmount)), worldType);
}

void BackgroundSpawnController::OnWorldChange(WorldType /*oldtype*/) {
  // A switch to some other world keeps the amount pending and the listener in place.
  if (!(totalEarnedAccumulated > 0.0) || World::ActiveWorld() != worldType) return;
  ShowWelcomeBack(totalEarnedAccumulated);
  totalEarnedAccumulated = -1.0;
  // Runs from inside the event's own dispatch, so the event has to tolerate a listener that
  // removes itself.
  StopListeningForWorldChange();
}

void BackgroundSpawnController::StopListeningForWorldChange() {
  if (worldChangeListener) World::WorldChangeEventHandler.Remove(*worldChangeListener);
  // Clearing the id makes a repeated call harmless and lets a later payout register again.
  worldChangeListener.reset();
}

bool BackgroundSpawnController::PopupsAllowed() const {
  return popupGate->CanShowPopup();
}
