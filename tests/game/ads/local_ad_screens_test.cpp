// The stand-in's panels: the video reports exactly once (watched when its countdown runs out, not
// watched when anything closes it first), the interstitial refuses to close for its first
// seconds, and the exit prompt's yes quits while no only closes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/local_ad_screens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

// Builds the smallest canvas the panels need: three registered views, each with a card holding its
// buttons, and the component under test on the canvas itself. Quitting is replaced by a counter.
class LocalAdScreensTest : public UIFixture {
 protected:
  LocalAdScreensTest() {
    navigation = &Build({{{"viewId", "ad_video_panel"}},
                         {{"viewId", "ad_interstitial_panel"}, {"isClosable", false}},
                         {{"viewId", "exit_prompt_panel"}}});
    // The buttons are made before the component is added, so they can be found even if it looks
    // them up while being created.
    AddButton("ad_video_panel", "CloseButton");
    AddButton("ad_interstitial_panel", "CloseButton");
    AddButton("exit_prompt_panel", "YesButton");
    AddButton("exit_prompt_panel", "NoButton");
    screens = &canvas->AddComponent<LocalAdScreens>(*navigation, [this] { ++quits; });
  }

  // The first button of a view creates its card and later ones reuse it, so the exit prompt's two
  // buttons sit side by side under one card, at the path that Click follows.
  void AddButton(const std::string& view, const std::string& name) {
    platform::SceneObject* root = canvas->FindChild(view);
    platform::SceneObject* card = root->FindChild("Card");
    if (card == nullptr) card = &Scene().CreateObject("Card", root);
    Scene().CreateObject(name, card).AddComponent<platform::Button>();
  }
  // Nothing is checked for null on the way, so a misspelt view or button name crashes the test
  // instead of failing an expectation.
  void Click(const std::string& view, const std::string& name) {
    canvas->FindChild(view)->FindByPath("Card/" + name)->GetComponent<platform::Button>()->Click();
  }
  std::function<void(bool)> Recorder() {
    return [this](bool watched) { reports.push_back(watched); };
  }
  std::vector<std::string> StackIds() const {
    std::vector<std::string> out;
    for (const UIView* v : navigation->Stack()) out.push_back(v->viewId);
    return out;
  }

  UINavigationController* navigation = nullptr;
  LocalAdScreens* screens = nullptr;
  std::vector<bool> reports;
  int quits = 0;
};

// The checks sit on both sides of the end: nothing at 2.9 seconds, one report at 3.1. The extra
// second afterwards would expose a countdown that goes on and reports again.
TEST_F(LocalAdScreensTest, AVideoThatRunsOutReportsWatchedOnceAndCloses) {
  screens->ShowVideo(3.0, Recorder());
  EXPECT_EQ(StackIds(), std::vector<std::string>{"ad_video_panel"});
  RunFor(2.9);
  EXPECT_TRUE(reports.empty());
  RunFor(0.2);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_TRUE(StackIds().empty());
  RunFor(1.0);
  EXPECT_EQ(reports, std::vector<bool>{true});
}

// Each case closes the video after 1 second of 5 and then runs 6 more, well past the original end.
// A countdown that survived the close would add a true after the false.
TEST_F(LocalAdScreensTest, AnythingThatClosesTheVideoEarlyReportsNotWatchedOnce) {
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"its close button", [this] { Click("ad_video_panel", "CloseButton"); }},
      {"the back key", [this] { navigation->HandleBackKey(); }},
      {"closing the view", [this] { navigation->CloseView("ad_video_panel", true); }},
  };
  for (const Case& c : cases) {
    reports.clear();
    screens->ShowVideo(5.0, Recorder());
    RunFor(1.0);
    c.close();
    RunFor(6.0);
    EXPECT_EQ(reports, std::vector<bool>{false}) << c.how;
    EXPECT_FALSE(screens->VideoShowing()) << c.how;
  }
}

// The first video has played 4 of its 5 seconds when it is replaced. By the last check 6.2 seconds
// have passed since it began, so it would have reported if its countdown or callback had been
// kept.
TEST_F(LocalAdScreensTest, ANewVideoWhilePlayingReplacesTheOldOneWhichNeverReports) {
  std::vector<bool> first;
  screens->ShowVideo(5.0, [&first](bool w) { first.push_back(w); });
  RunFor(4.0);
  screens->ShowVideo(2.0, Recorder());
  RunFor(2.2);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_TRUE(StackIds().empty()) << "one panel for both";
}

// At 0.5 seconds both the button and the back key are refused and the view stays on the stack. The
// next 1.6 seconds bring the total to 2.1, just past the lock, and the same button now works.
TEST_F(LocalAdScreensTest, TheInterstitialClosesOnlyAfterItsLockedSeconds) {
  screens->ShowInterstitial(2.0);
  RunFor(0.5);
  Click("ad_interstitial_panel", "CloseButton");
  EXPECT_EQ(navigation->HandleBackKey(), BackKeyResult::Ignored);
  EXPECT_EQ(StackIds(), std::vector<std::string>{"ad_interstitial_panel"});
  RunFor(1.6);
  Click("ad_interstitial_panel", "CloseButton");
  EXPECT_TRUE(StackIds().empty());
}

TEST_F(LocalAdScreensTest, TheExitPromptsNoClosesAndYesQuits) {
  screens->ShowExitPrompt();
  screens->ShowExitPrompt();
  EXPECT_EQ(StackIds(), std::vector<std::string>{"exit_prompt_panel"}) << "asked twice, shown once";
  Click("exit_prompt_panel", "NoButton");
  EXPECT_TRUE(StackIds().empty());
  EXPECT_EQ(quits, 0);
  screens->ShowExitPrompt();
  Click("exit_prompt_panel", "YesButton");
  EXPECT_EQ(quits, 1);
}

// Destroying the canvas takes the component with it, so the raw pointer must not be used after the
// flush; only the handle may be. A video asked for through it drops its callback without running
// it, not even with false.
TEST_F(LocalAdScreensTest, TheHandleGoesQuietOnceTheScreensAreGone) {
  auto handle = screens->Handle();
  Scene().Destroy(canvas);
  Scene().FlushDestroyed();
  handle->ShowVideo(1.0, Recorder());
  handle->ShowExitPrompt();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
