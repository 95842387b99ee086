/*
 * Moves each unfinished record from the waiting list into a step routine, and from there to
 * completion. A trigger added to the shared context, or the next Update, starts the first step
 * whose conditions hold; Update then advances it until its onFinished hook reaches OnStepFinished.
 * That either completes the record or parks it under its completeWhen trigger. Adding triggers
 * re-enters OnTriggerAdd while the controller listens, so state is settled before each AddTrigger.
 */
#include "game/tutorial/tutorial_controller.h"

#include <algorithm>

#include "framework/persistence/i_persistency_service.h"

TutorialContext& TutorialController::Context() {
  static TutorialContext context;
  return context;
}

TutorialController::TutorialController(std::vector<TutorialData>& records, ITutorialStage& st,
                                       IPersistencyService* db)
    : stage(st), database(db) {
  for (TutorialData& record : records) {
    if (record.isCompleted) {
      Context().AddTrigger(record.id + "_completed");
      Context().AddTrigger("after_" + record.id);
    } else {
      tutorials.push_back(&record);
    }
  }
}

TutorialController::~TutorialController() {
  Disable();
  routine.reset();
  finishedRoutine.reset();
}

void TutorialController::SetEnabled(bool enabled) {
  if (enabled == _isEnabled) return;
  if (enabled) {
    Enable();
  } else {
    Disable();
  }
}

void TutorialController::Enable() {
  _isEnabled = true;
  if (triggerListener == 0) {
    triggerListener = Context().OnTriggerAdd.Add([this](const std::string& name) { OnTriggerAdd(name); });
  }
}

void TutorialController::Disable() {
  _isEnabled = false;
  // Zero stands for no listener: a repeated Disable removes nothing, and a later Enable can
  // subscribe again.
  if (triggerListener != 0) Context().OnTriggerAdd.Remove(std::exchange(triggerListener, 0));
}

bool TutorialController::CanStart(const TutorialData& tutorial) const {
  if (tutorial.isCompleted) return false;
  return std::all_of(tutorial.conditions.begin(), tutorial.conditions.end(),
                     [](const std::string& c) { return Context().HasTrigger(c); });
}

void TutorialController::CheckAwaitingTutorials() {
  auto it = std::find_if(tutorials.begin(), tutorials.end(), [this](const TutorialData* t) { return CanStart(*t); });
  if (it == tutorials.end()) return;
  TutorialData* step = *it;
  tutorials.erase(it);
  // Set before the first Advance, so a trigger added while the step opens cannot start a second
  // one.
  activeTutorial = step;
  isRunning = true;
  TutorialStepRoutine::Hooks hooks;
  hooks.onFinished = [this](TutorialData& finished) { OnStepFinished(finished); };
  hooks.setShouldDisableInput = [this](bool value) { shouldDisableInput = value; };
  routine = std::make_unique<TutorialStepRoutine>(*step, stage, std::move(hooks));
  // Shown at once.
  routine->Advance();
}

void TutorialController::Update(float /*deltaTime*/) {
  finishedRoutine.reset();
  if (!_isEnabled) return;
  if (routine) {
    // Advance may finish the step, which moves the routine to finishedRoutine; the object stays
    // alive until the reset after the call.
    TutorialStepRoutine* running = routine.get();
    running->Advance();
    finishedRoutine.reset();
    return;
  }
  if (tutorials.empty()) {
    Disable();
    return;
  }
  CheckAwaitingTutorials();
}

void TutorialController::OnTriggerAdd(const std::string& triggerName) {
  OnComplete.Invoke(triggerName);
  if (!activeTutorial) CheckAwaitingTutorials();
  if (auto it = awaitingTutorials.find(triggerName); it != awaitingTutorials.end()) {
    TutorialData* waiting = it->second;
    // Erased before completing, because CompleteTutorial adds a trigger and so comes back into
    // this method.
    awaitingTutorials.erase(it);
    CompleteTutorial(*waiting);
  }
}

void TutorialController::CompleteTutorial(TutorialData& tutorial) {
  tutorial.isCompleted = true;
  Context().AddTrigger(tutorial.id + "_completed");
  OnComplete.Invoke(tutorial.id);
  if (database) database->PersistData();
}

void TutorialController::TutorialFinishControl(const std::string& triggerName) { OnComplete.Invoke(triggerName); }

void TutorialController::OnStepFinished(TutorialData& step) {
  isRunning = false;
  activeTutorial = nullptr;
  shouldDisableInput = false;
  // The routine is inside its own call: keep it alive until that returns.
  finishedRoutine = std::move(routine);
  // While the controller listens, this can start the next step inside this very call, which is why
  // the active step and the routine slot were emptied first.
  Context().AddTrigger("after_" + step.id);
  if (!step.completeWhen.empty()) {
    awaitingTutorials[step.completeWhen] = &step;
  } else {
    CompleteTutorial(step);
  }
}
