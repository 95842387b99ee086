// The plug-in's messages reach the game only through the queue, on the main thread's frame, and
// only by the four known names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ad_message_queue.h"
#include "game/ads/ads_manager.h"
#include "game/ads/external_message.h"
#include "platform/core/log.h"
#include "tests/framework/common/engine_fixture.h"

namespace {

class ExternalMessageTest : public EngineFixture {
 protected:
  ExternalMessageTest() {
    auto& object = Scene().CreateObject(ExternalMessage::ObjectName);
    receiver = &object.AddComponent<ExternalMessage>(queue, &ads);
  }

  void Request() {
    ads.ShowRewardedVideo([this](bool watched) { answers.push_back(watched); });
  }

  std::shared_ptr<AdMessageQueue> queue = std::make_shared<AdMessageQueue>();
  AdsManager ads;
  ExternalMessage* receiver = nullptr;
  std::vector<bool> answers;
};

TEST_F(ExternalMessageTest, APostedAnswerIsDeliveredOnTheNextFrameNotWhenPosted) {
  Request();
  queue->Post("videoCallBack");
  EXPECT_TRUE(answers.empty());
  RunFrame();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ExternalMessageTest, EachNameMapsToItsHandler) {
  struct Case {
    const char* message;
    std::vector<bool> answers;
    bool stillPending;
  };
  const Case cases[] = {
      {"videoCallBack", {true}, false},
      {"videoCallBackFail", {false}, false},
      {"interstitialAdCallBack", {}, true},
      {"interstitialAdBackFail", {}, true},
      {"RewardedVideoCallBackSucc", {}, true},  // a handler's name is not a message
      {"", {}, true},
  };
  for (const Case& c : cases) {
    answers.clear();
    Request();
    receiver->Receive(c.message);
    EXPECT_EQ(answers, c.answers) << "'" << c.message << "'";
    EXPECT_EQ(ads.HasPendingVideo(), c.stillPending) << "'" << c.message << "'";
  }
}

TEST_F(ExternalMessageTest, AnUnknownMessageIsLoggedAndDropped) {
  platform::LogCapture log;
  receiver->Receive("grantEverything");
  EXPECT_TRUE(log.Contains("unknown message 'grantEverything'"));
}

TEST_F(ExternalMessageTest, AnswersPostedFromAnotherThreadRunOnTheFrame) {
  Request();
  std::thread plugin([q = queue] {
    q->Post("videoCallBackFail");
    q->Post("videoCallBack");  // a duplicate: nothing is pending any more
  });
  plugin.join();
  EXPECT_TRUE(answers.empty());
  RunFrame();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(ExternalMessageTest, AnAnswerPostedByACallbackWaitsForTheNextFrame) {
  ads.ShowRewardedVideo([this](bool watched) {
    answers.push_back(watched);
    Request();
    queue->Post("videoCallBackFail");
  });
  queue->Post("videoCallBack");
  RunFrame();
  EXPECT_EQ(answers, std::vector<bool>{true});
  RunFrame();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ExternalMessageTest, CreatingTheReceiverClosesTheInterstitialGateAndKeepsItAcrossScenes) {
  ads.SetPlayClock([] { return 500.0; });
  auto& object = Scene().CreateObject("SecondReceiver");
  object.AddComponent<ExternalMessage>(queue, &ads);
  EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 530.0);
  EXPECT_TRUE(object.SurvivesSceneChange());
}

}  // namespace
