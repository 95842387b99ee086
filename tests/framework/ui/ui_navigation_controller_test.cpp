/*
 * Pushes, pops and closes views on a UINavigationController and checks three things that change at
 * different times. The stack and the view controllers' calls change at once, inside the call;
 * animations need frames from RunFor; and a view that is closed stays active until its animation
 * ends, unless the close is immediate. Tests that look at the calls of a later step clear the
 * shared log first. Views are addressed by id, or by object name where no id is given.
 */
#include "framework/ui/ui_navigation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/ui_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Ids from the bottom of the stack to the top; the last one is the current view.
Names StackIds(const UINavigationController& nav) {
  Names ids;
  for (const UIView* view : nav.Stack()) ids.push_back(view->viewId);
  return ids;
}

class NavigationTest : public UIFixture {
 protected:
  void SetUp() override {
    // Four kinds of view: a uses the default fades, b scales in and out, hud can't be closed or
    // popped, and spin refuses the back key.
    nav = &Build({{{"viewId", "a"}},
                  {{"viewId", "b"}, {"transitionIn", {{"type", "ScaleUp"}}}, {"transitionOut", {{"type", "ScaleDown"}}}},
                  {{"viewId", "hud"}, {"alwaysShow", true}},
                  {{"viewId", "spin"}, {"isClosable", false}}});
    nav->RegisterController(&controllerA, "a");
    nav->RegisterController(&controllerB, "b");
  }

  UINavigationController* nav = nullptr;
  Names log;
  // The navigation controller is given the addresses of these, so they must stay in place; both
  // write to one log, which shows the order of calls across views.
  RecordingController controllerA{&log, "a"};
  RecordingController controllerB{&log, "b"};
};

TEST_F(NavigationTest, ViewsRegisterThemselvesAndAreHiddenUnlessAlwaysShown) {
  EXPECT_EQ(nav->AllViews().size(), 4u);
  EXPECT_TRUE(nav->IsViewRegistered("a"));
  EXPECT_FALSE(Shown("a"));
  EXPECT_FALSE(Shown("b"));
  EXPECT_TRUE(Shown("hud"));
  nav->RegisterView(View("a"));
  EXPECT_EQ(nav->AllViews().size(), 4u) << "the same view object registers once";
}

TEST_F(NavigationTest, AViewWithoutIdTakesItsObjectName) {
  // Clearing the scene leaves nav pointing at a destroyed controller; Build makes a new one and
  // resets canvas, so use fresh from here on.
  Scene().Clear();
  UINavigationController& fresh = Build({{{"name", "settings_panel_view"}}});
  EXPECT_TRUE(fresh.IsViewRegistered("settings_panel_view"));
}

TEST_F(NavigationTest, PushingTwoViewsStacksBothAndAnimatesUntilBothFinish) {
  nav->PushView("a", false);
  nav->PushView("b", false);
  EXPECT_EQ(StackIds(*nav), (Names{"a", "b"}));
  EXPECT_EQ(nav->CurrentView()->viewId, "b");
  // The controllers have heard already, though no frame has run and both animations are still
  // going.
  EXPECT_EQ(log, (Names{"a appear", "b appear"}));
  EXPECT_TRUE(Shown("a"));
  EXPECT_TRUE(Shown("b"));
  EXPECT_TRUE(nav->IsInTransition());
  RunFor(0.1);
  EXPECT_TRUE(nav->IsInTransition());
  RunFor(0.15);
  EXPECT_FALSE(nav->IsInTransition());
  EXPECT_FLOAT_EQ(View("a").Opacity(), 1.0f);
  EXPECT_FLOAT_EQ(View("b").Object().LocalScale().x, 1.0f);
}

TEST_F(NavigationTest, ClosingACoveredViewLeavesTheStackAtOnceAndHidesAfterItsAnimation) {
  nav->PushView("a", false);
  nav->PushView("b", false);
  RunFor(0.3);
  log.clear();
  nav->CloseView("a", false);
  EXPECT_EQ(StackIds(*nav), (Names{"b"}));
  EXPECT_EQ(log, (Names{"a disappear"}));
  EXPECT_TRUE(Shown("a")) << "still fading out";
  EXPECT_TRUE(nav->IsInTransition());
  RunFor(0.25);
  EXPECT_FALSE(Shown("a"));
  EXPECT_TRUE(Shown("b"));
  EXPECT_EQ(nav->CurrentView()->viewId, "b");
  EXPECT_FALSE(nav->IsInTransition());
}

TEST_F(NavigationTest, ImmediateCloseHidesInTheSameFrame) {
  nav->PushView("a", false);
  nav->CloseView("a", true);
  EXPECT_FALSE(Shown("a"));
  EXPECT_TRUE(nav->Stack().empty());
  EXPECT_FALSE(nav->IsInTransition());
  RunFor(0.3);
  EXPECT_FALSE(Shown("a")) << "the fade-in cut short does not bring it back";
}

TEST_F(NavigationTest, PushingByIdNeverAnimatesThePreviousTopOut) {
  nav->PushView("a", false);
  RunFor(0.3);
  // The flag asks for the top to animate out, but a push by id ignores it: a stays shown. The
  // overload that takes a view, tested next, honours it.
  nav->PushView("b", true);
  RunFor(0.3);
  EXPECT_TRUE(Shown("a"));
  EXPECT_EQ(StackIds(*nav), (Names{"a", "b"}));
}

TEST_F(NavigationTest, PushingAViewObjectCanAnimateThePreviousTopOutWhileKeepingItStacked) {
  nav->PushView("a", false);
  RunFor(0.3);
  nav->PushView(View("b"), true);
  RunFor(0.3);
  EXPECT_FALSE(Shown("a"));
  EXPECT_EQ(StackIds(*nav), (Names{"a", "b"}));
}

TEST_F(NavigationTest, AnAlwaysShownTopBlocksPopAndClose) {
  nav->PushView("a", false);
  nav->PushView("hud", false);
  nav->PopView();
  nav->CloseView("hud", false);
  nav->CloseCurrentView();
  EXPECT_EQ(StackIds(*nav), (Names{"a", "hud"}));
  RunFor(0.3);
  EXPECT_TRUE(Shown("hud"));
}

TEST_F(NavigationTest, AViewPushedTwiceStaysStackedOnceAfterOneClose) {
  nav->PushView("a", false);
  nav->PushView("b", false);
  nav->PushView("a", false);
  EXPECT_EQ(StackIds(*nav), (Names{"a", "b", "a"}));
  nav->CloseView("a", false);
  // The close takes the lowest a, turning a, b, a into b, a.
  EXPECT_EQ(StackIds(*nav), (Names{"b", "a"}));
  EXPECT_EQ(log, (Names{"a appear", "b appear", "a appear", "a disappear"}));
}

TEST_F(NavigationTest, AViewClosedAndPushedAgainAtOnceStaysShown) {
  nav->PushView("a", false);
  RunFor(0.3);
  nav->CloseView("a", false);
  // The fade-out is unfinished at 0.1 s and would have ended within the 0.4 s that follow, so a
  // leftover completion would hide the view there.
  RunFor(0.1);
  nav->PushView("a", false);
  RunFor(0.4);
  EXPECT_TRUE(Shown("a")) << "the old fade-out must not hide the view pushed again";
  EXPECT_FLOAT_EQ(View("a").Opacity(), 1.0f);
  EXPECT_FALSE(nav->IsInTransition());
}

TEST_F(NavigationTest, PopAnimatesTheTopOutAndTheNextInWithoutTellingControllers) {
  nav->PushView("a", false);
  nav->PushView("b", false);
  RunFor(0.3);
  log.clear();
  nav->PopView();
  EXPECT_EQ(StackIds(*nav), (Names{"a"}));
  EXPECT_EQ(nav->ViewsInTransition().size(), 2u);
  RunFor(0.3);
  EXPECT_FALSE(Shown("b"));
  EXPECT_TRUE(Shown("a"));
  EXPECT_TRUE(log.empty());
  nav->PopView();
  // The stack is already empty here; a further pop does nothing.
  nav->PopView();
  EXPECT_TRUE(nav->Stack().empty());
}

TEST_F(NavigationTest, UnknownIdsAndUnstackedViewsChangeNothing) {
  nav->PushView("missing", false);
  nav->CloseView("a", false);
  nav->CloseCurrentView();
  nav->RemoveViewFromStack("a");
  EXPECT_TRUE(nav->Stack().empty());
  EXPECT_FALSE(nav->IsInTransition());
  EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, TheFirstControllerOfAnIdWins) {
  RecordingController other{&log, "other"};
  nav->RegisterController(&other, "a");
  EXPECT_EQ(nav->GetController("a"), &controllerA);
  // Two registered controllers have this type; the one for a is returned.
  EXPECT_EQ(nav->GetController<RecordingController>(), &controllerA);
  EXPECT_EQ(nav->GetController("spin"), nullptr);
}

TEST_F(NavigationTest, RemovingFromTheStackSkipsAnimationAndControllers) {
  nav->PushView("a", false);
  RunFor(0.3);
  log.clear();
  nav->RemoveViewFromStack("a");
  EXPECT_TRUE(nav->Stack().empty());
  EXPECT_TRUE(Shown("a"));
  EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, CloseAllViewsClosesEveryStackedViewButTheAlwaysShown) {
  nav->PushView("hud", false);
  nav->PushView("a", false);
  nav->PushView("b", false);
  nav->CloseAllViews();
  EXPECT_EQ(StackIds(*nav), (Names{"hud"}));
  // Views close from the top down, so b disappears before a.
  EXPECT_EQ(log, (Names{"a appear", "b appear", "b disappear", "a disappear"}));
}

TEST_F(NavigationTest, TransitionsRunWhileTheGameIsPaused) {
  // Time scale 0 stops scaled time, so the transitions must run on the unscaled time that Step
  // also passes.
  engine.clock.SetTimeScale(0.0f);
  nav->PushView("a", false);
  RunFor(0.25);
  EXPECT_FALSE(nav->IsInTransition());
  nav->CloseView("a", false);
  RunFor(0.25);
  EXPECT_FALSE(Shown("a"));
}

TEST_F(NavigationTest, BackKeyClosesOnlyAClosableTop) {
  EXPECT_EQ(nav->HandleBackKey(), BackKeyResult::NoView);
  nav->PushView("a", false);
  nav->PushView("spin", false);
  EXPECT_EQ(nav->HandleBackKey(), BackKeyResult::Ignored);
  EXPECT_EQ(StackIds(*nav), (Names{"a", "spin"}));
  // Being unclosable stops the back key but not a direct close.
  nav->CloseView("spin", true);
  EXPECT_EQ(nav->HandleBackKey(), BackKeyResult::Closed);
  EXPECT_TRUE(nav->Stack().empty());
}

// Leaves isClosable alone and refuses through CanClose, the view's own say at the moment of the
// key press.
struct RefusingView : UIView {
  bool CanClose() override { return false; }
};

TEST_F(NavigationTest, BackKeyAsksTheViewWhetherItCanClose) {
  platform::SceneObject& object = Scene().CreateObject("refusing", canvas);
  auto& view = object.AddComponent<RefusingView>();
  nav->PushView(view, false);
  EXPECT_EQ(nav->HandleBackKey(), BackKeyResult::Ignored);
  EXPECT_TRUE(nav->IsViewInStack("refusing"));
}

TEST_F(NavigationTest, ADestroyedViewLeavesTheControllerClean) {
  nav->PushView("a", false);
  Scene().Destroy(canvas->FindChild("a"));
  EXPECT_FALSE(nav->IsViewRegistered("a"));
  EXPECT_TRUE(nav->Stack().empty());
  EXPECT_FALSE(nav->IsInTransition());
  // Runs past the end of the fade-in; a transition that still touched the destroyed view would do
  // so here.
  RunFor(0.3);
}

}  // namespace
