#pragma once
// AdsManager: the game's side of the advert bridge. Requests go to the plug-in; the answer to a
// rewarded video comes back through ExternalMessage as a success or failure call.
//
// At most one rewarded video is pending: a new request replaces the stored callback, so the earlier
// requester never hears back. The callback is taken out before it runs, so an answer reaches it
// exactly once, and an answer with nothing pending (late, duplicate, or for a replaced request)
// grants nothing.
//
// Interstitials pass a gate on play time: none in the first 30 s after Init and at most one per
// 30 s after that. Play time is the game clock's scaled seconds since the game started; a
// data-deletion restart starts the game again (ResetForRestart), play time and gate with it.
//
// One instance per process, reached through Instance(); start-up gives it the run's plug-in and
// clock and calls Init. Tests may make their own. Main thread only.

#include <functional>
#include <memory>

#include "game/ads/i_ad_plugin.h"

class AdsManager {
 public:
  static constexpr double InterstitialGap = 30.0;  // play seconds between interstitials

  using VideoCallback = std::function<void(bool watched)>;
  using PlayClock = std::function<double()>;

  static AdsManager& Instance();

  // No plug-in (NoAdPlugin) and the current engine's game clock (0 without an engine).
  AdsManager();
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // Null means NoAdPlugin. Drops any pending callback: it belonged to the old plug-in's run.
  void SetPlugin(std::shared_ptr<IAdPlugin> plugin);
  // Null means the current engine's game clock.
  void SetPlayClock(PlayClock clock);
  IAdPlugin& Plugin() const { return *plugin_; }

  // Closes the interstitial gate for the next 30 s of play.
  void Init();
  // As at the process's start: play time counts from now, the gate is closed for 30 s and a
  // pending video callback (the old run's) is dropped. The plug-in stays until start-up sets one.
  void ResetForRestart();

  void ShowRewardedVideo(VideoCallback success);
  void RewardedVideoCallBackSucc() { Answer(true); }
  void RewardedVideoCallBackFail() { Answer(false); }
  // Asks for an interstitial unless the gate is closed; true when the plug-in was asked.
  bool OnShowInterstitial();
  void showExitPopUp();

  bool HasPendingVideo() const { return static_cast<bool>(_success); }
  bool CanShowVideos() const { return plugin_->CanShowVideos(); }
  double LastIntAdTime() const { return lastIntAdTime; }
  double PlayTime() const;

 private:
  void Answer(bool watched);

  std::shared_ptr<IAdPlugin> plugin_;
  // The clock's raw reading that play time counts from.
  double RawPlayTime() const;

  PlayClock playClock_;
  double playTimeOrigin_ = 0.0;
  VideoCallback _success;
  double lastIntAdTime = 0.0;
};
