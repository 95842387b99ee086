#pragma once
// TutorialStepRoutine: the running presentation of one tutorial step. The first Advance shows the
// step (pauses the game if asked, shows a panel with the text, holes, hand, arrow and button,
// hides the named objects, connects the dismissal); every later Advance finishes the step once
// its dismissal has happened: the game time and hidden objects come back, "after_" + id is added
// (which may start the next step at once), the step is completed or left waiting for its
// `completeWhen` trigger, and its panel is destroyed.
//
// Dismissals: "tap_anywhere" (a press outside the holes or on a highlighted control),
// "tap_highlight" (a highlighted control), "finger_down" (any press inside a hole), "button_click"
// (the panel's button; input is held back meanwhile), "open_crate" (a crate opened),
// "merge_building" (a merge). Any other word connects nothing: the step waits until another
// step's panel replaces it.

#include <functional>

#include "framework/common/multicast_event.h"
#include "game/data/tutorial_data.h"
#include "game/tutorial/i_tutorial_stage.h"

class TutorialStepRoutine {
 public:
  struct Hooks {
    // Called when the step has finished presenting: adds "after_" + id, then completes it (or
    // registers it for its completeWhen trigger).
    std::function<void(TutorialData&)> onFinished;
    std::function<void(bool)> setShouldDisableInput;
  };

  static constexpr const char* AimShootId = "AimShootTut";
  // This step's panel is shown again 2 s after it appears.
  static constexpr const char* ReshownId = "ChestIntroduction4";
  static constexpr double ReshowSeconds = 2.0;

  TutorialStepRoutine(TutorialData& step, ITutorialStage& stage, Hooks hooks);
  ~TutorialStepRoutine();
  TutorialStepRoutine(const TutorialStepRoutine&) = delete;
  TutorialStepRoutine& operator=(const TutorialStepRoutine&) = delete;

  // The first call shows the step; later calls finish it once dismissed. False once finished.
  bool Advance();

  bool Finished() const { return done; }
  bool Shown() const { return shown; }
  bool Dismissed() const { return finish; }
  const TutorialData& Step() const { return step; }

 private:
  void Show();
  void Connect(ITutorialPanel& panel);
  void End();

  TutorialData& step;
  ITutorialStage& stage;
  Hooks hooks;
  int panelSerial = 0;
  bool shown = false;
  bool finish = false;
  bool done = false;
  MulticastEvent<>::ListenerId crateListener = 0;
  MulticastEvent<>::ListenerId mergeListener = 0;
  // Cleared when the routine goes, so a delayed re-show never reaches a finished step.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
