/*
 * Creates the panel controllers of the game scene and wires the scene's buttons and switches to
 * them. The constructor builds the controllers, then finds each control by view id and path and
 * attaches a listener that plays the click sound before calling the handler. Openers on the
 * heads-up display push views through the same navigation wrapper the panels use. The bottom bar
 * comes last and is made only if the data provider has a database. The destructor detaches the
 * prestige handler and releases the info and warning instances if they are still this object's.
 */
#include "game/panels/game_panels.h"

#include <string>

#include "framework/services/i_sound_player.h"
#include "game/data/data_provider.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/panels/bottom_panel_view.h"
#include "game/worlds/world.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"


// Members are initialised in the order the header declares them: views comes first because the
// panels take it, and warning and reset come before prestige, which is given both. Info and
// warning are references to single instances kept by their own classes, not members held by value.
GamePanels::GamePanels(const Services& s)
    : views(s.navigation),
      sounds(s.sounds),
      info(InfoPanelController::Create(views, s.context)),
      error(views),
      warning(WarningPanelController::CrateInstance(views, s.context)),
      newBuilding(views),
      settings(views, s.context, s.dataProvider),
      event(views),
      eventError(views),
      reset(s.worlds, s.worldManager, s.dataProvider, s.context, s.cameras),
      prestige(views, s.context, s.dataProvider, warning, reset),
      prestigeAccept(views, s.context, s.dataProvider),
      prestigeInfo(views, s.context, s.dataProvider) {
  for (const char* path : {"Card/OkButton", "Card/CloseButton"}) {
    Bind(InfoPanelController::ViewId, path, [this] { info.OnPanelClose(); });
    Bind(ErrorPanelController::ViewId, path, [this] { error.OnPanelClose(); });
    Bind(NewBuildingPanelController::ViewId, path, [this] { newBuilding.OnPanelClose(); });
    Bind(EventErrorPanelController::ViewId, path, [this] { eventError.OnPanelClose(); });
  }
  Bind(WarningPanelController::ViewId, "Card/AcceptButton", [this] { warning.OnAccept(); });
  for (const char* path : {"Card/CancelButton", "Card/CloseButton"}) {
    Bind(WarningPanelController::ViewId, path, [this] { warning.OnCancel(); });
  }
  Bind(SettingsPanelController::ViewId, "Card/CloseButton", [this] { settings.OnPanelClose(); });
  // A switch follows the published value too (its binding sets it silently or not); only a change
  // that differs from the record flips the setting.
  DataProvider* provider = &s.dataProvider;
  // The handlers copy a pointer to the provider instead of referring to s, so they don't need the
  // Services object once the constructor has returned. If the record says sound is on and the
  // switch reports on, the values match and nothing is flipped; without the test the setting would
  // be turned straight back.
  BindToggle(SettingsPanelController::ViewId, "Card/Content/Sound/Switch", [this, provider](bool on) {
    if (on != provider->GetPlayerData().AudioEnabled()) settings.ToggleSound();
  });
  BindToggle(SettingsPanelController::ViewId, "Card/Content/Music/Switch", [this, provider](bool on) {
    if (on != provider->GetPlayerData().MusicEnabled()) settings.ToggleMusic();
  });
  // Unlike the two switches above, this one hands the new value to the controller.
  BindToggle(SettingsPanelController::ViewId, "Card/Content/Notifications/Switch", [this, provider](bool on) {
    if (on != provider->GetPlayerData().LocalNotifications()) settings.ToggleLocalNotifications(on);
  });
  Bind(EventPanelController::ViewId, "Card/OkButton", [this] { event.OnPrizeButtonPressed(); });
  Bind(EventPanelController::ViewId, "Card/CloseButton", [this] { event.OnPanelClose(); });
  for (const char* path : {"Card/AcceptButton", "Card/CloseButton"}) {
    Bind(PrestigeAcceptController::ViewId, path, [this] { prestigeAccept.OnClose(); });
    Bind(PrestigeInfoController::ViewId, path, [this] { prestigeInfo.OnClose(); });
  }
  // The heads-up display's ways in: the gear to the settings, the prestige badge to what it gives.
  BindHudOpener(HudSettingsButton, SettingsPanelController::ViewId);
  BindHudOpener(HudPrestigeBadgeButton, PrestigeInfoController::ViewId);
  // After a prestige the player sees what was earned.
  prestige.PrestigeDone.Add([this] { views.Push(PrestigeAcceptController::ViewId); }, this);
  prestige.PublishAvailability();
  MakeBottomPanel(s.dataProvider, s.context, s.worlds);
}

void GamePanels::MakeBottomPanel(DataProvider& dataProvider, GameDataContext& context, std::array<World*, 2> worldList) {
  // Without a database bottomPanel stays null, so callers of BottomPanel() must expect null.
  if (dataProvider.Database() == nullptr) return;
  platform::SceneObject* crateButton = Find(BottomPanelController::ViewId, "Bar/CrateButton");
  // The lambda keeps its own copy of the world array and looks up the active world on each call,
  // so a tap after a world switch reaches the new world's spawner.
  bottomPanel = std::make_unique<BottomPanelController>(
      context, *dataProvider.Database(),
      [worlds = worldList]() -> CrateSpawnController* {
        // The enum value is the index: First is 0 and Second is 1. NumOfWorlds, 2, would be past
        // the end of the array.
        World* world = worlds[static_cast<std::size_t>(World::ActiveWorld())];
        return world != nullptr ? world->CrateSpawnController.Get() : nullptr;
      },
      crateButton != nullptr ? crateButton->Ref() : platform::ObjectRef{});
  // Bound after the controller is made, because the handler uses bottomPanel without a null check.
  Bind(BottomPanelController::ViewId, "Bar/CrateButton", [this] { bottomPanel->OnProgressTapped(); });
  if (UINavigationController* n = views.Navigation()) {
    if (UIView* view = n->GetRegisteredViewById(BottomPanelController::ViewId)) {
      view->IsClosable = false;
      view->Object().AddComponent<BottomPanelView>().SetController(bottomPanel.get());
    }
  }
}

GamePanels::~GamePanels() {
  prestige.PrestigeDone.RemoveOwner(this);
  // Creating another info panel replaces the shared instance, so it is destroyed only while it is
  // still the one made here; otherwise a newer owner would lose its panel.
  if (InfoPanelController::Instance() == &info) InfoPanelController::Destroy();
  if (WarningPanelController::Instance() == &warning) WarningPanelController::Destroy();
}

// Returns null when there is no navigation controller, the view is not registered, or the path
// leads to no object; callers treat all three alike.
platform::SceneObject* GamePanels::Find(std::string_view viewId, std::string_view path) const {
  UINavigationController* navigation = views.Navigation();
  UIView* view = navigation != nullptr ? navigation->GetRegisteredViewById(viewId) : nullptr;
  return view != nullptr ? view->Object().FindByPath(path) : nullptr;
}

void GamePanels::Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler) {
  platform::SceneObject* object = Find(viewId, buttonPath);
  platform::Button* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) {
    // A view the scene lacks is passed over silently; the warning is for a registered view whose
    // button is missing or has no Button component.
    if (views.Navigation() != nullptr && views.Navigation()->IsViewRegistered(viewId)) {
      platform::LogWarning("No button " + std::string(buttonPath) + " in " + std::string(viewId));
    }
    return;
  }
  // The handler is moved into the listener because it must outlast this call.
  button->onClick.AddListener([this, handler = std::move(handler)] {
    sounds.Play(ClickSound);
    handler();
  });
}

// The path starts at the navigation controller's own object, not at a registered view, so Find
// can't be used here.
void GamePanels::BindHudOpener(std::string_view buttonPath, std::string_view viewId) {
  UINavigationController* navigation = views.Navigation();
  platform::SceneObject* object = navigation != nullptr ? navigation->Object().FindByPath(buttonPath) : nullptr;
  auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) return;
  // The id is copied into a string, since the listener runs long after the view passed in may have
  // lost its text.
  button->onClick.AddListener([this, id = std::string(viewId)] {
    sounds.Play(ClickSound);
    // A press while the view is already open plays the sound but does not push it a second time.
    if (!views.IsOpen(id)) views.Push(id);
  });
}

// Works like Bind, but passes the switch's new value on and leaves it to the handler to decide
// whether that is a real change.
void GamePanels::BindToggle(std::string_view viewId, std::string_view togglePath, std::function<void(bool)> handler) {
  platform::SceneObject* object = Find(viewId, togglePath);
  platform::Toggle* toggle = object != nullptr ? object->GetComponent<platform::Toggle>() : nullptr;
  if (toggle == nullptr) {
    if (views.Navigation() != nullptr && views.Navigation()->IsViewRegistered(viewId)) {
      platform::LogWarning("No toggle " + std::string(togglePath) + " in " + std::string(viewId));
    }
    return;
  }
  toggle->onValueChanged.AddListener([this, handler = std::move(handler)](bool on) {
    sounds.Play(ClickSound);
    handler(on);
  });
}
