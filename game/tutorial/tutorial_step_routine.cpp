/*
 * Presents one tutorial step as a small state machine driven by Advance. Show prepares the stage
 * and panel, Connect ties the chosen dismissal event to the finish flag, and End restores the
 * stage and reports through onFinished. The events only set that flag, so the teardown waits for a
 * later Advance and does not run inside the notification. The step and the stage are held by
 * reference and must outlive the routine.
 */
#include "game/tutorial/tutorial_step_routine.h"

#include <memory>

#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/tutorial/tutorial_screen_adaptation.h"

TutorialStepRoutine::TutorialStepRoutine(TutorialData& s, ITutorialStage& st, Hooks h)
    : step(s), stage(st), hooks(std::move(h)) {}

TutorialStepRoutine::~TutorialStepRoutine() {
  *alive = false;
  // These events are class-wide and their listeners capture this, so they must be removed even
  // when End never ran.
  if (crateListener != 0) CrateOpenerController::OnTutorialCrateOpen.Remove(crateListener);
  if (mergeListener != 0) GameController::OnTutorialMerge.Remove(mergeListener);
}

bool TutorialStepRoutine::Advance() {
  if (done) return false;
  if (!shown) {
    Show();
    return true;
  }
  if (!finish) return true;
  End();
  return false;
}

void TutorialStepRoutine::Show() {
  shown = true;
  if (step.pauseGame) stage.SetTimeScale(0.0f);
  ITutorialPanel& panel = stage.ShowPanel(step.raycast);
  panelSerial = stage.PanelSerial();
  panel.SetIgnoreWeirdLoop(step.ignoreWeirdLoop);
  panel.SetText(step.text);
  panel.SetPopupPosition(step.popupPosition);
  panel.SetAimShootPopUpActive(step.id == AimShootId);

  const DovraVector2 root = stage.RootSize();
  // A step that needs 1000 units on an 800-unit root gets 0.8, so a hole 200 wide becomes 160.
  const float fit = TutorialScreenAdaptation::FitFactor(step.panelFitWidth, root);
  if (step.showHighlight) {
    for (const DataRect& rect : step.highlightRects) {
      panel.SetHighlight(
          TutorialScreenAdaptation::AdaptHighlight(rect, root, step.isAlignedToRight, step.isAlignedToLeft, fit));
    }
  }
  panel.SetAnimationActive(step.showAnimation);
  if (step.showAnimation) {
    panel.SetAnimationTrigger(step.animation);
    // The false turns the zero rule off: for a centred step on a 1280-wide root with fit 1, a hand
    // at x = 0 moves to 640 - 540 = 100.
    panel.SetAnimationPosition(TutorialScreenAdaptation::Adapt(step.animationPosition, root, step.isAlignedToRight,
                                                               step.isAlignedToLeft, false, fit));
  }
  panel.SetArrowActive(step.hasArrow);
  if (step.hasArrow) panel.SetArrowPosition(step.arrowPosition, step.arrowRotation);
  for (const std::string& name : step.hideUI) stage.SetObjectActive(name, false);

  finish = false;
  Connect(panel);

  if (step.id == ReshownId) {
    // Shown again, blank, a moment later (the step itself still ends on its own dismissal).
    stage.After(ReshowSeconds, [this, alive = std::weak_ptr<bool>(alive)] {
      // The token is tested before done, because done is a member and must not be read through a
      // destroyed routine.
      if (auto a = alive.lock(); a && *a && !done) stage.ShowPanel(step.raycast);
    });
  }
}

void TutorialStepRoutine::Connect(ITutorialPanel& panel) {
  const std::string& how = step.dismissWhen;
  auto finishNow = [this] { finish = true; };
  if (how == "tap_anywhere") {
    panel.OnClickOther.Add(finishNow);
    panel.OnClickHighlight.Add(finishNow);
  } else if (how == "tap_highlight") {
    panel.OnClickHighlight.Add(finishNow);
  } else if (how == "finger_down") {
    panel.OnFingerDown.Add(finishNow);
  } else if (how == "button_click") {
    if (hooks.setShouldDisableInput) hooks.setShouldDisableInput(true);
    panel.SetButtonText(step.buttonText);
    // A rectangle without width leaves the button's placement untouched.
    if (step.buttonRect.width > 0.0f) panel.SetButtonSizeAndPosition(step.buttonRect);
    panel.SetButtonState(true);
    panel.OnButtonClick.Add(finishNow);
  } else if (how == "open_crate") {
    crateListener = CrateOpenerController::OnTutorialCrateOpen.Add(finishNow);
  } else if (how == "merge_building") {
    mergeListener = GameController::OnTutorialMerge.Add(finishNow);
  }
}

void TutorialStepRoutine::End() {
  // Set before the hook runs, so an Advance made from within onFinished returns false and does not
  // end the step twice.
  done = true;
  // The exchange zeroes the id, so the destructor does not remove the same listener again.
  if (crateListener != 0) CrateOpenerController::OnTutorialCrateOpen.Remove(std::exchange(crateListener, 0));
  if (mergeListener != 0) GameController::OnTutorialMerge.Remove(std::exchange(mergeListener, 0));
  if (hooks.setShouldDisableInput) hooks.setShouldDisableInput(false);
  if (step.pauseGame) stage.SetTimeScale(1.0f);
  for (const std::string& name : step.hideUI) stage.SetObjectActive(name, true);
  // Destroyed before the next step can show its own panel from within onFinished.
  stage.DestroyPanel(panelSerial);
  if (hooks.onFinished) hooks.onFinished(step);
}
