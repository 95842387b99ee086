/*
 * Checks a stack that opens views by id through a navigation controller and reports which one is
 * on top. The cases build a canvas from JSON and take the controller from it; all but the last
 * wrap it in a NavigationViewStack and compare its answers after pushes. The last case asks the
 * controller itself which views the scene lacks.
 */
#include "game/ui/navigation_view_stack.h"

#include <gtest/gtest.h>

#include "game/ui/quenby_navigation_controller.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

class NavigationViewStackTest : public UIFixture {
 protected:
  // The canvas JSON names the controller by its type, so that type has to be registered before
  // BuildGame instantiates it.
  NavigationViewStackTest() { QuenbyNavigationController::Register(engine.templates); }

  // A canvas whose controller is the game's, with one view per id.
  QuenbyNavigationController& BuildGame(const std::vector<std::string>& ids) {
    nlohmann::json root = {{"name", "Canvas"},
                           {"components", {{{"type", "QuenbyNavigationController"}}, {{"type", "UIEventSystem"}}}},
                           {"children", nlohmann::json::array()}};
    for (const std::string& id : ids) {
      root["children"].push_back({{"name", id}, {"components", {{{"type", "UIView"}, {"viewId", id}}}}});
    }
    // The canvas is kept in the fixture because one test destroys it later to take the controller
    // away.
    canvas = engine.templates.InstantiateJson(Scene(), root, nullptr);
    return *canvas->GetComponent<QuenbyNavigationController>();
  }
};

TEST_F(NavigationViewStackTest, PushesRegisteredViewsAndNamesTheTop) {
  QuenbyNavigationController& navigation = BuildGame({"info_panel", "shop_panel_view"});
  NavigationViewStack stack(navigation);
  EXPECT_EQ(stack.CurrentViewId(), std::nullopt);
  stack.PushView("info_panel", true);
  EXPECT_TRUE(Shown("info_panel"));
  EXPECT_EQ(stack.CurrentViewId(), "info_panel");
  stack.PushView("shop_panel_view", true);
  EXPECT_EQ(stack.CurrentViewId(), "shop_panel_view");
  // Half a second passes first, so a hide that plays out over time would show up in the check.
  RunFor(0.5);
  EXPECT_TRUE(Shown("info_panel")) << "pushing by id leaves the previous top shown";
}

TEST_F(NavigationViewStackTest, AnUnknownIdPushesNothing) {
  QuenbyNavigationController& navigation = BuildGame({"info_panel"});
  NavigationViewStack stack(navigation);
  stack.PushView("info_panel", false);
  stack.PushView("no_such_panel", false);
  EXPECT_EQ(stack.CurrentViewId(), "info_panel");
  EXPECT_EQ(navigation.Stack().size(), 1u);
}

TEST_F(NavigationViewStackTest, OnceTheControllerIsGoneNothingIsPushedAndNoViewIsCurrent) {
  QuenbyNavigationController& navigation = BuildGame({"info_panel"});
  NavigationViewStack stack(navigation);
  stack.PushView("info_panel", false);
  Scene().Destroy(canvas);
  Scene().FlushDestroyed();
  EXPECT_EQ(stack.CurrentViewId(), std::nullopt);
  stack.PushView("info_panel", false);  // must not touch the destroyed controller
  EXPECT_EQ(stack.CurrentViewId(), std::nullopt);
}

TEST_F(NavigationViewStackTest, TheControllerNamesTheViewsOfItsTableTheSceneLacks) {
  std::vector<std::string> all(QuenbyNavigationController::ViewTable.begin(),
                               QuenbyNavigationController::ViewTable.end());
  // Leaving out the first two ids makes them the expected answer, in table order; the table must
  // hold at least two entries.
  std::vector<std::string> some(all.begin() + 2, all.end());
  QuenbyNavigationController& navigation = BuildGame(some);
  EXPECT_EQ(navigation.MissingViews(), (std::vector<std::string>{all[0], all[1]}));
}

}  // namespace
