#include "game/ads/external_message.h"

#include <string>
#include <utility>

#include "game/ads/ad_messages.h"
#include "game/ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

ExternalMessage::ExternalMessage(std::shared_ptr<AdMessageQueue> queue, AdsManager* ads)
    : queue_(queue ? std::move(queue) : std::make_shared<AdMessageQueue>()), ads_(ads) {}

ExternalMessage& ExternalMessage::ListenTo(platform::Scene& scene, std::shared_ptr<AdMessageQueue> queue,
                                           AdsManager* ads) {
  for (ExternalMessage* survivor : scene.FindObjectsOfType<ExternalMessage>(true)) {
    if (survivor->IsDestroyed() || survivor->Object().IsDestroyed()) continue;
    survivor->queue_ = queue ? std::move(queue) : std::make_shared<AdMessageQueue>();
    survivor->ads_ = ads;
    survivor->Ads().Init();
    return *survivor;
  }
  return scene.CreateObject(ObjectName).AddComponent<ExternalMessage>(std::move(queue), ads);
}

AdsManager& ExternalMessage::Ads() const { return ads_ ? *ads_ : AdsManager::Instance(); }

void ExternalMessage::Awake() {
  // The plug-in keeps answering across scene loads, so its receiver stays.
  Object().SetSurvivesSceneChange(true);
  Ads().Init();
}

void ExternalMessage::DeliverPending() {
  // Only what was posted before this frame's delivery began: an answer posted by a callback waits
  // for the next frame, as one from the plug-in's own thread would.
  for (std::size_t left = queue_->Count(); left > 0; --left) {
    auto message = queue_->Take();
    if (!message) break;
    Receive(*message);
  }
}

void ExternalMessage::Receive(std::string_view message) {
  if (message == AdMessages::VideoSucceeded) {
    Ads().RewardedVideoCallBackSucc();
  } else if (message == AdMessages::VideoFailed) {
    Ads().RewardedVideoCallBackFail();
  } else if (message == AdMessages::InterstitialShown || message == AdMessages::InterstitialFailed) {
    // Interstitial outcomes change nothing in the game.
  } else {
    platform::LogWarning("ADS: unknown message '" + std::string(message) + "' dropped");
  }
}
