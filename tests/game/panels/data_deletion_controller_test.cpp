/*
 * Checks that the deletion callback runs only after the player accepts the confirmation. Ask
 * publishes the texts and opens the warning panel, and the answer then arrives through the warning
 * controller, which holds the pending action. The callback here just counts, so nothing is really
 * deleted.
 */
#include "game/panels/data_deletion_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/panels/warning_panel_controller.h"
#include "game/ui/game_data_context.h"
#include "tests/game/panels/recording_panel_stack.h"

namespace {

// The warning controller is built from the stack and context, and the deletion control from the
// warning, so the members must keep this order.
class DataDeletionTest : public testing::Test {
 protected:
  std::string Text(const char* key) { return context.GetValue<std::string>(key); }

  RecordingPanelStack views;
  GameDataContext context;
  WarningPanelController warning{views, context};
  int deletions = 0;
  DataDeletionController deletion{warning, [this] { ++deletions; }};
};

TEST_F(DataDeletionTest, AskingShowsTheConfirmationAndDeletesNothingYet) {
  deletion.Ask();
  EXPECT_TRUE(views.IsOpen("warning_panel"));
  EXPECT_EQ(Text("ui.popup.warning.title"), "DELETE DATA?");
  EXPECT_EQ(Text("ui.popup.warning.accept"), "DELETE");
  EXPECT_NE(Text("ui.popup.warning.description").find("deleted from this device"), std::string::npos);
  EXPECT_EQ(deletions, 0);
}

TEST_F(DataDeletionTest, OnlyAcceptingDeletesAndOnlyOnce) {
  struct Case {
    const char* name;
    void (*answer)(WarningPanelController&);
    int deletions;
  };
  // The last two rows press again after the panel was answered; the first answer has to use up
  // both actions.
  const Case cases[] = {
      {"accept", [](WarningPanelController& w) { w.OnAccept(); }, 1},
      {"cancel", [](WarningPanelController& w) { w.OnCancel(); }, 0},
      {"accept twice", [](WarningPanelController& w) { w.OnAccept(); w.OnAccept(); }, 1},
      {"cancel, then a late accept", [](WarningPanelController& w) { w.OnCancel(); w.OnAccept(); }, 0},
  };
  // Fresh objects for each row, because a control that has deleted once asks no more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPanelStack stack;
    GameDataContext data;
    WarningPanelController panel(stack, data);
    int ran = 0;
    DataDeletionController control(panel, [&] { ++ran; });
    control.Ask();
    c.answer(panel);
    EXPECT_EQ(ran, c.deletions);
    EXPECT_FALSE(stack.IsOpen("warning_panel"));
  }
}

TEST_F(DataDeletionTest, ThePanelClosedByOtherMeansDeletesNothingAndALaterAskStillWorks) {
  deletion.Ask();
  // Closing through the stack skips both OnAccept and OnCancel, yet it must drop the pending
  // action, or the accept that follows would delete.
  views.Close("warning_panel", true);
  warning.OnAccept();
  EXPECT_EQ(deletions, 0);
  deletion.Ask();
  warning.OnAccept();
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(deletion.HasDeleted());
  // Once deleted (the game is restarting), the control asks no more.
  deletion.Ask();
  EXPECT_FALSE(views.IsOpen("warning_panel"));
}

}  // namespace
