#pragma once
// ILocalAdScreens: the panels through which the local stand-in plug-in shows what a phone's ad
// network would: a full-screen rewarded "video" with a countdown, an interstitial, and the exit
// prompt. The stand-in decides what to show; the screens report what the player did.

#include <functional>

class ILocalAdScreens {
 public:
  virtual ~ILocalAdScreens() = default;

  // Shows the video for `seconds`; `done(true)` when the countdown runs out, `done(false)` when the
  // player closes it early. A video shown while one plays replaces it (the old `done` is dropped).
  virtual void ShowVideo(double seconds, std::function<void(bool watched)> done) = 0;
  // Shows an interstitial the player may close after `closableAfter` seconds.
  virtual void ShowInterstitial(double closableAfter) = 0;
  // Shows the exit prompt; its answers are the screens' own (yes saves and quits, no closes).
  virtual void ShowExitPrompt() = 0;
};
