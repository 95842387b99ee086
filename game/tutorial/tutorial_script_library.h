#pragma once
// TutorialScriptLibrary: the game's side of the tutorial, one game system (initialised once, run
// every frame after the worlds). It picks the phase from the five persisted flags, runs one
// TutorialController over the cached tutorial document, drops the scripted crates, and turns step
// completions into persisted progress:
//   "Welcome" done         the first scripted crate drops (each later crate opening drops the next)
//   "OpenSecondCrate" done "OpenSecondCrate" is set: buildings may be dragged from now on
//   "Stepfff" done         "Stepfff" and "Welcome" are set, temporary cell locks go, the crate-timer
//                          phase starts (saving is allowed from now on)
//   "TapUICrate" done      "TapUICrate" is set (crates drop on their timer) and the phase ends
//   "Shop" done            "Shop" is set, the world-switch cool-down restarts, double production
//                          is offered and crate drops resume
// Every notification ends with a commit of the persistency service.
//
// The shop phase starts from the frame step, once the player can afford a building, a crate fits
// on the grid and no panel is shown; it pauses every world's timed crates until it is done.
//
// Scripted crates are loaded only while "Stepfff" is false, so a player who comes back in a later
// phase gets the saved city and no scripted crates over it; a crate is never dropped onto a cell
// that holds something.
//
// A controller that is replaced or dropped stops listening at once and is destroyed on the next
// frame, never inside the call that retired it.

#include <memory>
#include <vector>

#include "game/data/tutorial_data.h"
#include "game/economy/i_popup_gate.h"
#include "game/gameplay/i_drag_gate.h"
#include "game/grid/dovra_int_vector2.h"
#include "game/tutorial/i_tutorial_game.h"
#include "game/tutorial/i_tutorial_stage.h"
#include "game/tutorial/tutorial_controller.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class BaseGridController;
class CrateSpawnController;
class DataProvider;
class IPersistencyService;

class TutorialScriptLibrary : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  // Everything given must outlive the library. The document is the data provider's cached one.
  TutorialScriptLibrary(CrateSpawnController& crateSpawnController, BaseGridController& gridController,
                        DataProvider& dataProvider, ITutorialStage& stage);
  ~TutorialScriptLibrary() override;
  TutorialScriptLibrary(const TutorialScriptLibrary&) = delete;
  TutorialScriptLibrary& operator=(const TutorialScriptLibrary&) = delete;

  // The screens around the tutorial; nothing shown until given. It must outlive the library.
  void SetGame(ITutorialGame& game) { screens = &game; }

  void Initialize() override;
  void Execute() override;
  void TriggerTutorial();
  void OnTutorialComplete(const std::string& tutorial);
  void TutorialCrateOpenerControllerOnTutorialOnTutorialCrateOpen();

  // Class-wide gates over the persisted flags of the store given to the last library made.
  static bool CanGameDrag();
  static bool CanShowPopup();
  static bool IsTutorialStepComplete(std::string_view tutorial);
  // While "Stepfff" is not set, the steps of the crate phase and "TapUICrate" are marked not done
  // (the crate phase is played again from its start).
  static void CheckTutorialCompletion();

  // The gates as the game's seams take them.
  const IDragGate& DragGate() const { return dragGate; }
  const IPopupGate& PopupGate() const { return popupGate; }

  TutorialController* Controller() const { return tutorialController.get(); }
  const std::vector<DovraIntVector2>& TutorialPositions() const { return tutorialPositions; }

 private:
  struct LibraryDragGate final : IDragGate {
    bool CanDrag() const override { return TutorialScriptLibrary::CanGameDrag(); }
  };
  struct LibraryPopupGate final : IPopupGate {
    bool CanShowPopup() const override { return TutorialScriptLibrary::CanShowPopup(); }
  };

  void SetFlag(std::string_view key);
  bool Flag(std::string_view key) const;
  void RetireController();
  void ClearTempLocks();
  std::vector<TutorialData>& Document();

  CrateSpawnController& crateSpawnController;
  BaseGridController& gridController;
  DataProvider& dataProvider;
  ITutorialStage& stage;
  NoTutorialGame noScreens;
  ITutorialGame* screens = &noScreens;  // never null
  static inline IPersistencyService* database = nullptr;
  std::unique_ptr<TutorialController> tutorialController;
  std::vector<std::unique_ptr<TutorialController>> retired;
  std::vector<DovraIntVector2> tutorialPositions;
  std::vector<TutorialData> emptyDocument;
  MulticastEvent<const std::string&>::ListenerId completeListener = 0;
  MulticastEvent<>::ListenerId crateListener = 0;
  LibraryDragGate dragGate;
  LibraryPopupGate popupGate;
};
