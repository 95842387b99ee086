// The worlds' and grids' messages reach the info panel through its controller: a close handler an
// earlier message left pending never runs when "LEVEL UP!" or "NEW AREA" closes.
#include "game/panels/info_panel_notices.h"

#include <gtest/gtest.h>

#include <string>

#include "game/panels/info_panel_controller.h"
#include "game/ui/game_data_context.h"
#include "tests/game/panels/recording_panel_stack.h"
#include "tests/game/worlds/world_fixture.h"

namespace {

class InfoPanelNoticesTest : public world_testing::WorldFixture {
 protected:
  void SetUp() override {
    StartWorlds();
    for (auto& world : worlds) world->SetInfoNotices(panelNotices);
    service->SetBool("Shop", true, true);  // unlocks are announced after the shop step
  }
  std::string Title() { return panelContext.GetValue<std::string>("ui.popup.info.title"); }

  RecordingPanelStack panelViews;
  GameDataContext panelContext;
  InfoPanelController info{panelViews, panelContext};
  InfoPanelNotices panelNotices{info};
};

TEST_F(InfoPanelNoticesTest, ALevelUpClosesWithoutTheHandlerAnotherMessageLeftPending) {
  int staleRuns = 0;
  info.AddCloseEventHandler([&] { ++staleRuns; });
  SetExp(WorldType::First, 100);
  Grid().TryUnlockCells();
  StepFor(1.0);  // the announcement waits for the camera's zoom
  ASSERT_TRUE(panelViews.IsOpen("info_panel"));
  EXPECT_EQ(Title(), "LEVEL UP!");
  info.OnPanelClose();
  EXPECT_FALSE(panelViews.IsOpen("info_panel"));
  EXPECT_EQ(staleRuns, 0);
}

TEST_F(InfoPanelNoticesTest, TheNewAreaClosesWithoutTheHandlerAnotherMessageLeftPending) {
  int staleRuns = 0;
  info.Show(InfoPanelController::NotEnoughSpace, [&] { ++staleRuns; });
  provider->GainExperience(600, WorldType::First);  // real level 7 opens the second world
  ASSERT_TRUE(Second().IsActive());
  EXPECT_EQ(Title(), "NEW AREA");
  EXPECT_EQ(panelContext.GetValue<std::string>("ui.popup.info.title.img"), "onSunset");
  EXPECT_EQ(panelViews.open.size(), 1u) << "shown in the open panel, not stacked twice";
  info.OnPanelClose();
  EXPECT_EQ(staleRuns, 0);
}

}  // namespace
