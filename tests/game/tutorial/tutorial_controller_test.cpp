// The tutorial flow: steps start on their triggers, one at a time, end by their dismissal, and
// complete at once or on a later trigger.

#include <gtest/gtest.h>

#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_screen_adaptation.h"
#include "tests/game/tutorial/recording_tutorial_stage.h"

namespace {

// Builds a step with the fields most tests need and leaves the rest at their defaults. The text is
// made from t.id because the parameter id has been moved from by then.
TutorialData Step(std::string id, std::vector<std::string> conditions, std::string dismissWhen) {
  TutorialData t;
  t.id = std::move(id);
  t.conditions = std::move(conditions);
  t.dismissWhen = std::move(dismissWhen);
  t.text = "text of " + t.id;
  return t;
}

// The trigger context and OnComplete are static and outlive a single test. Both are therefore
// reset around each test, or triggers left by one test could start steps in the next.
class TutorialControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TutorialController::Context().Clear();
    // The callback captures the fixture, so TearDown has to remove it by this id before the
    // fixture is gone.
    listener = TutorialController::OnComplete.Add([this](const std::string& n) { heard.push_back(n); });
  }
  void TearDown() override {
    TutorialController::OnComplete.Remove(listener);
    TutorialController::Context().Clear();
  }
  bool Heard(const std::string& n) const { return std::find(heard.begin(), heard.end(), n) != heard.end(); }

  RecordingTutorialStage stage;
  std::vector<std::string> heard;
  MulticastEvent<const std::string&>::ListenerId listener = 0;
};

TEST_F(TutorialControllerTest, AStepStartsInTheCallThatAddsItsTrigger) {
  std::vector<TutorialData> doc{Step("Welcome", {"crate_tutorial"}, "tap_anywhere")};
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  // No Update follows: the step must be active and its panel filled as soon as AddTrigger returns.
  TutorialController::Context().AddTrigger("crate_tutorial");
  ASSERT_NE(controller.ActiveTutorial(), nullptr);
  EXPECT_EQ(controller.ActiveTutorial()->id, "Welcome");
  ASSERT_NE(stage.shown, nullptr);
  EXPECT_EQ(stage.shown->text, "text of Welcome");
  EXPECT_TRUE(controller.IsRunning());
}

TEST_F(TutorialControllerTest, StepsRunOneAtATimeInDocumentOrder) {
  std::vector<TutorialData> doc{Step("A", {"go"}, "tap_anywhere"), Step("B", {"go"}, "tap_anywhere"),
                                Step("C", {"after_A"}, "tap_anywhere")};
  // The controller works on the caller's list and not on a copy, which is why completion can be
  // read from doc afterwards. The list is declared first so that it outlives the controller.
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  // This satisfies A and B together, but just the first of them in the document may become active.
  TutorialController::Context().AddTrigger("go");
  EXPECT_EQ(controller.ActiveTutorial()->id, "A");
  stage.shown->OnClickOther.Invoke();
  // A ends; the first step in document order that can start does so at once: B, before C.
  controller.Update(0.016f);
  ASSERT_NE(controller.ActiveTutorial(), nullptr);
  EXPECT_EQ(controller.ActiveTutorial()->id, "B");
  EXPECT_TRUE(doc[0].isCompleted);
  // Completion is announced under two names, the id with a suffix and the bare id.
  EXPECT_TRUE(Heard("A_completed"));
  EXPECT_TRUE(Heard("A"));
}

TEST_F(TutorialControllerTest, AStepWithCompleteWhenCompletesOnlyWhenThatTriggerComes) {
  // An empty condition list means the step needs no trigger and can start on the next Update.
  std::vector<TutorialData> doc{Step("Wait", {}, "tap_anywhere")};
  doc[0].completeWhen = "x";
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  controller.Update(0.016f);
  stage.shown->OnClickOther.Invoke();
  controller.Update(0.016f);
  // Dismissal and completion are separate here. The tap ends the step and announces after_Wait, so
  // followers can start, but the record stays incomplete until x arrives.
  EXPECT_FALSE(doc[0].isCompleted);
  EXPECT_FALSE(Heard("Wait_completed"));
  EXPECT_TRUE(Heard("after_Wait"));
  // Completion happens inside this call, again without an Update.
  TutorialController::Context().AddTrigger("x");
  EXPECT_TRUE(doc[0].isCompleted);
  EXPECT_TRUE(Heard("Wait_completed"));
  EXPECT_TRUE(Heard("Wait"));
}

// Which notification ends a step shown with each way of dismissal.
struct DismissCase {
  const char* dismissWhen;
  bool other, highlight, finger, button, crate, merge;
};

class TutorialDismissal : public TutorialControllerTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(TutorialDismissal, OnlyItsOwnNotificationsEndTheStep) {
  const DismissCase& c = GetParam();
  // Pairs each notification with whether it should end the step, so the ones that must be ignored
  // are tested as well.
  const std::vector<std::pair<const char*, bool>> ways{{"other", c.other},   {"highlight", c.highlight},
                                                       {"finger", c.finger}, {"button", c.button},
                                                       {"crate", c.crate},   {"merge", c.merge}};
  for (const auto& [way, ends] : ways) {
    // Each notification gets a cleared context, a new step and a new controller. Otherwise a step
    // ended by an earlier notification would make the later checks meaningless.
    TutorialController::Context().Clear();
    std::vector<TutorialData> doc{Step("S", {}, c.dismissWhen)};
    TutorialController controller(doc, stage, nullptr);
    controller.Enable();
    controller.Update(0.016f);
    // The reference stays usable after the step ends, because the stage keeps its old panels.
    RecordingTutorialPanel& panel = *stage.shown;
    const std::string w = way;
    if (w == "other") panel.OnClickOther.Invoke();
    if (w == "highlight") panel.OnClickHighlight.Invoke();
    if (w == "finger") panel.OnFingerDown.Invoke();
    if (w == "button") panel.OnButtonClick.Invoke();
    // Crate openings and merges come from static events of the gameplay controllers, not from the
    // panel, so the controller has to listen there too.
    if (w == "crate") CrateOpenerController::OnTutorialCrateOpen.Invoke();
    if (w == "merge") GameController::OnTutorialMerge.Invoke();
    controller.Update(0.016f);
    // Checks both directions: the matching notification completes the step and the others leave it
    // running.
    EXPECT_EQ(doc[0].isCompleted, ends) << c.dismissWhen << " by " << way;
  }
}

// tap_anywhere also accepts a tap on the highlight, while tap_highlight refuses taps elsewhere.
// The value never ends by none of the six. The dismissal doubles as the test name, so it must be
// unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, TutorialDismissal,
    ::testing::Values(DismissCase{"tap_anywhere", true, true, false, false, false, false},
                      DismissCase{"tap_highlight", false, true, false, false, false, false},
                      DismissCase{"finger_down", false, false, true, false, false, false},
                      DismissCase{"button_click", false, false, false, true, false, false},
                      DismissCase{"open_crate", false, false, false, false, true, false},
                      DismissCase{"merge_building", false, false, false, false, false, true},
                      DismissCase{"never", false, false, false, false, false, false}),
    [](const auto& param) { return std::string(param.param.dismissWhen); });

TEST_F(TutorialControllerTest, AButtonStepShowsItsButtonAndHoldsInputBackUntilClicked) {
  std::vector<TutorialData> doc{Step("B", {}, "button_click")};
  doc[0].buttonText = "LET'S BUILD!";
  doc[0].buttonRect = {0, -260, 440, 150};
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  controller.Update(0.016f);
  EXPECT_TRUE(stage.shown->button);
  EXPECT_EQ(stage.shown->buttonText, "LET'S BUILD!");
  EXPECT_EQ(stage.shown->buttonRect, (DataRect{0, -260, 440, 150}));
  // Input is held back while the step waits for its button, and released once the step has ended.
  EXPECT_TRUE(controller.ShouldDisableInput());
  stage.shown->OnButtonClick.Invoke();
  controller.Update(0.016f);
  EXPECT_FALSE(controller.ShouldDisableInput());
  EXPECT_EQ(stage.shown, nullptr) << "the step's panel is destroyed when it ends";
}

TEST_F(TutorialControllerTest, APausingStepStopsGameTimeWhileShownAndHidesItsObjects) {
  std::vector<TutorialData> doc{Step("P", {}, "tap_anywhere")};
  doc[0].pauseGame = true;
  // Both names must reach the stage, in this order; the stage double does not look them up, so a
  // name without an object passes like the other.
  doc[0].hideUI = {"HUD", "Missing"};
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  controller.Update(0.016f);
  // Comparing the whole list also proves that the time scale is set once per change and not again
  // on later frames.
  EXPECT_EQ(stage.timeScales, (std::vector<float>{0.0f}));
  EXPECT_EQ(stage.hidden, (std::vector<std::string>{"HUD", "Missing"}));
  stage.shown->OnClickOther.Invoke();
  controller.Update(0.016f);
  EXPECT_EQ(stage.timeScales, (std::vector<float>{0.0f, 1.0f}));
  // The same names come back in the same order, so nothing stays hidden after the step.
  EXPECT_EQ(stage.shownAgain, stage.hidden);
}

TEST_F(TutorialControllerTest, ThePresentationIsAdaptedToTheScreen) {
  std::vector<TutorialData> doc{Step("H", {}, "tap_anywhere")};
  doc[0].showHighlight = true;
  doc[0].highlightRects = {{100, 200, 50, 60}, {0, 200, 50, 60}};
  doc[0].showAnimation = true;
  doc[0].animation = "tap";
  doc[0].animationPosition = {0, 200};
  // The root is 162 wider and 288 taller than 1080 x 1920. Centred content moves by half of that,
  // 81 and 144, so (100, 200) becomes (181, 344). Sizes stay as they are.
  stage.root = {1242, 2208};
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  controller.Update(0.016f);
  ASSERT_EQ(stage.shown->highlights.size(), 2u);
  EXPECT_EQ(stage.shown->highlights[0], (DataRect{181, 344, 50, 60}));
  EXPECT_EQ(stage.shown->highlights[1], (DataRect{0, 344, 50, 60})) << "a rectangle at the edge stays there";
  EXPECT_EQ(stage.shown->handAt, (DovraVector2{81, 344})) << "the hand moves always";
  EXPECT_EQ(stage.shown->handTrigger, "tap");
}

TEST_F(TutorialControllerTest, TheReshownStepGetsABlankPanelTwoSecondsLater) {
  // The reshown behaviour hangs on this particular id; a step with another name would not show it.
  std::vector<TutorialData> doc{Step("ChestIntroduction4", {}, "open_crate"), Step("Next", {"after_ChestIntroduction4"}, "x")};
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  controller.Update(0.016f);
  // The delayed call is queued when the step starts, and the stage records its delay instead of
  // waiting.
  ASSERT_EQ(stage.later.size(), 1u);
  EXPECT_DOUBLE_EQ(stage.later[0].first, 2.0);
  // Puts a second panel in place of the first. It carries no text, though the step itself is still
  // active.
  stage.RunLater();
  EXPECT_EQ(stage.panels.size(), 2u);
  EXPECT_TRUE(stage.shown->text.empty());
  // The crate event does not belong to a panel, so the exchange does not cut the step off from its
  // dismissal.
  CrateOpenerController::OnTutorialCrateOpen.Invoke();
  controller.Update(0.016f);
  EXPECT_TRUE(doc[0].isCompleted) << "the step still ends on its own dismissal";
  EXPECT_EQ(controller.ActiveTutorial()->id, "Next");
}

TEST_F(TutorialControllerTest, CompletedRecordsAddTheirTriggersAndAreNotRunAgain) {
  std::vector<TutorialData> doc{Step("Done", {}, "tap_anywhere"), Step("Then", {"after_Done"}, "tap_anywhere")};
  doc[0].isCompleted = true;
  TutorialController controller(doc, stage, nullptr);
  // Checked before Enable: the constructor alone must restore the triggers of completed records,
  // or steps waiting for them could not start after a load.
  EXPECT_TRUE(TutorialController::Context().HasTrigger("Done_completed"));
  EXPECT_TRUE(TutorialController::Context().HasTrigger("after_Done"));
  controller.Enable();
  controller.Update(0.016f);
  // Done is passed over although it has no conditions, and Then starts from the restored
  // after_Done.
  EXPECT_EQ(controller.ActiveTutorial()->id, "Then");
}

TEST_F(TutorialControllerTest, WithNoStepsLeftTheControllerDisablesItself) {
  std::vector<TutorialData> doc;
  TutorialController controller(doc, stage, nullptr);
  controller.Enable();
  // The first Update finds no step left to run and switches the controller off.
  controller.Update(0.016f);
  EXPECT_FALSE(controller.isEnabled());
  TutorialController::Context().AddTrigger("anything");
  EXPECT_FALSE(Heard("anything")) << "a disabled controller no longer listens";
}

TEST_F(TutorialControllerTest, ADisabledControllerStartsNothing) {
  std::vector<TutorialData> doc{Step("A", {"go"}, "tap_anywhere")};
  TutorialController controller(doc, stage, nullptr);
  // The trigger is stored in the context, but neither adding it nor the following Update may start
  // a step before Enable has been called.
  TutorialController::Context().AddTrigger("go");
  controller.Update(0.016f);
  EXPECT_EQ(controller.ActiveTutorial(), nullptr);
  EXPECT_EQ(stage.shown, nullptr);
}

TEST(TutorialContext, AddingATriggerTwiceNotifiesTwiceAndRemovingNotifies) {
  // A local context, so this test leaves the shared one alone and needs no fixture.
  TutorialContext context;
  std::vector<std::string> added, removed;
  context.OnTriggerAdd.Add([&](const std::string& n) { added.push_back(n); });
  context.OnTriggerRemove.Add([&](const std::string& n) { removed.push_back(n); });
  context.AddTrigger("t");
  context.AddTrigger("t");
  EXPECT_EQ(added.size(), 2u);
  EXPECT_TRUE(context.HasTrigger("t"));
  // Triggers are held once, not counted: a single removal undoes both additions, although each
  // addition was notified.
  context.RemoveTrigger("t");
  EXPECT_FALSE(context.HasTrigger("t"));
  EXPECT_EQ(removed, (std::vector<std::string>{"t"}));
}

// Positions written for 1080 x 1920 on other roots.
struct AdaptCase {
  // The name becomes the test name. root is the actual screen, and in and out are the position
  // before and after. keepZero leaves a coordinate of 0 at its edge.
  const char* name;
  DovraVector2 root, in;
  bool right, left, keepZero;
  DovraVector2 out;
  // The default of 0 means no card and gives a factor of 1, so rows without a card can leave it
  // out.
  float panelFitWidth = 0.0f;  // a step over a card that shrinks below this width
};

class TutorialAdaptation : public ::testing::TestWithParam<AdaptCase> {};

TEST_P(TutorialAdaptation, MovesByTheAlignment) {
  const AdaptCase& c = GetParam();
  // Exact comparison works because the shifts are whole or half units and the one shrinking
  // factor, 0.75, is exact in binary.
  EXPECT_EQ(TutorialScreenAdaptation::Adapt(c.in, c.root, c.right, c.left, c.keepZero,
                                            TutorialScreenAdaptation::FitFactor(c.panelFitWidth, c.root)),
            c.out);
}

// A hole on a card that shrinks to three quarters (a 780-unit root, a card needing 1040) shrinks
// with it towards the middle, where the card's button went.
TEST(TutorialAdaptation, AHighlightOnAFittedCardShrinksWithIt) {
  const DovraVector2 root{780, 1920};
  // 780 / 1040 = 0.75.
  const float fit = TutorialScreenAdaptation::FitFactor(1040, root);
  EXPECT_EQ(fit, 0.75f);
  // First the shift: the root is 300 narrower, so x goes from 680 to 530. Then the shrink towards
  // the middle at 390: 390 + 140 x 0.75 = 495. Vertically there is no shift, and 960 + 224 x 0.75
  // = 1128. Width and height shrink by the same factor.
  const DataRect hole = TutorialScreenAdaptation::AdaptHighlight({680, 1184, 260, 160}, root, false, false, fit);
  EXPECT_EQ(hole.x, 495.0f);
  EXPECT_EQ(hole.y, 1128.0f);
  EXPECT_EQ(hole.width, 195.0f);
  EXPECT_EQ(hole.height, 120.0f);
  EXPECT_EQ(TutorialScreenAdaptation::FitFactor(0, root), 1.0f) << "a step on no card";
  EXPECT_EQ(TutorialScreenAdaptation::FitFactor(1040, {1440, 1920}), 1.0f) << "never grows";
}

// Right-aligned positions move by the full difference, 886 - 1080 = -194, so 840 becomes 646;
// left-aligned ones stay, and left wins when both flags are set. The fitted right step first moves
// from 880 to 580 and then shrinks towards the corner (780, 1920): 780 - 200 x 0.75 = 630 and 1920
// - 200 x 0.75 = 1770.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialAdaptation,
    ::testing::Values(AdaptCase{"CentredMovesByHalf", {1242, 2208}, {100, 200}, false, false, true, {181, 344}},
                      AdaptCase{"CentredKeepsAnEdgeAtZero", {1242, 2208}, {0, 200}, false, false, true, {0, 344}},
                      AdaptCase{"TheHandLeavesNoEdge", {1242, 2208}, {0, 200}, false, false, false, {81, 344}},
                      AdaptCase{"RightMovesByTheWhole", {886, 1920}, {840, 60}, true, false, true, {646, 60}},
                      AdaptCase{"LeftStays", {886, 1920}, {40, 1745}, false, true, true, {40, 1745}},
                      AdaptCase{"LeftWinsOverRight", {886, 1920}, {40, 1745}, true, true, true, {40, 1745}},
                      AdaptCase{"TheReferenceIsUnchanged", {1080, 1920}, {400, 30}, false, false, true, {400, 30}},
                      AdaptCase{"AFittedCardShrinksTowardsTheMiddle", {780, 1920}, {790, 1210}, false, false, false,
                                {577.5f, 1147.5f}, 1040},
                      AdaptCase{"AFittedCardOnAWideRootOnlyMoves", {1440, 1920}, {810, 1264}, false, false, false,
                                {990, 1264}, 1040},
                      AdaptCase{"AFittedRightStepShrinksTowardsItsCorner", {780, 1920}, {880, 1720}, true, false, true,
                                {630, 1770}, 1040}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
