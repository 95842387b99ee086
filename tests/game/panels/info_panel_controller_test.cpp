/*
 * Tests the info, error and warning panels without drawing them: texts are read back from the data
 * context and open panels from a recording stack. Showing a message publishes its texts, opens the
 * panel and stores what should run on the answer. The tests centre on those stored callbacks: each
 * runs at most once, a newer one replaces an older, and one may itself show the next message.
 */
#include "game/panels/info_panel_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/panels/error_panel_controller.h"
#include "game/panels/warning_panel_controller.h"
#include "game/ui/game_data_context.h"
#include "tests/game/panels/recording_panel_stack.h"

namespace {

// Both objects are shared by reference with the controllers that each test builds, so they are
// what the test inspects afterwards.
class MessagePanelsTest : public testing::Test {
 protected:
  std::string Text(const char* key) { return context.GetValue<std::string>(key); }

  RecordingPanelStack views;
  GameDataContext context;
};

TEST_F(MessagePanelsTest, ShowPublishesTheMessageAndOpensThePanelOnce) {
  InfoPanelController info(views, context);
  info.Show(InfoPanelController::NotEnoughGold);
  EXPECT_EQ(Text("ui.popup.info.title"), "SORRY!");
  EXPECT_EQ(Text("ui.popup.info.description"), "NOT ENOUGH GOLD!");
  EXPECT_EQ(Text("ui.popup.info.title.img"), "off");
  // The second Show comes with no close between, so it must update the text but not push the panel
  // again.
  info.Show(InfoPanelController::NotEnoughSpace);
  EXPECT_EQ(Text("ui.popup.info.description"), "NOT ENOUGH SPACE!") << "texts change at once while shown";
  EXPECT_EQ(views.open, std::vector<std::string>{"info_panel"}) << "not stacked twice";
}

TEST_F(MessagePanelsTest, ClosingRunsThePendingHandlerExactlyOnce) {
  InfoPanelController info(views, context);
  int runs = 0;
  info.Show(InfoPanelController::GiftReceived, [&] { ++runs; });
  info.OnPanelClose();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(views.IsOpen("info_panel"));
  // Shown without a handler, so a second run could come only from the one left over.
  info.Show(InfoPanelController::LevelUp);
  info.OnPanelClose();
  EXPECT_EQ(runs, 1) << "the handler is forgotten once it ran";
}

// There is one handler slot, not a queue: each Show overwrites it, even when it brings no handler.
TEST_F(MessagePanelsTest, TheNextMessageReplacesThePendingHandler) {
  InfoPanelController info(views, context);
  std::vector<std::string> ran;
  info.Show(InfoPanelController::NotEnoughSpace, [&] { ran.push_back("first"); });
  info.Show(InfoPanelController::NewArea, [&] { ran.push_back("second"); });
  info.OnPanelClose();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});

  ran.clear();
  info.Show(InfoPanelController::NotEnoughSpace, [&] { ran.push_back("stale"); });
  info.Show(InfoPanelController::NotEnoughGold);  // a message without a handler clears the old one
  info.OnPanelClose();
  EXPECT_TRUE(ran.empty());
}

// The same slot can be set without showing a message, and the close runs whatever it holds last.
TEST_F(MessagePanelsTest, AddCloseEventHandlerReplacesAndAnEmptyOneClears) {
  InfoPanelController info(views, context);
  int first = 0;
  int second = 0;
  info.AddCloseEventHandler([&] { ++first; });
  info.AddCloseEventHandler([&] { ++second; });
  info.OnPanelClose();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // After a rewarded item the shop clears the handler: the close then runs nothing.
  info.AddCloseEventHandler([&] { ++first; });
  info.AddCloseEventHandler(nullptr);
  EXPECT_FALSE(info.HasPendingCloseHandler());
  info.OnPanelClose();
  EXPECT_EQ(first, 0);
}

// The close has to take the handler out and close the panel before running it. If it closed or
// cleared afterwards, it would wipe out the message that the handler has just shown.
TEST_F(MessagePanelsTest, AHandlerThatShowsTheNextMessageLeavesItOpenWithItsOwnHandler) {
  InfoPanelController info(views, context);
  int secondRuns = 0;
  info.Show(InfoPanelController::LevelUp, [&] { info.Show(InfoPanelController::NewArea, [&] { ++secondRuns; }); });
  info.OnPanelClose();
  EXPECT_TRUE(views.IsOpen("info_panel"));
  EXPECT_EQ(Text("ui.popup.info.title"), "NEW AREA");
  EXPECT_EQ(secondRuns, 0);
  info.OnPanelClose();
  EXPECT_EQ(secondRuns, 1);
}

// The controllers that other tests build directly must not count as the instance, hence the null
// check at the start. Destroy leaves it null again for later tests.
TEST_F(MessagePanelsTest, CreateMakesTheOneInstance) {
  EXPECT_EQ(InfoPanelController::Instance(), nullptr);
  InfoPanelController& made = InfoPanelController::Create(views, context);
  EXPECT_EQ(InfoPanelController::Instance(), &made);
  InfoPanelController::Destroy();
  EXPECT_EQ(InfoPanelController::Instance(), nullptr);
}

TEST_F(MessagePanelsTest, TheErrorPanelShowsOneOfItsTwoTexts) {
  struct Case {
    bool isFailed;
    const char* text;
  };
  for (const Case& c : {Case{false, "Sorry,there are no videos\navailable.Try again later."},
                        Case{true, "Sorry, something is wrong!\nTry again later."}}) {
    // A new stack per case, so the open check cannot be met by the panel of the case before.
    RecordingPanelStack stack;
    ErrorPanelController error(stack);
    // Show is static and gets the stack and context passed in; the controller above is needed only
    // for closing.
    ErrorPanelController::Show(stack, context, c.isFailed);
    EXPECT_EQ(Text("ui.popup.rewarded.error.text"), c.text);
    EXPECT_TRUE(stack.IsOpen("error_panel"));
    error.OnPanelClose();
    EXPECT_FALSE(stack.IsOpen("error_panel"));
  }
}

// The second question is shown after the first was accepted, and neither "accept 1" nor a cancel
// action may run again with it.
TEST_F(MessagePanelsTest, EachConfirmationRunsOnlyItsOwnAction) {
  WarningPanelController warning(views, context);
  std::vector<std::string> ran;
  warning.Show("YOU SURE!", "first?", "Yes", [&] { ran.push_back("accept 1"); }, [&] { ran.push_back("cancel 1"); });
  EXPECT_EQ(Text("ui.popup.warning.title"), "YOU SURE!");
  EXPECT_EQ(Text("ui.popup.warning.description"), "first?");
  EXPECT_EQ(Text("ui.popup.warning.accept"), "Yes");
  warning.OnAccept();
  EXPECT_FALSE(views.IsOpen("warning_panel"));
  warning.Show("AGAIN", "second?", "Ok", [&] { ran.push_back("accept 2"); }, [&] { ran.push_back("cancel 2"); });
  warning.OnAccept();
  EXPECT_EQ(ran, (std::vector<std::string>{"accept 1", "accept 2"}));
}

// The first answer spends both actions, so the accept and the second cancel that follow find
// nothing to run.
TEST_F(MessagePanelsTest, CancelRunsTheCancelActionAndALateSecondPressNothing) {
  WarningPanelController warning(views, context);
  int accepted = 0;
  int cancelled = 0;
  warning.Show("T", "D", "A", [&] { ++accepted; }, [&] { ++cancelled; });
  warning.OnCancel();
  warning.OnAccept();  // a tap while the panel animates out
  warning.OnCancel();
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(warning.HasActions()) << "the panel went away and dropped both actions";
}

// A null cancel action is allowed and must be checked before the call, as calling an empty
// std::function throws.
TEST_F(MessagePanelsTest, AnEmptyCancelActionJustCloses) {
  WarningPanelController warning(views, context);
  warning.Show("T", "D", "A", [] {}, nullptr);
  warning.OnCancel();
  EXPECT_FALSE(views.IsOpen("warning_panel"));
}

// The accept action calls Show on the same controller from inside OnAccept. The old action must
// therefore be released and the panel closed before it runs, or the second question would vanish
// and the next accept would leave the count at 0.
TEST_F(MessagePanelsTest, AnAcceptThatAsksTheNextQuestionLeavesThatOneOpen) {
  WarningPanelController warning(views, context);
  int second = 0;
  warning.Show("T", "first", "A", [&] { warning.Show("T", "second", "A", [&] { ++second; }, nullptr); }, nullptr);
  warning.OnAccept();
  EXPECT_TRUE(views.IsOpen("warning_panel"));
  EXPECT_EQ(Text("ui.popup.warning.description"), "second");
  warning.OnAccept();
  EXPECT_EQ(second, 1);
}

}  // namespace
