#pragma once
// QuenbyNavigationController: the game's view stack. It is the framework's navigation controller
// with the game's table of views (every panel exists in the scene under one of ViewTable's ids,
// each its own template under UI/Views) and the heads-up display's own buttons and rules:
//
// - the shop, prestige, sound and faster-crates buttons;
// - the two world buttons: a switch shows "transitions_panel" with the other world's picture for a
//   second, the other world's background and its town-switch bonus state; some switches ask for
//   an interstitial and offer the bonus (rules/world_switch_rules.h); the second world's button does nothing
//   but shake until the second world opens;
// - the town-switch bonus: 20 s of the world's rate, with coins flying to the currency icon;
// - closing the top view on a tap outside the interface, or on its backdrop, when the view may
//   close (closable, willing, and nothing animating);
// - the back key with nothing shown asks the ad service for the exit prompt.
//
// Button look: ButtonAnimation(button, enable) shows the button's first child when `enable` is
// false and hides it otherwise; that child marks the world on display and a bonus not waiting.
//
// Template form (registered as "QuenbyNavigationController"): the scene's widgets by path below
// the controller's object, the backgrounds by root object name, the sound pictures by sprite path;
// every member is optional (a missing widget is left out and logged once at start).
//   { "type": "QuenbyNavigationController", "shopButton": "bottom_panel_view/Bar/ShopButton", ...,
//     "backgroundMain": "BackgroundMain", "soundOnImage": "Sprites/UI/icon_sound_on" }

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/ui_navigation_controller.h"
#include "game/grid/world_type.h"
#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/sprite.h"

class AdsManager;
class DataProvider;
class GameDataContext;
class IPersistencyService;
class ISoundPlayer;
class PlayerData;

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

class QuenbyNavigationController : public UINavigationController {
 public:
  static constexpr std::string_view TypeName = "QuenbyNavigationController";
  static void Register(platform::TemplateLibrary& templates);

  // Every view of the game's scene. "bottom_panel_view" is always shown and never stacked.
  static constexpr std::array<std::string_view, 20> ViewTable = {
      "shop_panel_view",        "shop_panel_view_Second",
      "info_panel",             "new_building_panel",
      "accumulated_currency_panel", "doubled_panel",
      "double_gold_production_panel", "faster_crates_popup",
      "mystery_panel",          "diamond_panel",
      "error_panel",            "event_error_panel",
      "event_panel",            "settings_panel",
      "warning_panel",          "prestige_panel",
      "prestige_accept_panel",  "prestige_info_panel",
      "transitions_panel",      "bottom_panel_view",
  };
  static constexpr std::string_view BottomPanelViewId = "bottom_panel_view";
  static constexpr std::string_view TransitionsPanelViewId = "transitions_panel";
  static constexpr double TransitionSeconds = 1.0;
  static constexpr const char* FirstWorldTitle = "NEW SQUISHY BALL";
  static constexpr const char* SecondWorldTitle = "NEW SQUISHY EGG";

  // The members a scene names (see the template form), by field name.
  static constexpr std::array<std::string_view, 17> SceneFields = {
      "shopButton", "sunsetCrateTimerRewardedButton", "townSwitchBonusButton", "soundButton",
      "winterChestBonusButton", "dropIncreaseIndicator", "dropIncreaseIndicator4X", "mysteryBoxIndicator",
      "mysteryBoxIndicator75", "betterCratesImage", "betterSunsetCratesImage", "changeMainWorldButton",
      "changeSunsetWorldButton", "prestigeButton", "backgroundMain", "backgroundSunset", "title"};

  QuenbyNavigationController();
  ~QuenbyNavigationController() override;

  // What the scene names: field → path (widgets), root name (backgrounds) or sprite path (pictures).
  void SetSceneField(std::string field, std::string value) { sceneFields[std::move(field)] = std::move(value); }

  // Services start-up hands over before OnStart; each has a stand-in until then.
  void SetSoundPlayer(ISoundPlayer& player) { soundPlayer = &player; }
  void SetAdsManager(AdsManager& ads) { adsManager = &ads; }
  // Whether the second world has opened (the first world's level); by default the data provider's
  // first-world level against the opening level.
  void SetSecondWorldOpenSource(std::function<bool()> source) { secondWorldOpen = std::move(source); }

  // Start-up wiring, once the services exist: buttons, indicators, the bonus and sound states.
  void OnStart() override;

  void OnShopButtonPressed();
  void OnChangeMainWorldButtonPressed() { GoGreenLand(true); }
  void GoGreenLand(bool showInterstitial);
  void OnChangeSunsetWorldButtonPressed();
  void ShowInterstitialWhenWorlChange();
  void OnClickTownSwitchBonusButton();
  void PlayWorldChangeBonusAnimation(std::string_view floatingBonusObjectName);
  void ToggleSound();
  void OnClickPrestigeButton();
  void OnSunsetCrateTimerRewardedButtonPressed();
  void CloseTransitionsPanel();
  void ChangeBackground(WorldType world);
  void CheckProgressButtonIndicatorState();
  void RestartCoolDown();
  void OnClickWinterChestBonusButton() {}
  void ShowWinterChestBonusButtons() {}
  void OnWorldChanged() {}

  // The input actions "LeftMouseDown" and "LeftMouseUp": a press and its release outside the
  // interface close the top view when it may close. Both answer false.
  bool OnActionTrigger(const std::string& actionID, bool pointerOverInterface);
  bool OnActionEnd(const std::string& actionID, bool pointerOverInterface);
  // A tap on a panel's backdrop (or the empty game area): closes the top view when it may close.
  void OnScreenTapped();
  // Whether the top view may close on a tap: closable, willing, and no view animating.
  bool CanCloseTopOnTap();

  // The back key: closes a closable top view; with nothing shown, asks for the exit prompt.
  BackKeyResult OnBackKey();

  static void ButtonAnimation(platform::SceneObject* button, bool enable);

  // ---- state, for the driver and tests
  double LastAdShowTime() const { return lastAdShowTime; }
  bool FirstWorldChange() const { return firstWorldChange; }
  double CoolDownSeconds() const { return coolDownSeconds; }
  int BonusesCollected() const { return bonusesCollected; }
  // The scene object a field names, or null.
  platform::SceneObject* Field(std::string_view field) const;

  // Ids of ViewTable that no registered view carries, in table order.
  std::vector<std::string> MissingViews() const;

 private:
  void ResolveSceneFields();
  void AddClick(std::string_view field, std::function<void()> action);
  void WireBackdrops();
  void PublishTownSwitchState(WorldType world, const char* bonusState);
  void SetTitle(const char* text);
  void ShakeButton(platform::SceneObject* button);
  void ShowTransition(const char* area);
  bool Flag(std::string_view key) const;
  void SetFlag(std::string_view key, bool value);
  double PlayTime() const;
  AdsManager& Ads() const;
  PlayerData* Record() const;

  std::map<std::string, std::string, std::less<>> sceneFields;
  std::map<std::string, platform::ObjectRef, std::less<>> resolved;
  std::map<std::string, platform::Vector2, std::less<>> shakeRests;
  platform::SpriteRef soundOnImage;
  platform::SpriteRef soundOffImage;

  GameDataContext* gameDataContext = nullptr;
  std::shared_ptr<DataProvider> dataProvider;
  std::shared_ptr<IPersistencyService> database;
  std::unique_ptr<ISoundPlayer> silentSounds;
  ISoundPlayer* soundPlayer = nullptr;
  AdsManager* adsManager = nullptr;
  std::function<bool()> secondWorldOpen;

  bool leftMouseDown = false;
  bool firstWorldChange = true;
  double lastAdShowTime = 0.0;
  double coolDownSeconds = 0.0;
  int bonusesCollected = 0;
  bool started = false;
};
