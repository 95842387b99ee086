// The advert bridge's own rules: one pending rewarded video answered exactly once, and the
// interstitial gate on play time.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/ads/ads_manager.h"
#include "game/ads/i_ad_plugin.h"

namespace {

// Counts the requests and answers none; the tests play the advert's part by calling
// RewardedVideoCallBackSucc or RewardedVideoCallBackFail on the manager themselves.
struct CountingPlugin final : IAdPlugin {
  int videos = 0, interstitials = 0, exitPrompts = 0;
  void ShowAdVideo() override { ++videos; }
  void ShowAdInt() override { ++interstitials; }
  void showExitPopUp() override { ++exitPrompts; }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    ads.SetPlugin(plugin);
    // The clock reads now on each call, so a test moves time by assigning to it. Init then shuts
    // the interstitial gate from 0.
    ads.SetPlayClock([this] { return now; });
    ads.Init();
  }

  // A callback that records each answer under `name`.
  AdsManager::VideoCallback Recorder(int name) {
    return [this, name](bool watched) { answers.push_back({name, watched}); };
  }

  struct Answer {
    int requester;
    bool watched;
    bool operator==(const Answer&) const = default;
  };

  double now = 0.0;
  std::shared_ptr<CountingPlugin> plugin = std::make_shared<CountingPlugin>();
  AdsManager ads;
  std::vector<Answer> answers;
};

TEST_F(AdsManagerTest, AVideoRequestReachesThePluginAndItsAnswerReachesTheRequesterOnce) {
  ads.ShowRewardedVideo(Recorder(1));
  EXPECT_EQ(plugin->videos, 1);
  EXPECT_TRUE(ads.HasPendingVideo());

  // The first answer uses up the request, so the repeat and the late failure find nothing to call.
  ads.RewardedVideoCallBackSucc();
  ads.RewardedVideoCallBackSucc();
  ads.RewardedVideoCallBackFail();

  EXPECT_EQ(answers, (std::vector<Answer>{{1, true}}));
  EXPECT_FALSE(ads.HasPendingVideo());
}

TEST_F(AdsManagerTest, AFailedVideoAnswersFalse) {
  ads.ShowRewardedVideo(Recorder(1));
  ads.RewardedVideoCallBackFail();
  EXPECT_EQ(answers, (std::vector<Answer>{{1, false}}));
}

TEST_F(AdsManagerTest, TwoRequestsBeforeAnAnswerAnswerOnlyTheSecond) {
  ads.ShowRewardedVideo(Recorder(1));
  // The new request replaces the pending one: requester 1 hears nothing, though the plugin was
  // asked twice.
  ads.ShowRewardedVideo(Recorder(2));
  ads.RewardedVideoCallBackSucc();
  // The first video's answer arriving late finds nothing pending.
  ads.RewardedVideoCallBackSucc();

  EXPECT_EQ(plugin->videos, 2);
  EXPECT_EQ(answers, (std::vector<Answer>{{2, true}}));
}

TEST_F(AdsManagerTest, AnAnswerWithNothingPendingGrantsNothing) {
  ads.RewardedVideoCallBackSucc();
  ads.RewardedVideoCallBackFail();
  EXPECT_TRUE(answers.empty());
}

TEST_F(AdsManagerTest, ARequestMadeInsideACallbackStaysPending) {
  // The manager has to clear the pending request before it calls back; clearing afterwards would
  // throw away request 2, made inside the callback.
  ads.ShowRewardedVideo([this](bool) { ads.ShowRewardedVideo(Recorder(2)); });
  ads.RewardedVideoCallBackSucc();
  EXPECT_TRUE(ads.HasPendingVideo());
  ads.RewardedVideoCallBackFail();
  EXPECT_EQ(answers, (std::vector<Answer>{{2, false}}));
}

TEST_F(AdsManagerTest, ReplacingThePluginForgetsThePendingVideo) {
  ads.ShowRewardedVideo(Recorder(1));
  // A new plugin can't answer for a video the old one was showing, so the request is dropped.
  ads.SetPlugin(std::make_shared<CountingPlugin>());
  ads.RewardedVideoCallBackSucc();
  EXPECT_TRUE(answers.empty());
}

TEST_F(AdsManagerTest, InterstitialGateFollowsPlayTime) {
  struct Step {
    double at;
    bool shown;
  };
  // Closed for 30 s after start, then at most one per 30 s.
  const Step steps[] = {{10, false}, {29.9, false}, {31, true}, {51, false}, {60.9, false}, {61, true}, {200, true}};
  // After the showing at 31, 51 is 20 s later and 60.9 is 29.9 s later, both too soon; 61 is
  // exactly 30 s later and passes, so the limit is inclusive. Refused attempts don't push the gate
  // back.
  for (const Step& step : steps) {
    now = step.at;
    EXPECT_EQ(ads.OnShowInterstitial(), step.shown) << "at " << step.at;
  }
  EXPECT_EQ(plugin->interstitials, 3);
}

TEST_F(AdsManagerTest, InitClosesTheGateAgainFromNow) {
  now = 100;
  ads.Init();
  now = 120;
  EXPECT_FALSE(ads.OnShowInterstitial());
  now = 130;
  EXPECT_TRUE(ads.OnShowInterstitial());
}

TEST_F(AdsManagerTest, ARestartStartsPlayTimeAndTheGateAgainAndForgetsThePendingVideo) {
  now = 100;
  EXPECT_TRUE(ads.OnShowInterstitial());
  ads.ShowRewardedVideo(Recorder(1));
  now = 250;  // the data is deleted long after the last interstitial
  ads.ResetForRestart();
  EXPECT_DOUBLE_EQ(ads.PlayTime(), 0.0);
  EXPECT_FALSE(ads.HasPendingVideo());
  ads.RewardedVideoCallBackSucc();
  EXPECT_TRUE(answers.empty()) << "the old run's requester hears nothing";
  // 29 s after the restart at 250, the gate is shut. Counted from the last interstitial, at 100,
  // it would be open.
  now = 279;
  EXPECT_FALSE(ads.OnShowInterstitial()) << "none in the first 30 s of the new game";
  now = 281;
  EXPECT_DOUBLE_EQ(ads.PlayTime(), 31.0);
  EXPECT_TRUE(ads.OnShowInterstitial());
}

TEST_F(AdsManagerTest, TheExitPromptIsAlwaysPassedOn) {
  ads.showExitPopUp();
  ads.showExitPopUp();
  EXPECT_EQ(plugin->exitPrompts, 2);
}

TEST(AdsManagerDefaults, WithoutAPluginRequestsDoNothingAndVideosAreUnavailable) {
  AdsManager ads;
  ads.SetPlayClock([] { return 1000.0; });
  bool answered = false;
  // The request is accepted and left pending with no answer, so a caller has CanShowVideos to ask
  // first.
  ads.ShowRewardedVideo([&](bool) { answered = true; });
  EXPECT_FALSE(ads.CanShowVideos());
  EXPECT_TRUE(ads.HasPendingVideo());
  // The gate answers by time alone, true even with no plugin to show anything.
  EXPECT_TRUE(ads.OnShowInterstitial());
  EXPECT_FALSE(answered);
}

}  // namespace
