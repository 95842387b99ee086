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

// The receiver and the tests share one queue and one manager, so a test can send a message the
// long way, through Post and RunFrame, or call Receive directly and skip the queue.
class ExternalMessageTest : public EngineFixture {
 protected:
  ExternalMessageTest() {
    auto& object = Scene().CreateObject(ExternalMessage::ObjectName);
    receiver = &object.AddComponent<ExternalMessage>(queue, &ads);
  }

  // Answers are appended to a list rather than kept in a single flag, so a callback that runs
  // twice, or not at all, shows in the comparison.
  void Request() {
    ads.ShowRewardedVideo([this](bool watched) { answers.push_back(watched); });
  }

  std::shared_ptr<AdMessageQueue> queue = std::make_shared<AdMessageQueue>();
  AdsManager ads;
  ExternalMessage* receiver = nullptr;
  std::vector<bool> answers;
};

// Post alone must run no callback. The empty list before RunFrame and the single true after it fix
// the moment of delivery.
TEST_F(ExternalMessageTest, APostedAnswerIsDeliveredOnTheNextFrameNotWhenPosted) {
  Request();
  queue->Post("videoCallBack");
  EXPECT_TRUE(answers.empty());
  RunFrame();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// Receive is called directly, so no frame is needed. The two messages that settle a request come
// first; from the third case on the request stays open, so the later cases ask again while one is
// still pending, and still no callback may run.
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

// The thread captures its own shared pointer to the queue. Joining before the first check means
// both posts have finished, so an empty list shows that posting ran nothing on the plug-in's
// thread. The first answer wins, giving {false}, and the zero count shows that the duplicate was
// taken in the same frame, not left over.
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

// The callback asks for another video and posts its answer while the first message is still being
// handled. A receiver that read until the queue was empty would already hold {true, false} after
// one frame. The second frame also needs the request made inside the callback to remain pending
// once that callback returns.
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
  // The clock has to be set before the component is added, because creation reads it: 500 gives a
  // last interstitial time of 530, thirty seconds ahead.
  ads.SetPlayClock([] { return 500.0; });
  auto& object = Scene().CreateObject("SecondReceiver");
  object.AddComponent<ExternalMessage>(queue, &ads);
  EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 530.0);
  EXPECT_TRUE(object.SurvivesSceneChange());
}

// A game started again in the same process takes the receiver that survived the scene change:
// one receiver, reading the new plug-in's queue; what the old queue still held pays nothing.
TEST_F(ExternalMessageTest, ListeningAgainAfterASceneChangeKeepsOneReceiverOnTheNewQueue) {
  // Clear is followed by the flush so that destruction is complete before the survivors are
  // counted.
  Scene().Clear();
  Scene().FlushDestroyed();
  ASSERT_EQ(Scene().FindObjectsOfType<ExternalMessage>(true).size(), 1u) << "the receiver survives the scene change";
  ads.SetPlayClock([] { return 200.0; });
  auto fresh = std::make_shared<AdMessageQueue>();
  ExternalMessage& again = ExternalMessage::ListenTo(Scene(), fresh, &ads);
  EXPECT_EQ(&again, receiver);
  EXPECT_EQ(again.Queue(), fresh);
  EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 230.0) << "the gate restarts as at a creation";
  EXPECT_EQ(Scene().FindObjectsOfType<ExternalMessage>(true).size(), 1u);

  // One request stays open across both posts. If the old queue were still read, its failure would
  // settle the request, and the later success would find nothing pending.
  Request();
  queue->Post("videoCallBackFail");  // the old game's queue is read no more
  RunFrame();
  EXPECT_TRUE(answers.empty());
  fresh->Post("videoCallBack");
  RunFrame();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ExternalMessageTest, ListeningWithNoReceiverCreatesOne) {
  // After the flush the fixture's receiver pointer no longer points to a live component, so the
  // rest of the test uses only the returned reference.
  Scene().Destroy(&receiver->Object());
  Scene().FlushDestroyed();
  auto fresh = std::make_shared<AdMessageQueue>();
  ExternalMessage& created = ExternalMessage::ListenTo(Scene(), fresh, &ads);
  EXPECT_EQ(created.Object().Name(), ExternalMessage::ObjectName);
  EXPECT_TRUE(created.Object().SurvivesSceneChange());
  EXPECT_EQ(Scene().FindObjectsOfType<ExternalMessage>(true).size(), 1u);
}

}  // namespace
