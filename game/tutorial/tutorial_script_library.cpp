/*
 * Runs the tutorial as a loop around stored flags. Initialize and Execute call TriggerTutorial,
 * which picks a phase and builds a controller for it; Execute then updates that controller, and
 * its completion events reach OnTutorialComplete, which stores the progress and may start the next
 * phase. Initialize has to run first, since it adds the completion listener and loads the scripted
 * crate positions. The store pointer, the controller context and the crate pause are class-wide,
 * so constructing a library resets them for everyone.
 */
#include "game/tutorial/tutorial_script_library.h"

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/data/tutorial_crates.h"
#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/tutorial/tutorial_phase.h"
#include "game/worlds/base_grid_controller.h"
#include "platform/app/engine.h"

namespace {
constexpr DovraIntVector2 kOneByOne{1, 1};
}

TutorialScriptLibrary::TutorialScriptLibrary(CrateSpawnController& crates, BaseGridController& grid,
                                             DataProvider& provider, ITutorialStage& st)
    : crateSpawnController(crates), gridController(grid), dataProvider(provider), stage(st) {
  database = dataProvider.Database().get();
  // One library per run of the game: the class-wide state of an earlier run goes.
  TutorialController::Context().Clear();
  CrateSpawnController::Pause = false;
  crateListener = CrateOpenerController::OnTutorialCrateOpen.Add(
      [this] { TutorialCrateOpenerControllerOnTutorialOnTutorialCrateOpen(); }, this);
}

TutorialScriptLibrary::~TutorialScriptLibrary() {
  // The listeners go first, so nothing raised while the controllers are destroyed can call into a
  // library that is being torn down.
  CrateOpenerController::OnTutorialCrateOpen.RemoveOwner(this);
  TutorialController::OnComplete.RemoveOwner(this);
  tutorialController.reset();
  retired.clear();
  // A later library may have pointed the shared store elsewhere, and its gates must keep working
  // after this one goes.
  if (database == dataProvider.Database().get()) database = nullptr;
}

std::vector<TutorialData>& TutorialScriptLibrary::Document() {
  auto* root = dataProvider.TryGetSingleData<TutorialDataRoot>(DataPaths::TUTORIAL);
  // The result is a reference, so a missing document is answered with an empty member list that
  // lives as long as the library.
  return root ? root->tutorialData : emptyDocument;
}

bool TutorialScriptLibrary::Flag(std::string_view key) const {
  return database != nullptr && database->GetBool(std::string(key), false);
}

void TutorialScriptLibrary::SetFlag(std::string_view key) {
  if (database) database->SetBool(std::string(key), true, false);
}

void TutorialScriptLibrary::ClearTempLocks() {
  for (Cell* cell : gridController.GetUnlockedCells()) cell->isTempLocked = false;
}

void TutorialScriptLibrary::Initialize() {
  // Added before the first trigger, so a completion raised while the first controller starts is
  // heard.
  completeListener = TutorialController::OnComplete.Add([this](const std::string& t) { OnTutorialComplete(t); }, this);
  // A player who left during the crate phase plays it again from its first step.
  CheckTutorialCompletion();
  // Both flags are read after the reset above. An unfinished crate phase therefore has tapUICrate
  // false as well, and cannot take the early return below.
  const bool stepfff = Flag(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE);
  const bool tapUICrate = Flag(PersistedKeys::TAP_CRATE_STEP_DONE);
  if (!stepfff || !tapUICrate) TriggerTutorial();
  if (tapUICrate) return;
  // Only a player still in the crate phase gets scripted crates: a later one has a saved city.
  if (!stepfff) {
    if (const auto* crates = dataProvider.TryGetSingleData<TutorialCrates>(DataPaths::TUTORIAL_CRATES)) {
      tutorialPositions = crates->positions;
    }
  }
  ClearTempLocks();
}

void TutorialScriptLibrary::Execute() {
  // This comes before the update: a controller retired during its own Update must stay alive until
  // that call has returned.
  retired.clear();
  if (tutorialController) {
    tutorialController->Update(platform::Engine::Current().clock.DeltaTime());
    return;
  }
  // Reached when no controller exists, for example after the timer phase has ended or when a saved
  // game starts beyond it.
  if (Flag(PersistedKeys::SHOP_STEP_DONE)) return;
  // HasFreeSpawnPoint draws nothing from the seeded source, so this check may run every frame.
  if (dataProvider.CanPurchaseAnyBuilding() && crateSpawnController.HasFreeSpawnPoint(kOneByOne) &&
      !screens->IsShowingPanel()) {
    // Timed crates stop here so they cannot fill the free spot just found; completing the shop
    // step lets them resume.
    CrateSpawnController::Pause = true;
    TriggerTutorial();
  }
}

void TutorialScriptLibrary::RetireController() {
  if (!tutorialController) return;
  tutorialController->Disable();
  // Moved instead of reset, because this can run inside the controller's own completion event. The
  // move also leaves tutorialController null, which Execute tests.
  retired.push_back(std::move(tutorialController));
}

void TutorialScriptLibrary::TriggerTutorial() {
  if (!database) return;
  const TutorialFlags flags = TutorialFlags::Read(*database);
  if (flags.AllDone()) return;
  const std::string_view trigger = TutorialPhase::Choose(flags, screens->HasDiscover());
  if (trigger.empty()) return;
  // The phase ending stops listening before the next phase's trigger is heard.
  RetireController();
  // The trigger is in the context before the controller is built and enabled, so the controller
  // starts with its phase already present.
  TutorialController::Context().AddTrigger(trigger);
  tutorialController = std::make_unique<TutorialController>(Document(), stage, database);
  tutorialController->SetEnabled(true);
}

void TutorialScriptLibrary::OnTutorialComplete(const std::string& tutorial) {
  if (tutorial == "Welcome_completed" && !Flag(PersistedKeys::WELCOME_STEP_DONE)) {
    // The welcome flag is not stored here but together with the first phase's flag, since leaving
    // before then replays the whole phase.
    TutorialCrateOpenerControllerOnTutorialOnTutorialCrateOpen();
  } else if (tutorial == "OpenSecondCrate_completed" && !Flag(PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE)) {
    SetFlag(PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE);
  } else if (tutorial == "Stepfff_completed" && !Flag(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE)) {
    // The flag must be set before PersistPlayerData, whose save gate depends on it, and before
    // TriggerTutorial, which would otherwise read it as false and choose the crate phase again.
    SetFlag(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE);
    SetFlag(PersistedKeys::WELCOME_STEP_DONE);
    // The save gate is open now: the city of the phase and the experience it earned are kept together.
    dataProvider.PersistPlayerData();
    ClearTempLocks();
    TutorialController::Context().RemoveTrigger(TutorialPhase::Crate);
    TriggerTutorial();
  } else if (tutorial == "TapUICrate_completed") {
    TutorialController::Context().RemoveTrigger(TutorialPhase::CrateTimer);
    SetFlag(PersistedKeys::TAP_CRATE_STEP_DONE);
    // No phase is started here: with the controller gone, Execute begins watching for the shop
    // phase's conditions.
    RetireController();
  } else if (tutorial == "Shop_completed") {
    TutorialController::Context().RemoveTrigger(TutorialPhase::Shop);
    SetFlag(PersistedKeys::SHOP_STEP_DONE);
    screens->RestartCoolDown();
    screens->EnableDoubleGoldProduction();
    CrateSpawnController::Pause = false;
  }
  if (database) database->PersistData();
}

void TutorialScriptLibrary::TutorialCrateOpenerControllerOnTutorialOnTutorialCrateOpen() {
  // With two positions, the first call drops a crate at the first, and the second drops one at the
  // other and then stops listening. With none, the first call only stops listening.
  if (!tutorialPositions.empty()) {
    const DovraIntVector2 at = tutorialPositions.front();
    tutorialPositions.erase(tutorialPositions.begin());
    crateSpawnController.SpawnTutorialCrateAt(at);
  }
  if (tutorialPositions.empty()) CrateOpenerController::OnTutorialCrateOpen.RemoveOwner(this);
}

bool TutorialScriptLibrary::CanGameDrag() {
  return database != nullptr && database->GetBool(std::string(PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE), false);
}

bool TutorialScriptLibrary::CanShowPopup() {
  // Both flags are required, so popups stay blocked through the shop phase even after the
  // crate-timer phase is done.
  return database != nullptr && database->GetBool(std::string(PersistedKeys::TAP_CRATE_STEP_DONE), false) &&
         database->GetBool(std::string(PersistedKeys::SHOP_STEP_DONE), false);
}

bool TutorialScriptLibrary::IsTutorialStepComplete(std::string_view tutorial) {
  return database != nullptr && database->GetBool(std::string(tutorial), false);
}

void TutorialScriptLibrary::CheckTutorialCompletion() {
  // Once the first phase is done nothing is reset, so progress in the later phases survives a
  // restart.
  if (!database || database->GetBool(std::string(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE), false)) return;
  for (std::string_view key : {PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE, PersistedKeys::WELCOME_STEP_DONE,
                               PersistedKeys::TAP_CRATE_STEP_DONE}) {
    database->SetBool(std::string(key), false, false);
  }
}
