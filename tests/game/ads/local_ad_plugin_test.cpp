// The desktop stand-in answers through the message queue as a phone's plug-in would, following
// the run's mode and the driver's next answer.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_message_queue.h"
#include "game/ads/ad_mode.h"
#include "game/ads/local_ad_plugin.h"

namespace {

// Plays the part of the panels without any interface: it records each call and keeps the video's
// callback instead of running it, so the test decides when, and with what outcome, the panel
// reports. A second video would overwrite the stored callback.
struct FakeScreens final : ILocalAdScreens {
  std::vector<double> videos;
  std::function<void(bool)> done;
  std::vector<double> interstitials;
  int exitPrompts = 0;
  void ShowVideo(double seconds, std::function<void(bool)> onDone) override {
    videos.push_back(seconds);
    done = std::move(onDone);
  }
  void ShowInterstitial(double closableAfter) override { interstitials.push_back(closableAfter); }
  void ShowExitPrompt() override { ++exitPrompts; }
};

// Takes messages until none is left, so a later call on the same queue sees only what was posted
// since.
std::vector<std::string> Drain(AdMessageQueue& queue) {
  std::vector<std::string> out;
  while (auto m = queue.Take()) out.push_back(*m);
  return out;
}

using Messages = std::vector<std::string>;

// Local posts nothing here because the fake panel has not reported yet. Fail posts at once without
// a panel, yet still says that videos are available. Never gives no answer at all and is the only
// mode of the three that reports no videos.
TEST(LocalAdPlugin, EachModeAnswersAVideoItsOwnWay) {
  struct Case {
    AdMode mode;
    Messages posted;
    bool panelShown;
    bool videosAvailable;
  };
  const Case cases[] = {
      {AdMode::Local, {}, true, true},
      {AdMode::Fail, {"videoCallBackFail"}, false, true},
      {AdMode::Never, {}, false, false},
  };
  for (const Case& c : cases) {
    auto queue = std::make_shared<AdMessageQueue>();
    auto screens = std::make_shared<FakeScreens>();
    LocalAdPlugin plugin(queue, screens, c.mode);
    plugin.ShowAdVideo();
    EXPECT_EQ(Drain(*queue), c.posted) << AdModeName(c.mode);
    EXPECT_EQ(!screens->videos.empty(), c.panelShown) << AdModeName(c.mode);
    EXPECT_EQ(plugin.CanShowVideos(), c.videosAvailable) << AdModeName(c.mode);
  }
}

// The 3.0 seconds must reach the panel unchanged, and the queue must stay empty until the panel's
// callback runs.
TEST(LocalAdPlugin, TheVideoPanelsOutcomeIsPostedAsTheAnswer) {
  for (bool watched : {true, false}) {
    auto queue = std::make_shared<AdMessageQueue>();
    auto screens = std::make_shared<FakeScreens>();
    LocalAdPlugin plugin(queue, screens, AdMode::Local, 3.0);
    plugin.ShowAdVideo();
    ASSERT_EQ(screens->videos, std::vector<double>{3.0});
    EXPECT_TRUE(Drain(*queue).empty());
    screens->done(watched);
    EXPECT_EQ(Drain(*queue), Messages{watched ? "videoCallBack" : "videoCallBackFail"});
  }
}

// An answer of None means that the request gets no reply, which differs from having no next answer
// set, where the mode decides. With Fail as the mode, the second request must post a failure
// again; in the Fail case both requests post the same message, so the emptied NextAnswer is what
// shows that the override was used up.
TEST(LocalAdPlugin, TheNextAnswerOverridesTheModeForOneRequestOnly) {
  struct Case {
    AdAnswer answer;
    Messages posted;
  };
  const Case cases[] = {
      {AdAnswer::Success, {"videoCallBack"}},
      {AdAnswer::Fail, {"videoCallBackFail"}},
      {AdAnswer::None, {}},
  };
  for (const Case& c : cases) {
    auto queue = std::make_shared<AdMessageQueue>();
    auto screens = std::make_shared<FakeScreens>();
    LocalAdPlugin plugin(queue, screens, AdMode::Fail);
    plugin.SetNextAnswer(c.answer);
    plugin.ShowAdVideo();
    EXPECT_EQ(Drain(*queue), c.posted) << AdAnswerName(c.answer);
    EXPECT_TRUE(screens->videos.empty());
    EXPECT_FALSE(plugin.NextAnswer().has_value());
    plugin.ShowAdVideo();
    EXPECT_EQ(Drain(*queue), Messages{"videoCallBackFail"}) << "back to the mode after " << AdAnswerName(c.answer);
  }
}

// NaN compares false with every number, so a check for seconds <= 0 would let it through; only a
// test that the length is greater than zero catches all three values. The queue and screens can be
// null here because nothing is shown and only the stored length is read.
TEST(LocalAdPlugin, AVideoLengthThatIsNotPositiveFallsBackToTheDefault) {
  for (double seconds : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    LocalAdPlugin plugin(nullptr, nullptr, AdMode::Local, seconds);
    EXPECT_EQ(plugin.VideoSeconds(), LocalAdPlugin::DefaultVideoSeconds);
  }
}

// The inner block destroys the plug-in before the panel reports, so the callback must keep the
// queue alive by itself and must not reach back into the plug-in. The default mode has to be one
// that opens a panel, or the stored callback would be empty and calling it would throw.
TEST(LocalAdPlugin, APanelAnsweringAfterThePluginIsGoneStillReachesTheQueue) {
  auto queue = std::make_shared<AdMessageQueue>();
  auto screens = std::make_shared<FakeScreens>();
  {
    LocalAdPlugin plugin(queue, screens);
    plugin.ShowAdVideo();
  }
  screens->done(true);
  EXPECT_EQ(Drain(*queue), Messages{"videoCallBack"});
}

// Never silences videos only. The interstitial is still shown, and its message is posted without
// waiting for the panel to close, while the exit prompt posts nothing.
TEST(LocalAdPlugin, InterstitialsAndTheExitPromptAreShown) {
  auto queue = std::make_shared<AdMessageQueue>();
  auto screens = std::make_shared<FakeScreens>();
  LocalAdPlugin plugin(queue, screens, AdMode::Never);
  plugin.ShowAdInt();
  plugin.showExitPopUp();
  EXPECT_EQ(screens->interstitials, std::vector<double>{LocalAdPlugin::InterstitialClosableAfter});
  EXPECT_EQ(screens->exitPrompts, 1);
  EXPECT_EQ(Drain(*queue), Messages{"interstitialAdCallBack"});
}

// Matching is exact, including case, and a name that matches nothing gives a result that tests as
// false.
TEST(AdModeNames, NamesRoundTripAndUnknownNamesAreRefused) {
  for (AdMode mode : {AdMode::Local, AdMode::Fail, AdMode::Never}) EXPECT_EQ(AdModeFromName(AdModeName(mode)), mode);
  for (AdAnswer a : {AdAnswer::Success, AdAnswer::Fail, AdAnswer::None}) EXPECT_EQ(AdAnswerFromName(AdAnswerName(a)), a);
  EXPECT_FALSE(AdModeFromName("LOCAL"));
  EXPECT_FALSE(AdModeFromName(""));
  EXPECT_FALSE(AdAnswerFromName("yes"));
}

}  // namespace
