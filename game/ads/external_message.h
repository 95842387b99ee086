#pragma once
// ExternalMessage: the scene object's component that receives the advert plug-in's messages. Every
// frame it delivers what was posted to its queue, in order, to the ads manager: "videoCallBack" as
// a success, "videoCallBackFail" as a failure; the two interstitial answers are ignored, and any
// other name is dropped with a log line. Creating it restarts the interstitial gate (Init) and
// marks its object to survive scene changes.
//
// The application keeps one: a game started again in the same process (after its data was
// deleted) hands the survivor its new plug-in's queue through ListenTo rather than adding a
// second receiver that would go on reading the old, silent queue.

#include <memory>
#include <string_view>

#include "game/ads/ad_message_queue.h"
#include "platform/scene/component.h"

namespace platform {
class Scene;
}

class AdsManager;

class ExternalMessage final : public platform::Component {
 public:
  static constexpr const char* ObjectName = "ExternalMessage";

  // Null `ads` means AdsManager::Instance().
  explicit ExternalMessage(std::shared_ptr<AdMessageQueue> queue, AdsManager* ads = nullptr);

  // The scene's receiver listening to `queue`: the one that survived an earlier scene takes it (what
  // its old queue still held is dropped with that queue, and the interstitial gate restarts as at
  // a creation); with none, one is created on its own object.
  static ExternalMessage& ListenTo(platform::Scene& scene, std::shared_ptr<AdMessageQueue> queue,
                                   AdsManager* ads = nullptr);

  void Awake() override;
  void Update() override { DeliverPending(); }

  // Delivers every message posted so far.
  void DeliverPending();
  // Handles one message by name.
  void Receive(std::string_view message);

  const std::shared_ptr<AdMessageQueue>& Queue() const { return queue_; }

 private:
  AdsManager& Ads() const;

  std::shared_ptr<AdMessageQueue> queue_;
  AdsManager* ads_;
};
