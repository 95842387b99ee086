#pragma once
// Main: the game scene's root. Its creation runs the whole start-up — services, worlds, their
// controllers, the binding context's first values, the saved city — and its frame runs the game's
// ordered system list, the deferred player-data write and the back key. Losing focus, being
// paused or quitting saves the player's data.
//
// Main's creation order is the highest of the scene, so every view and controller of the scene
// has registered itself before the start-up looks for them; its update order is the lowest, so the
// game's frame logic runs before the input manager and the views.

#include <array>
#include <memory>

#include "framework/persistence/i_persistency_service.h"
#include "game/ads/ad_settings.h"
#include "game/audio/audio_sound_player.h"
#include "game/bootstrap/floating_coin_effect_player.h"
#include "game/bootstrap/tutorial_game_screens.h"
#include "game/entities/entity_builder.h"
#include "game/tutorial/tutorial_scene_stage.h"
#include "game/tutorial/tutorial_script_library.h"
#include "game/data/stackable_service.h"
#include "game/entities/game_pool.h"
#include "game/panels/data_deletion_controller.h"
#include "game/panels/game_panels.h"
#include "game/panels/info_panel_notices.h"
#include "game/ui/game_data_context.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/null_view_stack.h"
#include "game/worlds/shake_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/ecs/systems.h"
#include "platform/scene/component.h"

class DataProvider;
class FasterCratesController;
class ShopPanelController;
class IActionReceiver;
class InputManager;
class IViewStack;
class LocalAdPlugin;
class RewardPanels;
class WorldChangeController;
class IWorldDataContext;


// Smoothed frames per second, for the debug overlay.
class FramePerSecond {
 public:
  void Update(float frameTime);
  static float fps;

 private:
  float smoothed_ = 0.0f;
};

class Main : public platform::Component {
 public:
  static constexpr int kCreationOrder = 1000;
  static constexpr int kUpdateOrder = -1000;

  explicit Main(AdSettings ads = {});
  ~Main() override;

  int CreationOrder() const override { return kCreationOrder; }
  int UpdateOrder() const override { return kUpdateOrder; }

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  // Every way of quitting (the back key, closing the window, a termination signal) saves as a pause does.
  void OnApplicationQuit() override;

  // The two worlds, by WorldType; empty before the start-up has made them.
  static const std::array<World*, 2>& Worlds() { return _worlds; }
  static WGridController* GetGridController(WorldType type);

  bool IsStarted() const { return _isStarted; }
  WorldManager* GetWorldManager() const { return worldManager.get(); }
  DataProvider* GetDataProvider() const { return dataProvider.get(); }
  // The scene's view stack; null when the scene has none (then no panel opens).
  QuenbyNavigationController* GetNavigationController() const { return navigation.Get(); }
  TutorialScriptLibrary* GetTutorial() const { return tutorialScriptLibrary.get(); }
  TutorialSceneStage* GetTutorialStage() const { return tutorialStage.get(); }
  // The shop; null when the scene has no view stack.
  ShopPanelController* GetShopPanelController() const { return shopPanelController.get(); }
  FasterCratesController* GetFasterCratesController() const { return fasterCratesController.get(); }
  // The reward and booster panels; null when the scene has no view stack.
  RewardPanels* GetRewardPanels() const { return rewardPanels.get(); }

  // The general-purpose panels; null when the scene has no navigation controller.
  GamePanels* GetPanels() const { return panels.get(); }
  // The run's advert stand-in (the driver sets its next answer).
  LocalAdPlugin* GetAdPlugin() const { return adPlugin.get(); }
  const AdSettings& GetAdSettings() const { return adSettings; }

  // Saves as a pause does (the record, then a flush of every persisted value).
  void SaveAll();

 private:
  void CreateDataContext();
  void OnStart();
  void InitWorlds();
  void InitControllers();
  void InitUI();
  void InitShop();
  void InitAudio();
  void InitEvents();
  void InitRewardPanels();
  void InitAds();
  void InitNavigation();
  void LoadCity();

  AdSettings adSettings;
  std::shared_ptr<LocalAdPlugin> adPlugin;
  std::unique_ptr<IActionReceiver> tapReceiver;
  std::unique_ptr<WorldChangeController> worldChangeController;
  platform::ComponentRef<InputManager> boundInput;

  std::shared_ptr<DataProvider> dataProvider;
  std::shared_ptr<IPersistencyService> persistency;
  std::shared_ptr<StackableService> stackableService;
  GameDataContext& gameDataContext;
  std::unique_ptr<IWorldDataContext> worldDataContext;
  platform::ComponentRef<QuenbyNavigationController> navigation;
  std::unique_ptr<IViewStack> viewStack;
  std::unique_ptr<GamePool> pool;
  std::unique_ptr<EntityBuilder> entityBuilder;
  std::unique_ptr<WorldManager> worldManager;
  std::unique_ptr<CameraSizeController> cameraSizeController;
  std::unique_ptr<ShakeController> shakeController;
  std::unique_ptr<FasterCratesController> fasterCratesController;
  // The services the controllers use; declared before the worlds, which outlive none of them.
  // Without a navigation controller in the scene the worlds push their panels into nothing.
  NullViewStack noViews;
  AudioSoundPlayer soundPlayer;
  FloatingCoinEffectPlayer coinEffects;
  std::array<std::unique_ptr<World>, 2> ownedWorlds;
  // After the worlds: it holds their crate spawner and grid.
  std::unique_ptr<TutorialSceneStage> tutorialStage;
  std::unique_ptr<TutorialGameScreens> tutorialScreens;
  std::unique_ptr<TutorialScriptLibrary> tutorialScriptLibrary;
  // After the worlds: its views and handlers reach into them.
  std::unique_ptr<ShopPanelController> shopPanelController;
  // After the worlds, so the panels go first; null without a navigation controller.
  std::unique_ptr<RewardPanels> rewardPanels;
  std::unique_ptr<GamePanels> panels;
  // The worlds' and grids' messages, through the info panel's controller (with the panels).
  std::unique_ptr<InfoPanelNotices> infoNotices;
  std::unique_ptr<DataDeletionController> dataDeletion;
  FramePerSecond fps;
  platform::Systems coreGameSystem;
  bool _isStarted = false;

  static inline std::array<World*, 2> _worlds{};
};
