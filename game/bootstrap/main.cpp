/*
 * Builds the whole game in a fixed order, then drives it once a frame and saves it on focus loss,
 * pause and quit. Awake registers the data context and asks for the services, whose callback runs
 * OnStart; that makes the worlds, wires their controllers to each other by events and raw
 * pointers, publishes the saved values and restores the city. Systems join one shared list as they
 * are made, and Update executes that list. The navigation controller is optional, so the shop,
 * panels and tap handling exist only when the scene has one. A static table exposes the two worlds
 * to other code.
 */
#include "game/bootstrap/main.h"

#include <cmath>

#include "framework/binding/context_manager.h"
#include "framework/services/service_locator.h"
#include "game/ads/ad_message_queue.h"
#include "game/ads/ads_manager.h"
#include "game/ads/external_message.h"
#include "game/ads/local_ad_plugin.h"
#include "game/ads/local_ad_screens.h"
#include "game/audio/audio_controller.h"
#include "game/bootstrap/navigation_tap_receiver.h"
#include "game/gameplay/input_manager.h"
#include "game/audio/music_player.h"
#include "game/bootstrap/game_restart.h"
#include "game/bootstrap/quenby_services.h"
#include "game/bootstrap/world_data_publisher.h"
#include "game/data/building_data.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/ads/ads_manager.h"
#include "game/economy/background_spawn_controller.h"
#include "game/economy/faster_crates_controller.h"
#include "game/economy/gift_box_replenish_controller.h"
#include "game/economy/special_building_controller.h"
#include "game/economy/gold_per_minute_controller.h"
#include "game/economy/merge_combo_controller.h"
#include "game/economy/party_house_controller.h"
#include "game/economy/world_change_controller.h"
#include "game/economy/soft_currency_generation_controller.h"
#include "game/effects/floating_scene_object.h"
#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/gameplay/dragging_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/merge_highlighter_controller.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/reward_panels.h"
#include "game/shop/shop_panel_controller.h"
#include "game/panels/startup_notices.h"
#include "game/ui/navigation_view_stack.h"
#include "game/ui/quenby_navigation_controller.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace {
// Persisted flags read at start-up.
constexpr int kPrestigeMaxLevel = World::PrestigeMaxLevel;
}  // namespace

float FramePerSecond::fps = 0.0f;

// Moves the average a tenth of the way to each new frame time. It starts at zero, so the first
// readings are too high: with steady 0.02 s frames the average goes 0.002, then 0.0038, which
// reads as 500 and then about 263 fps before settling near 50. The test avoids a division by zero
// while no time has passed.
void FramePerSecond::Update(float frameTime) {
  smoothed_ += (frameTime - smoothed_) * 0.1f;
  if (smoothed_ > 0.0f) fps = 1.0f / smoothed_;
}

Main::Main(AdSettings ads) : adSettings(ads), gameDataContext(GameDataContext::Instance()) {}

// The explicit resets run before any member is destroyed, so the shop and the tutorial go while
// the worlds, panels and system list they refer to still exist. The script library was built on
// the stage and so goes before it.
Main::~Main() {
  shopPanelController.reset();
  tutorialScriptLibrary.reset();
  tutorialStage.reset();
  // The table is static and shared by successive games. It is cleared only while it still lists
  // this game's worlds, so entries put there by another Main stay.
  if (_worlds[0] == ownedWorlds[0].get()) _worlds = {};
  // The manager is a singleton that outlives this object; the plug-in is taken out only if it is
  // still the one set here.
  if (adPlugin && &AdsManager::Instance().Plugin() == adPlugin.get()) AdsManager::Instance().SetPlugin(nullptr);
  // The input manager was given a raw pointer to the receiver, so both actions are unbound before
  // the receiver is destroyed. The reference gives null when there is no manager left to unbind
  // from.
  if (InputManager* input = boundInput.Get(); input && tapReceiver) input->UnbindReceiver(InputManager::LeftMouseUp, tapReceiver.get());
  if (InputManager* input = boundInput.Get(); input && tapReceiver) input->UnbindReceiver(InputManager::LeftMouseDown, tapReceiver.get());
}

// The enum value is the index into the world table. The result is null until InitWorlds has filled
// it, so callers have to test it.
WGridController* Main::GetGridController(WorldType type) {
  World* world = _worlds[static_cast<std::size_t>(type)];
  return world ? world->GridController.Get() : nullptr;
}

// ---- start-up --------------------------------------------------------------------------------

void Main::Awake() {
  // Input tracks one pointer only, so there is no multi-touch to switch off.
  CreateDataContext();
  // Start-up continues in OnStart when the services call back. Until then the started flag is
  // false, and Update and OnApplicationPause return at once.
  QuenbyServices::Initialize([this] { OnStart(); });
}

// The context is registered first, so that it can be found when the components are refreshed.
void Main::CreateDataContext() {
  ContextManager::Inst().RegisterContext(GameDataContext::SharedInstance());
  ContextManager::Inst().RefreshContextComponents();
}

// Runs the start-up once the services are ready. The order matters: later steps dereference what
// earlier ones made, without testing for it, except for the navigation controller and what depends
// on it.
void Main::OnStart() {
  // 1-2. services
  _isStarted = true;
  dataProvider = ServiceLocator::Instance().GetService<DataProvider>();
  persistency = QuenbyServices::GetDB();
  stackableService = QuenbyServices::GetStackableService();
  gameDataContext.ListenUpdateEvent();
  dataProvider->SetActiveWorldSource([] { return World::ActiveWorld(); });
  navigation = platform::ComponentRef<QuenbyNavigationController>(
      platform::Engine::Current().GetScene().FindObjectOfType<QuenbyNavigationController>(true));
  if (navigation) viewStack = std::make_unique<NavigationViewStack>(*navigation.Get());

  // 3. the entity store
  pool = std::make_unique<GamePool>();
  entityBuilder = std::make_unique<EntityBuilder>(*pool, *dataProvider);

  // 5-6. the shared controllers, first in the system list
  worldManager = std::make_unique<WorldManager>(*entityBuilder);
  cameraSizeController = std::make_unique<CameraSizeController>(*dataProvider);
  coreGameSystem.Add(worldManager.get());
  coreGameSystem.Add(cameraSizeController.get());

  // 7-9. worlds, their controllers, then every initialize step (the grids make their cells here)
  InitWorlds();
  // Needs the world table filled. The shop then hooks into the controllers made here, and
  // Initialize comes last so that it reaches the systems added by all three steps.
  InitControllers();
  InitShop();
  coreGameSystem.Initialize();
  // The cells exist now: the camera frames the displayed world's open area from here on.
  cameraSizeController->SetOpenAreaSource([]() -> std::optional<FramingArea> {
    // The active world is looked up at each call, so the camera follows a change of world without
    // being given a new source.
    WGridController* grid = GetGridController(World::ActiveWorld());
    return grid != nullptr ? grid->CameraArea() : std::nullopt;
  });
  cameraSizeController->UpdateSizeAndPositionInstant();

  // 10-11. the binding context's first values
  InitUI();
  InitAudio();
  InitRewardPanels();

  // 12. a returning player gets the saved city; a new one gets the tutorial's
  if (persistency->GetBool(std::string(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE), false)) {
    // A save with the first phase done also gets these single steps marked as done, whatever was
    // stored for them.
    for (std::string_view flag : {PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE, PersistedKeys::WELCOME_STEP_DONE,
                                  PersistedKeys::TAP_CRATE_STEP_DONE}) {
      persistency->SetBool(std::string(flag), true, false);
    }
    // Has to come before the party controllers are initialised and before the earnings are given,
    // since both work on the restored entities and grids.
    LoadCity();
  }
  // The restored city's party flags are in place: each world finds its party house and party.
  for (World* world : _worlds) world->PartyHouseController->Initialize();

  // 13. what each world earned while the game was closed, then full grids, before the first frame
  for (World* world : _worlds) {
    // Comes before the count of empty cells, so a grid that the earnings fill is reported as full
    // straight away.
    world->BackgroundSpawnController->GiveAccumulatedResources();
    if (world->GridController->GetNumEmptyCells() != 0) continue;
    if (world->Type == WorldType::First) gameDataContext.UpdateGreenlandIsFull(true);
    if (world->Type == WorldType::Second) gameDataContext.UpdateSunsetIsFull(true);
  }

  // 14-16
  InitEvents();
  // The stored arrow flags switch the button animations back on after a restart. An unset flag
  // sends nothing, which leaves the context's value as it is.
  if (persistency->GetBool(std::string(PersistedKeys::SUNSET_BUTTON_ARROW_SHOWN), false)) {
    gameDataContext.UpdateSunsetButtonAnimation(true);
  }
  if (persistency->GetBool(std::string(PersistedKeys::WINTER_BUTTON_ARROW_SHOWN), false)) {
    gameDataContext.UpdateWinterButtonAnimation(true);
  }
  // Only the value 1 turns the badge on; any other value leaves it alone.
  if (dataProvider->GetPlayerData().PrestigeTutorial() == 1) gameDataContext.UpdatePrestigeBadgeButtonAnimation(true);
  InitAds();
  InitNavigation();
  if (panels) {
    panels->Reset().SetGoFirstWorld([this] {
      // Looked up again when the player acts, because the controller may be gone by then. The
      // fallback switches the active world directly, without navigation.
      if (QuenbyNavigationController* nav = navigation.Get()) {
        nav->GoGreenLand(false);
      } else {
        World::SetActiveWorld(WorldType::First);
      }
    });
    StartupNotices::Show(panels->Info(), dataProvider->GetPlayerDataLoadFailure(),
                         platform::Engine::Current().Preferences());
  }
}

// Connects the advert plug-in to the game. The plug-in and the receiver share ownership of the
// queue, so neither depends on the other's lifetime for it.
void Main::InitAds() {
  // The plug-in's answers arrive on a queue that the receiver empties once a frame on this thread.
  auto queue = std::make_shared<AdMessageQueue>();
  AdsManager& ads = AdsManager::Instance();
  ads.SetPlayClock(nullptr);
  // Stays null without a navigation controller, and the plug-in is then created without screens.
  std::shared_ptr<ILocalAdScreens> screens;
  if (navigation) {
    auto& adScreens = navigation->Object().AddComponent<LocalAdScreens>(*navigation.Get(), [this] {
      // Saving comes before the request to quit, so progress is already written when the engine
      // begins to close.
      SaveAll();
      platform::Engine::Current().RequestQuit();
    });
    screens = adScreens.Handle();
  }
  adPlugin = std::make_shared<LocalAdPlugin>(queue, screens, adSettings.mode, adSettings.videoSeconds);
  ads.SetPlugin(adPlugin);
  // Taking the receiver (created at a first start, kept from the game before a restart) restarts
  // the interstitial gate from now.
  ExternalMessage::ListenTo(platform::Engine::Current().GetScene(), queue, &ads);
}

// Gives the navigation controller its services before its own OnStart runs, and only then lets
// pointer actions reach it. With no controller nothing is bound, which is why the destructor tests
// the receiver first.
void Main::InitNavigation() {
  QuenbyNavigationController* nav = navigation.Get();
  if (nav == nullptr) return;
  nav->SetSoundPlayer(soundPlayer);
  nav->SetAdsManager(AdsManager::Instance());
  // Asked afresh at each call, so a second world that opens during play is seen without another
  // notification.
  nav->SetSecondWorldOpenSource([] { return _worlds[1] != nullptr && _worlds[1]->IsActive(); });
  nav->OnStart();
  if (InputManager* input = InputManager::Inst()) {
    tapReceiver = std::make_unique<NavigationTapReceiver>(*nav);
    input->BindReceiver(InputManager::LeftMouseDown, tapReceiver.get());
    input->BindReceiver(InputManager::LeftMouseUp, tapReceiver.get());
    // Remembers the manager that was actually bound, so the destructor unbinds from that one and
    // not from whichever is current by then.
    boundInput = platform::ComponentRef<InputManager>(input);
  }
}

// Makes the worlds in enum order, so that the index, the type and the place in the table agree.
// The publisher is made first because both worlds are given a raw pointer to it.
void Main::InitWorlds() {
  worldDataContext = MakeWorldDataPublisher(gameDataContext);
  for (int i = 0; i < 2; ++i) {
    auto type = static_cast<WorldType>(i);
    // Falls back to the empty view stack, so a world can push its panels without testing for one.
    ownedWorlds[static_cast<std::size_t>(i)] = std::make_unique<World>(
        type, *worldManager, worldDataContext.get(), viewStack ? *viewStack : static_cast<IViewStack&>(noViews),
        *cameraSizeController, &coreGameSystem);
    _worlds[static_cast<std::size_t>(i)] = ownedWorlds[static_cast<std::size_t>(i)].get();
    coreGameSystem.Add(_worlds[static_cast<std::size_t>(i)]);
  }
  // The context learns the displayed world only after both worlds are in the table.
  gameDataContext.SetWorld(World::ActiveWorld());
}

// Fills the controller slots of both worlds and links them. Several constructors take a controller
// made a few lines earlier, so moving a block can hand a null pointer to the next one. The coin,
// sound and booster objects are passed by reference and belong to Main.
void Main::InitControllers() {
  // One faster-crates booster for the game, run after both worlds.
  fasterCratesController = std::make_unique<FasterCratesController>(&gameDataContext, *dataProvider);
  // Per world, in the order their construction depends on each other.
  for (World* world : _worlds) {
    world->MergeHighlightController.Set(std::make_shared<MergeHighlighterController>(*world));
    world->CrateSpawnController.Set(std::make_shared<CrateSpawnController>(*world, &gameDataContext));
    world->CrateSpawnController->SetSoundPlayer(soundPlayer);
    // The booster is shared by both worlds, hence its creation before the loop.
    world->CrateSpawnController->SetFasterCratesBooster(*fasterCratesController);
    auto production = std::make_shared<SoftCurrencyGenerationController>(*world, &gameDataContext, stackableService.get());
    production->SetCoinEffectPlayer(coinEffects);
    world->SoftCurrGenController.Set(production);
    world->GameController.Set(std::make_shared<GameController>(*world, gameDataContext));
    auto special = std::make_shared<SpecialBuildingController>(*world->CrateSpawnController.Get(), *dataProvider);
    // The handler holds a raw pointer; the slot set just below keeps the controller alive. A merge
    // result without a building component is ignored, since it has no id to spawn from.
    world->GameController->BuildingMergeEndEvent.Add([s = special.get()](GameEntity& merged) {
      if (merged.hasBuilding()) s->TrySpawn(merged.building().id);
    });
    world->SpecialBuildingController.Set(special);
    auto combo = std::make_shared<MergeComboController>(soundPlayer);
    // This event hands over the two entities being merged, while the one above hands over the
    // result. The combo counter is therefore told about the pair, and the special building about
    // what came of it.
    world->GameController->BuildingMergeEvent.Add(
        [c = combo.get()](GameEntity& dragged, GameEntity& collided) { c->OnMerge(dragged, collided); });
    world->MergeComboController.Set(combo);
    world->CrateOpenerController.Set(std::make_shared<CrateOpenerController>(*world, &gameDataContext));
    world->CrateOpenerController->SetSoundPlayer(soundPlayer);
    // Takes the table of both worlds, which InitWorlds has already filled, together with the type
    // of the world it serves.
    world->BackgroundSpawnController.Set(std::make_shared<BackgroundSpawnController>(
        _worlds, world->Type, world->CrateSpawnController.Get(), &gameDataContext, stackableService.get()));
    world->GiftBoxReplenishController.Set(
        std::make_shared<GiftBoxReplenishController>(&gameDataContext, *dataProvider, world->Type));
    world->DraggingController.Set(std::make_shared<DraggingController>(*world));
    // A finished drag reaches the merge logic through this link, so the game controller has to
    // exist before it.
    world->DraggingController->AddDragHandler(world->GameController.Get());
    world->GoldPerMinuteController.Set(
        std::make_shared<GoldPerMinuteController>(*worldManager, &gameDataContext, *world, stackableService.get()));
    auto party = std::make_shared<PartyHouseController>(*world);
    // Only the second world's income is tied to its party house; the first world has a party
    // controller too, but its production is not told of it.
    if (world->Type == WorldType::Second) production->SetPartyRefresher(*party);
    world->PartyHouseController.Set(party);
    // Last in the loop, because it works on the slots filled above.
    world->RegisterControllers();
  }
  coreGameSystem.Add(fasterCratesController.get());
  // The tutorial runs on the world displayed at start-up, after the worlds and their boosters.
  World& active = *_worlds[static_cast<std::size_t>(World::ActiveWorld())];
  tutorialStage = std::make_unique<TutorialSceneStage>(navigation ? &navigation->Object() : nullptr);
  tutorialScreens = std::make_unique<TutorialGameScreens>(navigation.Get(), gameDataContext);
  tutorialScriptLibrary = std::make_unique<TutorialScriptLibrary>(*active.CrateSpawnController.Get(),
                                                                  *active.GridController.Get(), *dataProvider, *tutorialStage);
  tutorialScriptLibrary->SetGame(*tutorialScreens);
  // Both worlds get the gates although the tutorial is built on one, so dragging and popups in the
  // other world also follow the tutorial.
  for (World* world : _worlds) {
    world->DraggingController->SetDragGate(tutorialScriptLibrary->DragGate());
    world->BackgroundSpawnController->SetPopupGate(tutorialScriptLibrary->PopupGate());
  }
  coreGameSystem.Add(tutorialScriptLibrary.get());
  worldChangeController = std::make_unique<WorldChangeController>(gameDataContext, *cameraSizeController);
  shakeController = std::make_unique<ShakeController>(*worldManager);
  coreGameSystem.Add(shakeController.get());
}

// Links the shop and the worlds' production in both directions: closing the shop notifies both
// worlds, and production sends its new buildings to the shop. These handlers hold raw pointers, so
// neither side may call the other once one of them is destroyed. Without a navigation controller
// there is no shop and the links stay unset.
void Main::InitShop() {
  if (!navigation) return;
  shopPanelController = std::make_unique<ShopPanelController>(gameDataContext, *dataProvider, _worlds, *navigation.Get(),
                                                              soundPlayer, AdsManager::Instance());
  for (World* world : _worlds) {
    SoftCurrencyGenerationController* production = world->SoftCurrGenController.Get();
    shopPanelController->ShopCloseHandler.Add([production] { production->OnShopClosed(); });
    production->SetShopTab(*shopPanelController);
    production->UpdateNewShopBuildingsBanners.Add(
        [shop = shopPanelController.get()](std::vector<BuildingVO> fresh, WorldType type) {
          shop->UpdateNewShopBuildings(fresh, type);
        });
    world->BackgroundSpawnController->SetRewardedBuildingGrant(*shopPanelController);
  }
}

// Makes the panels, then copies the saved record into the binding context so that the interface
// starts with real values. Only the panel part needs a navigation controller; the values are
// published either way.
void Main::InitUI() {
  if (navigation) {
    panels = std::make_unique<GamePanels>(GamePanels::Services{*navigation.Get(), gameDataContext, soundPlayer,
                                                               *dataProvider, _worlds, *worldManager,
                                                               cameraSizeController.get()});
    infoNotices = std::make_unique<InfoPanelNotices>(panels->Info());
    // Lets the worlds show their messages through the info panel; without panels they are given no
    // notices object.
    for (World* world : _worlds) {
      if (world != nullptr) world->SetInfoNotices(*infoNotices);
    }
    // The settings panel's data deletion: confirmed through the warning panel, then the game
    // restarts as a new player's (the one place the saved data can be deleted).
    dataDeletion = std::make_unique<DataDeletionController>(
        panels->Warning(), [] { GameRestart::DeleteDataAndRestart(platform::Engine::Current()); });
    panels->Bind(SettingsPanelController::ViewId, DataDeletionController::ButtonPath,
                 [d = dataDeletion.get()] { d->Ask(); });
  }
  const PlayerData& record = dataProvider->GetPlayerData();
  gameDataContext.UpdateShopBuildingList(BuildingType::Residential);
  for (WorldType w : {WorldType::First, WorldType::Second}) gameDataContext.SetCurrPlayerExperience(record.GetExperience(w), w);
  for (WorldType w : {WorldType::First, WorldType::Second}) gameDataContext.SetCurrPlayerSoftCurrency(record.GetPlayerCurrency(w), w);
  // The badges take their value from the first world's prestige count alone.
  gameDataContext.UpdatePrestigeBadges(record.WorldData(WorldType::First).PrestigeState());
  gameDataContext.SetCurrPlayerHardCurrency(record.PlayerHardCurrency());
  gameDataContext.UpdateMysteryBoxData();
  gameDataContext.SetLocalNotificationsEnabled(record.LocalNotifications());
  // Reads as false for a new player, so double gold is offered in the first world only once the
  // shop step is done.
  const bool shopStepDone = persistency->GetBool(std::string(PersistedKeys::SHOP_STEP_DONE), false);
  gameDataContext.UpdateDoubleGoldProductionActive(shopStepDone, WorldType::First);
  // Needs level 2 or more in the second world: level 1 gives false, level 2 gives true.
  gameDataContext.UpdateCrateTimerRewardedActive(dataProvider->GetRealPlayerLevel(WorldType::Second) > 1);
  // Reaching the maximum level in either world is enough. Nothing is written otherwise, so the
  // button keeps the context's own default.
  if (dataProvider->GetRealPlayerLevel(WorldType::First) >= kPrestigeMaxLevel ||
      dataProvider->GetRealPlayerLevel(WorldType::Second) >= kPrestigeMaxLevel) {
    gameDataContext.SetValue("ui.button.world.prestige", DataValue(true));
  }
}

// The saved sound and music choices go into the context before the music player is created, so it
// starts with the player's setting and not a default.
void Main::InitAudio() {
  const PlayerData& record = dataProvider->GetPlayerData();
  gameDataContext.SetSFXEnabled(record.AudioEnabled());
  gameDataContext.SetBGEnabled(record.MusicEnabled());
  // The sound events load now rather than at the first sound, and the music starts with the city.
  AudioController& audio = AudioController::Inst();
  platform::Scene& scene = platform::Engine::Current().GetScene();
  // The player gets a function for the active world instead of a fixed one, so it can ask again
  // after a change of world.
  scene.CreateObject(MusicPlayer::ObjectName)
      .AddComponent<MusicPlayer>()
      .Init(audio, GameDataContext::SharedInstance(), [] { return World::ActiveWorld(); });
}

void Main::InitEvents() {}

// Runs after the controllers exist, because the panels need the booster and the crate openers need
// the mystery box panel. Without a navigation controller the openers keep no panel.
void Main::InitRewardPanels() {
  if (!navigation) return;
  rewardPanels = std::make_unique<RewardPanels>(*navigation.Get(), AdsManager::Instance(), gameDataContext, *dataProvider,
                                                *stackableService, *fasterCratesController, _worlds, soundPlayer);
  for (World* world : _worlds) world->CrateOpenerController->SetMysteryBoxPanel(rewardPanels->MysteryBox());
  // The first report of the first world's gold rate converts a legacy diamond balance.
  World& active = *_worlds[static_cast<std::size_t>(World::ActiveWorld())];
  active.GoldPerMinuteController->CurrencyPerMinuteChangeHandler.Add(
      [panels = rewardPanels.get()](double rate) { panels->Diamond().Ready(rate); }, rewardPanels.get());
}

// Rebuilds the entities of both worlds from the saved record. Entries that are null, belong to the
// other world or cannot be restored are skipped, and the rest of the list still loads.
void Main::LoadCity() {
  PlayerData& record = dataProvider->GetPlayerData();
  for (World* world : _worlds) {
    const auto& entry = record.WorldData(world->Type);
    if (!entry.Buildings()) continue;
    // A copy: placing entities writes grid positions back into the record.
    const PlayerBuildingList saved = *entry.Buildings();
    for (const auto& b : saved) {
      if (!b || b->WorldType() != world->Type) continue;
      GameEntity* entity = worldManager->RestorePlayerBuilding(*b, *world->GridController.Get());
      if (entity == nullptr) continue;
      if (b->IsCrate()) {
        int crates = dataProvider->GetSingleData<int>(PersistedKeys::CRATE_COUNT, 0);
        // Adds one for each restored crate. A missing count reads as 0, so three crates then leave
        // 3.
        dataProvider->OverrideData<int>(PersistedKeys::CRATE_COUNT, crates + 1);
      } else if (entity->hasBuilding()) {
        // Marks the building as unlocked in its own world, so that whatever stands in the city
        // also counts as discovered.
        dataProvider->AddUnlockedBuilding(entity->building().id, world->Type);
        if (world->Type == WorldType::Second && !b->IsMysteryBox() && entity->hasPartyHouse()) {
          // Written to the entity here because the party controllers are initialised from these
          // flags right after the city is loaded.
          entity->partyHouse().HavingFun = b->HavingFun();
        }
        // The freeze times come back too, so a frozen house stays frozen across a restart and the
        // next city save keeps its times instead of writing zeros over them.
        if (!b->IsMysteryBox() && entity->hasFrozenHouse()) {
          FrozenHouseComponent& freeze = entity->frozenHouse();
          freeze.CoolDownTime = b->FreezeCooldown();
          freeze.BeginTime = b->FreezeBegin();
          freeze.EndTime = b->FreezeEnd();
        }
      }
      // A building whose catalogue entry is gone keeps its stored mark.
      if (const BuildingVO* vo = dataProvider->GetBuildingById(b->BuildingId())) b->SetIsMaxLevel(IsLastLevelOfFamily(*vo));
    }
  }
}

// ---- frame ---------------------------------------------------------------------------------

void Main::Update() {
  // Frames can pass before the services have called back, and the objects used below do not exist
  // until then.
  if (!_isStarted) return;
  platform::Engine& engine = platform::Engine::Current();
  fps.Update(engine.clock.DeltaTime());
  coreGameSystem.Execute();
  // Follows the systems, so a deferred write can include what they changed in this frame.
  dataProvider->Update();
  if (engine.input.GetKeyDown(platform::Key::Escape) || engine.input.GetKeyDown(platform::Key::Back)) {
    // One press does one thing: a closable top view closes, one that refuses keeps the key, and
    // with none shown the exit prompt asks before the game quits.
    if (navigation) {
      navigation->OnBackKey();
    } else {
      engine.RequestQuit();
    }
  }
}

// Does nothing before the services are there, so a quit during loading is harmless. The record
// goes to the store first and the flush comes last, since only values already handed over can be
// flushed.
void Main::SaveAll() {
  if (!dataProvider) return;
  dataProvider->PersistPlayerData();
  // Before the flush, which is what keeps a value across a kill.
  if (fasterCratesController) fasterCratesController->SaveRemainingTime();
  persistency->PersistData();
}

// Acts on losing focus only. The booster's remaining time is not stored here; that happens in
// SaveAll, on pause and quit.
void Main::OnApplicationFocus(bool focused) {
  if (focused || !dataProvider) return;
  dataProvider->PersistPlayerData();
  persistency->PersistData();
}

void Main::OnApplicationPause(bool paused) {
  if (!_isStarted) return;
  for (World* world : _worlds) {
    // Told about both pausing and resuming, and before the save, so changes made on a pause are
    // part of what is written.
    if (world->GiftBoxReplenishController) world->GiftBoxReplenishController->OnApplicationPause(paused);
  }
  if (!paused) return;
  SaveAll();
}

// Takes the pause path, so the gift boxes are notified before the save here as well.
void Main::OnApplicationQuit() { OnApplicationPause(true); }
