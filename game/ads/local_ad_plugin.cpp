#include "game/ads/local_ad_plugin.h"

#include <cmath>
#include <utility>

#include "game/ads/ad_messages.h"

LocalAdPlugin::LocalAdPlugin(std::shared_ptr<AdMessageQueue> queue, std::shared_ptr<ILocalAdScreens> screens,
                             AdMode mode, double videoSeconds)
    : queue_(queue ? std::move(queue) : std::make_shared<AdMessageQueue>()),
      screens_(std::move(screens)),
      mode_(mode),
      // A length that is not a positive number would answer before the panel is seen.
      videoSeconds_(std::isfinite(videoSeconds) && videoSeconds > 0.0 ? videoSeconds : DefaultVideoSeconds) {}

void LocalAdPlugin::Post(AdAnswer answer) {
  if (answer == AdAnswer::Success) queue_->Post(AdMessages::VideoSucceeded);
  if (answer == AdAnswer::Fail) queue_->Post(AdMessages::VideoFailed);
}

void LocalAdPlugin::ShowAdVideo() {
  ++videosRequested_;
  if (auto answer = std::exchange(nextAnswer_, std::nullopt)) return Post(*answer);
  switch (mode_) {
    case AdMode::Fail: return Post(AdAnswer::Fail);
    case AdMode::Never: return;
    case AdMode::Local: break;
  }
  if (!screens_) return;
  // The queue, not this plug-in, is captured: the panel may outlive a plug-in replaced meanwhile.
  std::weak_ptr<AdMessageQueue> queue = queue_;
  screens_->ShowVideo(videoSeconds_, [queue](bool watched) {
    if (auto q = queue.lock()) q->Post(watched ? AdMessages::VideoSucceeded : AdMessages::VideoFailed);
  });
}

void LocalAdPlugin::ShowAdInt() {
  ++interstitialsShown_;
  if (screens_) screens_->ShowInterstitial(InterstitialClosableAfter);
  queue_->Post(AdMessages::InterstitialShown);
}

void LocalAdPlugin::showExitPopUp() {
  if (screens_) screens_->ShowExitPrompt();
}
