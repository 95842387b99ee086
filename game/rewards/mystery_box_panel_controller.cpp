/*
 * Carries a tapped box through spin, roll, optional re-roll and close. Open keeps the box and
 * pushes the view; appearing starts a timed spin whose completion calls RollBox, which shows a
 * building or an empty result. A re-roll returns to the spin with the previous id still kept. The
 * box is changed only when the view disappears: the shown building is then passed to the callback
 * and the grant is saved.
 */
#include "game/rewards/mystery_box_panel_controller.h"

#include <cmath>
#include <utility>

#include "game/data/crate_ids.h"
#include "game/data/data_provider.h"
#include "game/ui/i_panel_views.h"
#include "game/rewards/reward_saving.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"
#include "platform/tween/tween.h"

MysteryBoxPanelController::MysteryBoxPanelController(IPanelViews& views_, AdsManager& ads, GameDataContext& context_,
                                                     DataProvider& provider_)
    : views(views_), context(context_), provider(provider_), video(ads) {
  views.Register(*this, ViewId);
}

void MysteryBoxPanelController::Open(GameEntity& box, World& /*world*/, OpenCallback done) {
  // A second box is refused while one is held, and its callback is dropped without being called.
  if (buildingEntity.IsValid()) return;
  // Must come before the push, because the spin that starts on appearing reads the crate id from
  // the held box.
  PassBuildingEntity(box);
  views.Push(ViewId);
  SetCallBack(std::move(done));
}

void MysteryBoxPanelController::PassBuildingEntity(GameEntity& entity) {
  buildingEntity = platform::BasicEntityHandle<GameEntity>(&entity);
  building.reset();
  previousBuildingId.clear();
}

std::string MysteryBoxPanelController::BoxCrateId() const {
  const GameEntity* box = buildingEntity.Get();
  // An empty id means the box is gone or no longer a mystery box; RollBox then gives nothing.
  return box != nullptr && box->hasMysteryBox() ? box->mysteryBox().crateId : std::string();
}

void MysteryBoxPanelController::OnViewAppear() {
  views.SetClosable(ViewId, false);
  context.SetRewardedButtonState("watchRewarded");
  StartSpinning();
}

void MysteryBoxPanelController::StartSpinning() {
  spinning = true;
  views.SetClosable(ViewId, false);
  ShowParts(true, false, false, true);
  const std::string crateId = BoxCrateId();
  _isMysteryBox = crateId == CrateIds::MYSTERY_BOX_SPAWN_ID || crateId == CrateIds::MYSTERY_BOX_SPAWN_ID2 ||
                  crateId == CrateIds::MYSTERY_BOX_SPAWN_ID75;
  _title = _isMysteryBox ? "MYSTERY BOX" : "GIFT BOX";
  context.SetMysteryBoxPanel(nullptr, "Spinning...", "", _title);
  const float length = provider.HasPurchasedMoreMystery() ? FastSpinningAnimationLength : spinningAnimationLength;
  // Without this cancel, a restarted spin could end in two rolls.
  spin.Cancel();
  // The tween serves as a timer: its update does nothing and only its completion matters.
  spin = platform::Engine::Current().tweens.Start(
      platform::Tween::Value(0.0f, 1.0f, length, [](float) {}, {.onComplete = [this] { RollBox(); }}));
}

void MysteryBoxPanelController::RollBox() {
  // RollBox is public and may be called in mid-spin; cancelling keeps the tween from rolling
  // again.
  spin.Cancel();
  spinning = false;
  const std::string crateId = BoxCrateId();
  const WorldType world = World::ActiveWorld();
  const std::string rolledId =
      crateId.empty() ? std::string() : provider.ChooseRandomBuildingFromMysteryBox(crateId, previousBuildingId, world);
  // The id is kept as rolled, not as raised, since the next roll chooses among the box's own ids.
  previousBuildingId = rolledId;
  const std::string raisedId = GetProperBuildingId(rolledId, world, provider.GetPlayerData().BetterCrateType());
  // The crate id is tested again because GetProperBuildingId turns an empty roll into a real
  // residential id from TierThree to TierSeven; without the test a vanished box would still show a
  // building.
  const BuildingVO* rolled = crateId.empty() ? nullptr : provider.GetBuildingById(raisedId);
  views.SetClosable(ViewId, true);
  if (rolled == nullptr) {
    // Nothing to give: the panel can only be closed, and closing applies nothing.
    building.reset();
    ShowParts(false, true, true, false);
    context.SetMysteryBoxPanel(nullptr, "", "", _title);
    return;
  }
  // The best roll is judged before the raise: that is the roll a re-roll could not pass.
  ShowResult(*rolled, provider.IsChosenMaxBuildingFromMysteryBox(crateId, rolledId));
}

void MysteryBoxPanelController::ShowResult(const BuildingVO& rolled, bool isBest) {
  building = rolled;
  // OnRewarded checks this flag too, so a click on the video button is ignored while the lock is
  // shown.
  lockShown = isBest;
  ShowParts(false, true, isBest, !isBest);
  const int cost = provider.GetMysteryBoxRespinCost(BoxCrateId());
  context.SetMysteryBoxPanel(buildingImages->ImageOf(rolled), rolled.displayName, std::to_string(cost), _title);
}

void MysteryBoxPanelController::ShowParts(bool spinner, bool result, bool lock, bool watchAds) {
  context.SetValue(GameDataKeys::UI_POPUP_MYSTERY_BOX_SPINNING, DataValue(spinner));
  context.SetValue(GameDataKeys::UI_POPUP_MYSTERY_BOX_RESULT, DataValue(result));
  context.SetValue(GameDataKeys::UI_POPUP_MYSTERY_BOX_LOCK, DataValue(lock));
  context.SetValue(GameDataKeys::UI_POPUP_MYSTERY_BOX_WATCH_ADS, DataValue(watchAds));
}

void MysteryBoxPanelController::OnRewarded() {
  // Only a shown result can be rolled again, and never past the best one.
  if (spinning || !building || lockShown || !buildingEntity.IsValid()) return;
  video.Request([this] {
    // Checked again because the panel may have closed or begun another spin between the request
    // and the end of the video.
    if (spinning || !building || !buildingEntity.IsValid()) return;
    context.SetRewardedButtonState("watchRewarded");
    StartSpinning();
  });
}

void MysteryBoxPanelController::OnViewDisappear() {
  spin.Cancel();
  video.Cancel();
  spinning = false;
  lockShown = false;
  previousBuildingId.clear();
  views.SetClosable(ViewId, true);
  // The box, result and callback are moved to locals and the members emptied before the callback
  // runs. A box opened from inside it therefore finds the panel free, and the result cannot be
  // applied twice. The handle is reset even when nothing is given, or Open would refuse later
  // boxes.
  GameEntity* box = buildingEntity.Get();
  std::optional<BuildingVO> rolled = std::exchange(building, std::nullopt);
  OpenCallback done = std::exchange(callback, nullptr);
  buildingEntity.Reset();
  if (box == nullptr || !rolled || !box->hasMysteryBox() || !done) return;
  done(true, *rolled, *box, "");
  // The city saved by the opening reaches the store now, not at the next flush.
  SaveGrantNow(provider);
}

void MysteryBoxPanelController::OnPanelClose() { views.Close(ViewId); }

std::string MysteryBoxPanelController::GetProperBuildingId(const std::string& rolledId, WorldType world,
                                                           BetterCrateType tier) {
  const bool low = rolledId.empty() || rolledId == "residential_0" || rolledId == "residential_1" ||
                   rolledId == "sunset_residential_0" || rolledId == "sunset_residential_1";
  // Only the two lowest levels and an empty roll are raised: at TierFour "sunset_residential_1"
  // becomes "sunset_residential_3" in the second world, while "residential_2" stays as it is even
  // at TierSeven.
  if (!low) return rolledId;
  int level = 0;
  switch (tier) {
    case BetterCrateType::TierThree: level = 2; break;
    case BetterCrateType::TierFour: level = 3; break;
    case BetterCrateType::TierFive: level = 4; break;
    case BetterCrateType::TierSix: level = 5; break;
    case BetterCrateType::TierSeven: level = 6; break;
    // Tiers without a case keep the roll, so an empty one stays empty.
    default: return rolledId;
  }
  return std::string(world == WorldType::Second ? "sunset_residential_" : "residential_") + std::to_string(level);
}
