/*
 * Forwards advert requests to the current plug-in, with one stored callback awaiting a video's
 * answer. Interstitials instead compare play time, a raw clock reading less an origin, with a
 * stored threshold. Replacing the clock changes neither origin nor threshold, so Init or
 * ResetForRestart has to follow.
 */
#include "game/ads/ads_manager.h"

#include <utility>

#include "game/ads/no_ad_plugin.h"
#include "platform/app/engine.h"

AdsManager& AdsManager::Instance() {
  // Never destroyed: callbacks may still be dropped while statics are torn down.
  static auto* instance = new AdsManager();
  return *instance;
}

AdsManager::AdsManager() : plugin_(std::make_shared<NoAdPlugin>()) { Init(); }

void AdsManager::SetPlugin(std::shared_ptr<IAdPlugin> plugin) {
  plugin_ = plugin ? std::move(plugin) : std::make_shared<NoAdPlugin>();
  _success = nullptr;
}

void AdsManager::SetPlayClock(PlayClock clock) { playClock_ = std::move(clock); }

double AdsManager::RawPlayTime() const {
  if (playClock_) return playClock_();
  return platform::Engine::HasCurrent() ? platform::Engine::Current().clock.GameTime() : 0.0;
}

double AdsManager::PlayTime() const { return RawPlayTime() - playTimeOrigin_; }

// The field holds the next allowed time, not the last showing: set at play time 0 it is 30, so
// 29.9 is refused and 30 passes.
void AdsManager::Init() { lastIntAdTime = PlayTime() + InterstitialGap; }

void AdsManager::ResetForRestart() {
  // Must precede Init, which reads PlayTime: from origin 0 at raw time 500 the gate becomes 30,
  // but 530 in the other order.
  playTimeOrigin_ = RawPlayTime();
  _success = nullptr;
  Init();
}

void AdsManager::ShowRewardedVideo(VideoCallback success) {
  _success = std::move(success);
  plugin_->ShowAdVideo();
}

void AdsManager::Answer(bool watched) {
  if (!_success) return;
  // Taken out first: the callback may ask for the next video, which must stay pending.
  VideoCallback callback = std::exchange(_success, nullptr);
  callback(watched);
}

bool AdsManager::OnShowInterstitial() {
  const double now = PlayTime();
  if (now < lastIntAdTime) return false;
  lastIntAdTime = now + InterstitialGap;
  plugin_->ShowAdInt();
  return true;
}

void AdsManager::showExitPopUp() { plugin_->showExitPopUp(); }
