#pragma once
// MysteryBoxPanelController: the roll of a tapped mystery or gift box, and its re-roll.
//
// Open (from the crate opener) keeps the box and the finishing callback and pushes "mystery_panel".
// On appearing the panel spins for 1.5 s (0.75 s with the more-mystery booster), not closable,
// then rolls a building for the box's crate id in the displayed world, raised by the player's
// better-crate tier, and shows it: picture, name, re-roll cost, and the lock over the re-roll offer
// when the roll (before the raise) is the best the box holds — exactly when a re-roll would find
// nothing left. A watched re-roll video spins again; the new roll leaves out the previous one.
//
// Closing, however it happens, applies the shown result: the box becomes the rolled building
// through the callback. A box closed before any roll was shown (or whose roll found nothing)
// applies nothing; the pending roll is cancelled and the box stays a closed box on its cell.
// The box is held by a generation-checked handle, so a box destroyed meanwhile is never touched.

#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/i_ui_controller.h"
#include "game/data/better_crate_type.h"
#include "game/data/building_data.h"
#include "game/data/i_building_image_source.h"
#include "game/data/no_building_images.h"
#include "game/entities/game_entity.h"
#include "game/gameplay/i_mystery_box_panel.h"
#include "game/grid/world_type.h"
#include "game/rewards/rewarded_offer.h"
#include "platform/ecs/entity_handle.h"
#include "platform/tween/tween_handle.h"

class AdsManager;
class DataProvider;
class GameDataContext;
class IPanelViews;

class MysteryBoxPanelController final : public IUIController, public IMysteryBoxPanel {
 public:
  static constexpr std::string_view ViewId = "mystery_panel";
  static constexpr float spinningAnimationLength = 1.5f;
  static constexpr float FastSpinningAnimationLength = 0.75f;  // with the more-mystery booster

  MysteryBoxPanelController(IPanelViews& views, AdsManager& ads, GameDataContext& context, DataProvider& provider);
  // A pending roll must not outlive the controller.
  ~MysteryBoxPanelController() override { spin.Cancel(); }
  MysteryBoxPanelController(const MysteryBoxPanelController&) = delete;
  MysteryBoxPanelController& operator=(const MysteryBoxPanelController&) = delete;

  // The pictures of rolled buildings; none until given. It must outlive the controller.
  void SetBuildingImages(const IBuildingImageSource& images) { buildingImages = &images; }

  // IMysteryBoxPanel. A box tapped while the panel already holds one is refused (it stays closed).
  bool IsAvailable() const override { return true; }
  void Open(GameEntity& box, World& world, OpenCallback done) override;

  void PassBuildingEntity(GameEntity& entity);
  void SetCallBack(OpenCallback done) { callback = std::move(done); }

  void OnViewAppear() override;
  void OnViewDisappear() override;
  void OnRewarded();
  void RollBox();
  void OnPanelClose();

  bool IsSpinning() const { return spinning; }
  // The building shown, if a roll has been shown.
  const std::optional<BuildingVO>& RolledBuilding() const { return building; }
  const std::string& PreviousBuildingId() const { return previousBuildingId; }

  // The roll raised by the better-crate tier: a low residential roll (or an empty one) becomes the
  // tier's level of the world's residential line.
  static std::string GetProperBuildingId(const std::string& rolledId, WorldType world, BetterCrateType tier);

 private:
  void StartSpinning();
  void ShowResult(const BuildingVO& rolled, bool isBest);
  void ShowParts(bool spinner, bool result, bool lock, bool watchAds);
  std::string BoxCrateId() const;

  IPanelViews& views;
  GameDataContext& context;
  DataProvider& provider;
  RewardedOffer video;
  NoBuildingImages noBuildingImages;
  const IBuildingImageSource* buildingImages = &noBuildingImages;  // never null

  platform::BasicEntityHandle<GameEntity> buildingEntity;
  std::optional<BuildingVO> building;
  std::string previousBuildingId;
  OpenCallback callback;
  std::string _title;
  bool _isMysteryBox = false;
  bool spinning = false;
  bool lockShown = false;
  platform::TweenHandle spin;
};
