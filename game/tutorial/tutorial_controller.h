#pragma once
// TutorialController: runs the steps of one tutorial phase, one at a time, against the class-wide
// TutorialContext. A step can start once it is not completed and all its conditions are active
// triggers; the first such step in document order starts (at most one per call), either when a
// trigger is added while no step runs or on the next Update. A finished step adds "after_" + id;
// it is completed at once, or when its `completeWhen` trigger is added later. Completing adds
// id + "_completed", notifies OnComplete with the bare id and commits the persistency service.
//
// OnComplete hears every trigger added while a controller listens (phase triggers, "after_…",
// "…_completed") and every completed step id: the script library turns those into progress.
//
// The steps are the cached records of the tutorial document: their `isCompleted` marks stay for
// the rest of the process.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/multicast_event.h"
#include "game/data/tutorial_data.h"
#include "game/tutorial/i_tutorial_stage.h"
#include "game/tutorial/tutorial_context.h"
#include "game/tutorial/tutorial_step_routine.h"

class IPersistencyService;

class TutorialController {
 public:
  static TutorialContext& Context();
  static inline MulticastEvent<const std::string&> OnComplete;

  // Completed records add their "…_completed" and "after_…" triggers; the others are the steps to
  // run. The records, the stage and the store (null: nothing is committed) must outlive the controller.
  TutorialController(std::vector<TutorialData>& records, ITutorialStage& stage, IPersistencyService* database);
  ~TutorialController();
  TutorialController(const TutorialController&) = delete;
  TutorialController& operator=(const TutorialController&) = delete;

  bool isEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled);
  void Enable();
  void Disable();

  bool CanStart(const TutorialData& tutorial) const;
  void CheckAwaitingTutorials();
  void Update(float deltaTime);
  void OnTriggerAdd(const std::string& triggerName);
  void CompleteTutorial(TutorialData& tutorial);
  void TutorialFinishControl(const std::string& triggerName);

  bool IsRunning() const { return isRunning; }
  bool ShouldDisableInput() const { return shouldDisableInput; }
  const TutorialData* ActiveTutorial() const { return activeTutorial; }
  const TutorialStepRoutine* ActiveRoutine() const { return routine.get(); }
  const std::vector<TutorialData*>& Remaining() const { return tutorials; }
  const std::map<std::string, TutorialData*>& Awaiting() const { return awaitingTutorials; }

 private:
  void OnStepFinished(TutorialData& step);

  ITutorialStage& stage;
  IPersistencyService* database;
  bool _isEnabled = false;
  MulticastEvent<const std::string&>::ListenerId triggerListener = 0;
  std::vector<TutorialData*> tutorials;
  TutorialData* activeTutorial = nullptr;
  std::unique_ptr<TutorialStepRoutine> routine;
  // A finished routine waits here until the call that finished it has returned.
  std::unique_ptr<TutorialStepRoutine> finishedRoutine;
  std::map<std::string, TutorialData*> awaitingTutorials;
  bool isRunning = false;
  bool shouldDisableInput = false;
};
