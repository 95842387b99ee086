/*
 * Builds the reward panels over one shared view stack and connects their buttons to them. Bind
 * finds a button by its path inside a registered view and adds a listener that plays the click
 * sound before the panel's handler. The heads-up button is wired apart from this, since it is
 * looked up under the navigation object rather than in a view.
 */
#include "game/rewards/reward_panels.h"

#include <string>

#include "framework/services/i_sound_player.h"
#include "game/data/data_provider.h"
#include "game/worlds/world.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

// Without a first world the period is 0.
float FasterCratesTime(const std::array<World*, 2>& worlds) {
  return worlds[0] != nullptr ? worlds[0]->WorldConfig.fasterCratesTime : 0.0f;
}
}  // namespace

// The panels keep references to views, so views must be declared before them in the class: members
// are initialised in declaration order, whatever the order of this list.
RewardPanels::RewardPanels(UINavigationController& navigation, AdsManager& ads, GameDataContext& context,
                           DataProvider& provider, StackableService& stackable,
                           FasterCratesController& fasterCratesBooster, std::array<World*, 2> worlds,
                           ISoundPlayer& sounds_)
    : views(navigation),
      sounds(sounds_),
      accumulated(views, ads, context, provider, worlds),
      doubled(views, context),
      doubleGold(views, ads, context, stackable, provider.Database().get()),
      fasterCrates(views, ads, context, fasterCratesBooster, FasterCratesTime(worlds)),
      mystery(views, ads, context, provider),
      diamond(views, context, provider) {
  // The mystery panel keeps only a pointer to pictures, which must therefore live as long as the
  // panel.
  mystery.SetBuildingImages(pictures);
  constexpr std::string_view acc = AccumulatedCurrencyPanelController::ViewId;
  Bind(acc, "Card/CloseButton", [this] { accumulated.OnPanelClose(); });
  Bind(acc, "Card/CollectButton", [this] { accumulated.OnPanelClose(); });
  Bind(acc, "Card/VideoButton", [this] { accumulated.OnRewardedDoubleOffline(); });
  Bind(acc, "Card/ExtraCloseButton", [this] { accumulated.OnExtraPanelClose(); });
  Bind(acc, "Card/ExtraVideoButton", [this] { accumulated.OnRewardedExtraDoubleOffline(); });
  for (const char* path : {"Card/CloseButton", "Card/CollectButton"}) {
    Bind(DoubledPanelController::ViewId, path, [this] { doubled.OnPanelClose(); });
  }
  Bind(DoubleGoldProductionPanelController::ViewId, "Card/CloseButton", [this] { doubleGold.OnPanelClose(); });
  Bind(DoubleGoldProductionPanelController::ViewId, "Card/VideoButton", [this] { doubleGold.OnRewarded(); });
  Bind(FasterCratesPanelController::ViewId, "Card/CloseButton", [this] { fasterCrates.OnPanelClose(); });
  Bind(FasterCratesPanelController::ViewId, "Card/VideoButton", [this] { fasterCrates.OnRewarded(); });
  // Collect and Close share a handler because closing is itself what applies the shown roll.
  for (const char* path : {"Card/CloseButton", "Card/CollectButton"}) {
    Bind(MysteryBoxPanelController::ViewId, path, [this] { mystery.OnPanelClose(); });
  }
  Bind(MysteryBoxPanelController::ViewId, "Card/VideoButton", [this] { mystery.OnRewarded(); });
  for (const char* path : {"Card/CloseButton", "Card/OkButton"}) {
    Bind(DiamondPanelController::ViewId, path, [this] { diamond.OnPanelClose(); });
  }
  // The heads-up display's way into the double-production booster.
  if (platform::SceneObject* hud = navigation.Object().FindByPath(HudDoubleGoldButton)) {
    if (auto* button = hud->GetComponent<platform::Button>()) {
      button->onClick.AddListener([this] {
        sounds.Play(ClickSound);
        views.Push(DoubleGoldProductionPanelController::ViewId);
      });
    }
  }
}

void RewardPanels::Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler) {
  UINavigationController* navigation = views.Navigation();
  UIView* view = navigation != nullptr ? navigation->GetRegisteredViewById(viewId) : nullptr;
  platform::SceneObject* object = view != nullptr ? view->Object().FindByPath(buttonPath) : nullptr;
  platform::Button* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  // A missing view is skipped silently, while a missing button in an existing view is logged;
  // either way the other bindings still go ahead.
  if (button == nullptr) {
    if (view != nullptr) platform::LogWarning("No button " + std::string(buttonPath) + " in " + std::string(viewId));
    return;
  }
  // The handler is moved into the listener because the parameter ends with this call. The listener
  // also captures this, so the RewardPanels object must stay at its address for as long as the
  // button can be clicked.
  button->onClick.AddListener([this, handler = std::move(handler)] {
    sounds.Play(ClickSound);
    handler();
  });
}
