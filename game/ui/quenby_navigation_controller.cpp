/*
 * Runs the scene's main interface: it wires the buttons, opens views, switches between two worlds
 * and pays the town-switch bonus. The template factory builds the controller from JSON and stores
 * field names, which OnStart resolves to objects before it wires buttons and fetches the services.
 * The handlers then share the data provider, the data context, the active world kept by World and
 * the cool-down state. A world switch updates the active world and the bonus state, then may show
 * an interstitial, which leaves a bonus waiting for OnClickTownSwitchBonusButton to collect.
 */
#include "game/ui/quenby_navigation_controller.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "framework/services/service_locator.h"
#include "framework/services/silent_sound_player.h"
#include "game/ads/ads_manager.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/data/scene_tags.h"
#include "game/effects/effect_flight.h"
#include "game/effects/floating_scene_object.h"
#include "game/ui/game_data_context.h"
#include "game/rules/world_switch_rules.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/template_library.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

constexpr const char* kSoundOnField = "soundOnImage";
constexpr const char* kSoundOffField = "soundOffImage";
constexpr const char* kBetterCratesPicture = "Textures/Squishy_Box";
constexpr const char* kBetterSunsetCratesPicture = "Textures/Egg_Box";
constexpr const char* kBonusSound = "buildingUnlocked";
constexpr const char* kClickSound = "buttonClicked";
constexpr const char* kFloatingBonusFX = "floatingBonusFX";
constexpr const char* kMergeFX = "mergeFX";
// The locked button's shake: a few swings of this many canvas units, fading out.
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeUnits = 18.0f;
constexpr float kShakeSwings = 4.0f;
// Fields that name root objects of the scene rather than paths below the controller.
bool IsRootField(std::string_view field) { return field == "backgroundMain" || field == "backgroundSunset"; }

// Null when no object carries the tag or it has no camera; callers pass that on, and WorldPointOf
// then falls back to the object's own position.
platform::Camera* MainCamera() {
  platform::SceneObject* object = platform::Engine::Current().GetScene().FindWithTag("MainCamera");
  return object ? object->GetComponent<platform::Camera>() : nullptr;
}

// Where an object is in the world: an interface widget by the centre of its laid-out rectangle
// under the main camera, one step in front of it; anything else by its own position.
platform::Vector3 WorldPointOf(const platform::SceneObject& object, const platform::Camera* camera) {
  const auto* rect = platform::RectTransform::Of(object);
  if (rect == nullptr || camera == nullptr) return object.Position();
  const platform::UIRect& r = rect->ScreenRect();
  platform::Vector3 p = camera->ScreenToWorldPoint(r.Center(), platform::Engine::Current().screenSize);
  p.z = camera->Object().Position().z + 1.0f;
  return p;
}

}  // namespace

void QuenbyNavigationController::Register(platform::TemplateLibrary& templates) {
  // The factory stores names only; ResolveSceneFields turns them into objects when OnStart runs. A
  // field that is absent or not a string is skipped here, and Field() then returns null for it.
  templates.Register(std::string(TypeName), [](const nlohmann::json& d, platform::SceneObject&, platform::TemplateContext&) {
    auto controller = std::make_unique<QuenbyNavigationController>();
    for (std::string_view field : SceneFields) {
      if (auto it = d.find(field); it != d.end() && it->is_string()) controller->SetSceneField(std::string(field), it->get<std::string>());
    }
    for (const char* field : {kSoundOnField, kSoundOffField}) {
      if (auto it = d.find(field); it != d.end() && it->is_string()) controller->SetSceneField(field, it->get<std::string>());
    }
    return std::unique_ptr<platform::Component>(std::move(controller));
  });
}

// The player pointer starts at a silent player, so click handlers can call it without a null test.
// silentSounds has to be declared before soundPlayer in the class, since members are initialised
// in declaration order.
QuenbyNavigationController::QuenbyNavigationController()
    : silentSounds(std::make_unique<SilentSoundPlayer>()), soundPlayer(silentSounds.get()) {}

QuenbyNavigationController::~QuenbyNavigationController() {
  // A pending transition close captures this, so it must be cancelled before the object goes. The
  // engine may already be gone at shutdown, hence the test.
  if (platform::Engine::HasCurrent()) platform::Engine::Current().delayedCalls.CancelAll(this);
}

AdsManager& QuenbyNavigationController::Ads() const { return adsManager ? *adsManager : AdsManager::Instance(); }

// Null until a provider is set, which OnStart does. A non-null result therefore also proves that
// dataProvider is set, and ToggleSound and the bonus click rely on that.
PlayerData* QuenbyNavigationController::Record() const { return dataProvider ? &dataProvider->GetPlayerData() : nullptr; }

double QuenbyNavigationController::PlayTime() const { return platform::Engine::Current().clock.GameTime(); }

bool QuenbyNavigationController::Flag(std::string_view key) const {
  return database && database->GetBool(std::string(key), false);
}

void QuenbyNavigationController::SetFlag(std::string_view key, bool value) {
  if (database) database->SetBool(std::string(key), value, true);
}

// Null has two causes, a name that was not resolved and an object destroyed since, so callers test
// the result.
platform::SceneObject* QuenbyNavigationController::Field(std::string_view field) const {
  auto it = resolved.find(field);
  return it == resolved.end() ? nullptr : it->second.Get();
}

// ---- start-up ------------------------------------------------------------------------------

void QuenbyNavigationController::ResolveSceneFields() {
  platform::Scene& scene = Object().GetScene();
  platform::SpriteLibrary& sprites = platform::Engine::Current().sprites;
  for (const auto& [field, value] : sceneFields) {
    if (field == kSoundOnField) soundOnImage = sprites.Load(value);
    if (field == kSoundOffField) soundOffImage = sprites.Load(value);
    if (field == kSoundOnField || field == kSoundOffField) continue;
    // Backgrounds are looked up among inactive objects as well, because ChangeBackground keeps one
    // of the two switched off.
    platform::SceneObject* object = IsRootField(field) ? scene.FindIncludingInactive(value) : Object().FindByPath(value);
    if (object == nullptr) {
      platform::LogWarning("QuenbyNavigationController: the scene has no object '" + value + "' for " + field);
      continue;
    }
    resolved[field] = object->Ref();
  }
}

// Needs ResolveSceneFields to have run, since it finds the button through Field(). A field without
// an object or a Button is passed over, so a scene may leave buttons out. The click sound plays
// before the action, even when the action then does nothing.
void QuenbyNavigationController::AddClick(std::string_view field, std::function<void()> action) {
  platform::SceneObject* object = Field(field);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) return;
  button->onClick.AddListener([this, action = std::move(action)] {
    soundPlayer->Play(kClickSound);
    action();
  });
}

void QuenbyNavigationController::WireBackdrops() {
  // A panel's dim backdrop is the "outside" of its card: it catches the press (so nothing under it
  // reacts) and a tap on it closes the panel when the panel may close. A press that starts on the
  // card and is released on the backdrop clicks nothing.
  for (UIView* view : AllViews()) {
    platform::SceneObject* backdrop = view->Object().FindChild("Backdrop");
    // Skipping a backdrop that already has a button keeps a second pass from adding another
    // listener, and leaves a backdrop with its own click handling alone.
    if (backdrop == nullptr || backdrop->GetComponent<platform::Button>() != nullptr) continue;
    auto& button = backdrop->AddComponent<platform::Button>();
    button.colors.pressed = button.colors.normal;
    button.onClick.AddListener([this] { OnScreenTapped(); });
  }
}

void QuenbyNavigationController::OnStart() {
  for (const std::string& id : MissingViews()) {
    platform::LogWarning("QuenbyNavigationController: the scene has no view \"" + id + "\"");
  }
  // The missing-view warnings above repeat on each call, but the rest must run once: a second pass
  // would add the click listeners again, and one tap would then act twice.
  if (started) return;
  started = true;
  // Comes before the buttons are wired and the sound picture is published, as both read what it
  // fills in.
  ResolveSceneFields();

  // 1. the interface keeps its vertical proportions on every screen
  if (auto* scaler = Object().GetComponent<platform::CanvasScaler>()) scaler->match = 1.0f;

  // 2. buttons
  AddClick("shopButton", [this] { OnShopButtonPressed(); });
  AddClick("changeMainWorldButton", [this] { OnChangeMainWorldButtonPressed(); });
  AddClick("changeSunsetWorldButton", [this] { OnChangeSunsetWorldButtonPressed(); });
  AddClick("sunsetCrateTimerRewardedButton", [this] { OnSunsetCrateTimerRewardedButtonPressed(); });
  AddClick("townSwitchBonusButton", [this] { OnClickTownSwitchBonusButton(); });
  AddClick("winterChestBonusButton", [this] { OnClickWinterChestBonusButton(); });
  AddClick("prestigeButton", [this] { OnClickPrestigeButton(); });
  AddClick("soundButton", [this] { ToggleSound(); });
  WireBackdrops();

  // 4. services (3, the input actions, are bound by the start-up, which owns the input manager)
  gameDataContext = &GameDataContext::Instance();
  dataProvider = ServiceLocator::Instance().GetService<DataProvider>();
  if (dataProvider) {
    database = dataProvider->Database();
    dataProvider->SetNavigationController(this);
    coolDownSeconds = dataProvider->GetCoolDownTime();
  }
  // A rule set beforehand is kept. The default asks the provider at the moment of the tap, so
  // reaching the level opens the world without a restart, and with no provider the world stays
  // locked.
  if (!secondWorldOpen) {
    secondWorldOpen = [this] {
      return dataProvider && dataProvider->GetRealPlayerLevel(WorldType::First) >= World::SunsetWorldActivationLevel;
    };
  }

  // 5-7
  CheckProgressButtonIndicatorState();
  gameDataContext->SetWinterChestBonusButton(false);
  const bool secondShown = World::ActiveWorld() == WorldType::Second;
  ButtonAnimation(Field("changeMainWorldButton"), secondShown);
  ButtonAnimation(Field("changeSunsetWorldButton"), !secondShown);
  ChangeBackground(World::ActiveWorld());

  // 8. the displayed world's waiting bonus
  PublishTownSwitchState(World::ActiveWorld(), secondShown ? "sunsetlandBonus" : "greenlandBonus");

  // 9. sound
  if (PlayerData* record = Record()) {
    gameDataContext->SetValue("ui.settings.sound", DataValue(record->AudioEnabled() ? soundOnImage : soundOffImage));
  }
  if (platform::SceneObject* sound = Field("soundButton")) sound->SetActive(true);
}

void QuenbyNavigationController::CheckProgressButtonIndicatorState() {
  if (!dataProvider) return;
  auto show = [this](std::string_view field, bool on) {
    if (platform::SceneObject* o = Field(field)) o->SetActive(on);
  };
  const bool drop4x = dataProvider->HasPurchasedDropIncrease4X();
  const bool mystery75 = dataProvider->HasPurchasedMoreMystery75();
  // A higher tier replaces the lower one's mark: with both drop increases bought only the 4X
  // indicator is lit, and with neither both are off.
  show("dropIncreaseIndicator", dataProvider->HasPurchasedDropIncrease() && !drop4x);
  show("dropIncreaseIndicator4X", drop4x);
  show("mysteryBoxIndicator", dataProvider->HasPurchasedMoreMystery() && !mystery75);
  show("mysteryBoxIndicator75", mystery75);
  platform::SpriteLibrary& sprites = platform::Engine::Current().sprites;
  for (auto [field, picture] : {std::pair{"betterCratesImage", kBetterCratesPicture},
                                std::pair{"betterSunsetCratesImage", kBetterSunsetCratesPicture}}) {
    platform::SceneObject* o = Field(field);
    if (auto* image = o ? o->GetComponent<platform::Image>() : nullptr) image->sprite = sprites.Load(picture);
  }
}

void QuenbyNavigationController::RestartCoolDown() {
  if (dataProvider) coolDownSeconds = dataProvider->GetCoolDownTime();
}

// Enabling hides the first child and disabling shows it, so that child has to remain first in the
// button's hierarchy.
void QuenbyNavigationController::ButtonAnimation(platform::SceneObject* button, bool enable) {
  if (button == nullptr) return;
  if (platform::SceneObject* look = button->Child(0)) look->SetActive(!enable);
}

// ---- buttons -------------------------------------------------------------------------------

void QuenbyNavigationController::OnShopButtonPressed() {
  // The item list is filled before the push, so the panel opens on current contents. The world
  // string, joined with "_", completes the view id, which gives the shop a view per world.
  if (gameDataContext) gameDataContext->SetItemsAvailableInShop(BuildingType::Residential);
  PushView("shop_panel_view" + World::GetWorldTypeString("_"), false);
}

void QuenbyNavigationController::OnClickPrestigeButton() {
  PushView("prestige_panel", true);
  if (!Flag(PersistedKeys::PRESTIGE_TUTORIAL)) SetFlag(PersistedKeys::PRESTIGE_TUTORIAL, true);
  if (gameDataContext) gameDataContext->UpdatePrestigeButtonAnimation(false);
}

void QuenbyNavigationController::OnSunsetCrateTimerRewardedButtonPressed() { PushView("faster_crates_popup", false); }

void QuenbyNavigationController::ToggleSound() {
  PlayerData* record = Record();
  // Stops here without a provider as well, because Record() is null then; the uses of dataProvider
  // below rely on this.
  if (record == nullptr) return;
  record->SetAudioEnabled(!record->AudioEnabled());
  record->MarkDirty();
  gameDataContext->SetSFXEnabled(record->AudioEnabled());
  dataProvider->PersistData(std::string(DataPaths::DEFAULT_PLAYER_DATA), *record);
  gameDataContext->UpdateSettingsMusicSoundButtons(soundOnImage, soundOffImage);
}

// ---- world switches ------------------------------------------------------------------------

void QuenbyNavigationController::ShowTransition(const char* area) {
  if (gameDataContext) gameDataContext->SetAreaTransitionsPopup(area);
  PushView(TransitionsPanelViewId, false);
  // Real time: the picture goes even while the game is paused.
  platform::Engine::Current().delayedCalls.Add(TransitionSeconds, [this] { CloseTransitionsPanel(); },
                                               {.unscaled = true, .owner = this});
}

// Closes by id, not whatever is on top, because another view may have opened during the delay.
void QuenbyNavigationController::CloseTransitionsPanel() { CloseView(TransitionsPanelViewId, false); }

void QuenbyNavigationController::ChangeBackground(WorldType world) {
  if (platform::SceneObject* main = Field("backgroundMain")) main->SetActive(world == WorldType::First);
  if (platform::SceneObject* sunset = Field("backgroundSunset")) sunset->SetActive(world == WorldType::Second);
}

void QuenbyNavigationController::SetTitle(const char* text) {
  platform::SceneObject* o = Field("title");
  if (auto* t = o ? o->GetComponent<platform::Text>() : nullptr) t->text = text;
}

void QuenbyNavigationController::PublishTownSwitchState(WorldType world, const char* bonusState) {
  PlayerData* record = Record();
  // A missing record counts as nothing waiting. bonusState is the state to publish if a bonus
  // waits; otherwise "disableBonus" goes out and the button's first child is shown again.
  const bool waiting = record != nullptr && record->WorldData(world).HasTownSwitchBonus();
  if (gameDataContext) gameDataContext->SetTownSwitchState(waiting ? bonusState : "disableBonus");
  ButtonAnimation(Field("townSwitchBonusButton"), waiting);
}

void QuenbyNavigationController::GoGreenLand(bool showInterstitial) {
  if (World::ActiveWorld() == WorldType::First) return;
  World::SetActiveWorld(WorldType::First);
  ButtonAnimation(Field("changeMainWorldButton"), false);
  ButtonAnimation(Field("changeSunsetWorldButton"), true);
  ShowTransition("greenland");
  ChangeBackground(WorldType::First);
  SetTitle(FirstWorldTitle);
  PublishTownSwitchState(WorldType::First, "greenlandBonus");
  const int level = dataProvider ? dataProvider->GetRealPlayerLevel(WorldType::First) : 0;
  // Has to come last: ShowInterstitialWhenWorlChange reads the active world to decide which one
  // gets the bonus, and its bonus state must replace the one PublishTownSwitchState has just set.
  if (WorldSwitchRules::ReturnRunsInterstitial(showInterstitial, level)) ShowInterstitialWhenWorlChange();
}

void QuenbyNavigationController::OnChangeSunsetWorldButtonPressed() {
  if (World::ActiveWorld() == WorldType::Second) return;
  if (secondWorldOpen && !secondWorldOpen()) {
    // Locked: the button says so by shaking and nothing else happens.
    ShakeButton(Field("changeSunsetWorldButton"));
    return;
  }
  ButtonAnimation(Field("changeMainWorldButton"), true);
  ButtonAnimation(Field("changeSunsetWorldButton"), false);
  if (Flag(PersistedKeys::SUNSET_BUTTON_ARROW_SHOWN)) {
    if (gameDataContext) gameDataContext->UpdateSunsetButtonAnimation(false);
    SetFlag(PersistedKeys::SUNSET_BUTTON_ARROW_SHOWN, false);
  }
  ShowTransition("sunsetland");
  // Set before the steps below, because ShowInterstitialWhenWorlChange stores the bonus for
  // whichever world is active.
  World::SetActiveWorld(WorldType::Second);
  ChangeBackground(WorldType::Second);
  SetTitle(SecondWorldTitle);
  PublishTownSwitchState(WorldType::Second, "sunsetlandBonus");
  // The first visit only records itself; interstitials are considered from the second visit on.
  if (Flag(PersistedKeys::SUNSET_FIRST_ENTER)) {
    ShowInterstitialWhenWorlChange();
  } else {
    SetFlag(PersistedKeys::SUNSET_FIRST_ENTER, true);
  }
}

void QuenbyNavigationController::ShowInterstitialWhenWorlChange() {
  const double now = PlayTime();
  const auto step = WorldSwitchRules::Interstitial(Flag(PersistedKeys::FIRST_CHANGED_WORLD), firstWorldChange, now, lastAdShowTime,
                                                   coolDownSeconds);
  if (step.markSeen) SetFlag(PersistedKeys::FIRST_CHANGED_WORLD, true);
  if (!step.showAndOffer) return;
  const WorldType world = World::ActiveWorld();
  // Stamped with the time read at the top, before the ad call, so the cool-down runs from the
  // request and not from the end of the ad.
  lastAdShowTime = now;
  Ads().OnShowInterstitial();
  ButtonAnimation(Field("townSwitchBonusButton"), true);
  // Stored as well as published: PublishTownSwitchState reads it on later visits, so an
  // uncollected bonus is offered again.
  if (dataProvider) dataProvider->SetTownSwitchBonus(world, true);
  if (gameDataContext) gameDataContext->SetTownSwitchState(world == WorldType::Second ? "sunsetlandBonus" : "greenlandBonus");
  firstWorldChange = false;
}

void QuenbyNavigationController::ShakeButton(platform::SceneObject* button) {
  auto* rect = button ? platform::RectTransform::Of(*button) : nullptr;
  if (rect == nullptr) return;
  platform::Engine& engine = platform::Engine::Current();
  // Two running shakes would both write the position, so the older one is cancelled first.
  engine.tweens.CancelAll(button->Ref());
  // The rest position is the one before the first shake, so a shake started mid-shake ends there.
  auto [it, inserted] = shakeRests.try_emplace(button->Name(), rect->anchoredPosition);
  const platform::Vector2 rest = it->second;
  // The tween may outlast the button; the reference turns null then, and both callbacks skip their
  // work.
  platform::ComponentRef<platform::RectTransform> ref(rect);
  engine.tweens.Start(platform::Tween::Value(
      button->Ref(), 0.0f, 1.0f, kShakeSeconds,
      [ref, rest](float t) {
        if (auto* r = ref.Get()) {
          // The factor (1 - t) fades the swing to nothing. At t = 1/16 the sine of 1/16 * 4 * 2 *
          // pi is 1, so the offset is 18 * 15/16 = 16.875 units; at t = 1 it is 0.
          const float swing = std::sin(t * kShakeSwings * 2.0f * 3.14159265f) * kShakeUnits * (1.0f - t);
          r->anchoredPosition = {rest.x + swing, rest.y};
        }
      },
      {.unscaled = true, .onComplete = [ref, rest] {
         if (auto* r = ref.Get()) r->anchoredPosition = rest;
       }}));
}

// ---- the town-switch bonus -----------------------------------------------------------------

void QuenbyNavigationController::OnClickTownSwitchBonusButton() {
  const WorldType world = World::ActiveWorld();
  PlayerData* record = Record();
  // Only a waiting bonus pays: a second tap on the button, or one with nothing waiting, gives nothing.
  if (record == nullptr || !record->WorldData(world).HasTownSwitchBonus()) return;
  soundPlayer->Play(kBonusSound);
  ButtonAnimation(Field("townSwitchBonusButton"), false);
  // Cleared before the payment, so that another tap fails the check above.
  dataProvider->SetTownSwitchBonus(world, false);
  gameDataContext->SetTownSwitchState("disableBonus");
  PlayWorldChangeBonusAnimation(SceneTags::TOWN_SWITCH_BONUS);
  // Uses the same rule, world and rate as the number shown by PlayWorldChangeBonusAnimation; a
  // change to one has to be made in the other, or the shown amount and the paid one differ.
  dataProvider->AddSoftCurrency(WorldSwitchRules::BonusAmount(gameDataContext->GetNoGoldPerSecond(world)), world);
  ++bonusesCollected;
}

void QuenbyNavigationController::PlayWorldChangeBonusAnimation(std::string_view floatingBonusObjectName) {
  platform::Scene& scene = platform::Engine::Current().GetScene();
  platform::SceneObject* icon = scene.FindWithTag(SceneTags::CURRENCY_ICON);
  // Without the icon there is no target to fly to. Only the show is lost; the caller still pays.
  if (icon == nullptr) return;
  platform::Camera* camera = MainCamera();
  // The argument is matched as a tag, whatever its name says; if nothing carries it, the effects
  // start at the icon itself.
  platform::SceneObject* origin = scene.FindWithTag(floatingBonusObjectName);
  const platform::Vector3 from = origin ? WorldPointOf(*origin, camera) : WorldPointOf(*icon, camera);
  const float size = camera ? camera->orthographicSize : 5.0f;
  const WorldType world = World::ActiveWorld();
  const double amount = WorldSwitchRules::BonusAmount(gameDataContext ? gameDataContext->GetNoGoldPerSecond(world) : 0.0);

  for (const char* id : {kFloatingBonusFX, kMergeFX}) {
    platform::ObjectRef effect = EffectFlight::FromPools(id);
    platform::SceneObject* object = effect.Get();
    if (object == nullptr) continue;
    object->SetPosition(from);
    // Scales with the camera's view so the effect keeps its share of the screen: an orthographic
    // size of 5 gives 0.5 here and 0.625 for the flight below.
    object->SetLocalScale({size / 10, size / 10, size / 10});
    if (auto* floating = object->GetComponent<FloatingSceneObject>()) {
      floating->SetImageType(world == WorldType::Second ? FloatingSceneObjectType::Bucks : FloatingSceneObjectType::Coin);
      floating->SetText(fmt::format("{}", amount), platform::Color::White());
      floating->Animate();
    }
  }
  EffectFlight::FlyTo(world == WorldType::Second ? EffectFlight::BucksFX : EffectFlight::GoldFX, from,
                      WorldPointOf(*icon, camera), size / 8);
  // Waits for the flight time, so the icon pulses as the flying effect arrives.
  EffectFlight::PulseAfter(SceneTags::CURRENCY_ICON, EffectFlight::FlySeconds);
}

// ---- taps and the back key -----------------------------------------------------------------

bool QuenbyNavigationController::CanCloseTopOnTap() {
  UIView* top = CurrentView();
  // The null test has to stay first. Refusing during a transition keeps a quick second tap from
  // closing another view while the first is still animating.
  return top != nullptr && !IsInTransition() && top->IsClosable && top->CanClose();
}

bool QuenbyNavigationController::OnActionTrigger(const std::string& actionID, bool pointerOverInterface) {
  if (actionID == "LeftMouseDown") {
    // A press that lands on the interface is the interface's, wherever it is released.
    leftMouseDown = !pointerOverInterface;
  } else if (actionID == "LeftMouseUp") {
    // Both ends of the tap must miss the interface: pressing on the scene and releasing over a
    // button closes nothing.
    if (leftMouseDown && !pointerOverInterface && CanCloseTopOnTap()) CloseCurrentView();
    // Reset on each release, so an old press cannot pair with a later release.
    leftMouseDown = false;
  }
  return false;
}

bool QuenbyNavigationController::OnActionEnd(const std::string&, bool) { return false; }

// Reached from the backdrop buttons; OnActionTrigger ignores taps that are over the interface, so
// one tap on a backdrop closes one view.
void QuenbyNavigationController::OnScreenTapped() {
  if (CanCloseTopOnTap()) CloseCurrentView();
}

BackKeyResult QuenbyNavigationController::OnBackKey() {
  const BackKeyResult result = HandleBackKey();
  if (result == BackKeyResult::NoView) Ads().showExitPopUp();
  return result;
}

std::vector<std::string> QuenbyNavigationController::MissingViews() const {
  std::vector<std::string> missing;
  for (std::string_view id : ViewTable) {
    if (!IsViewRegistered(id)) missing.emplace_back(id);
  }
  return missing;
}
