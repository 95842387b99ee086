#pragma once
// IAdPlugin: the native advert plug-in as the game sees it — three operations with no arguments
// and no result. Outcomes never come back through these calls: the plug-in answers later with named
// messages posted to the ExternalMessage receiver, from any thread, and the game reads them on the
// main thread. A desktop build has no ad network; LocalAdPlugin stands in, and NoAdPlugin does
// nothing at all.

class IAdPlugin {
 public:
  virtual ~IAdPlugin() = default;

  // Shows a rewarded video; "videoCallBack" or "videoCallBackFail" follows, at most once.
  virtual void ShowAdVideo() = 0;
  // Shows an interstitial; its outcome does not matter to the game.
  virtual void ShowAdInt() = 0;
  // Shows the exit prompt.
  virtual void showExitPopUp() = 0;

  // Whether a rewarded video can be watched at all. Offers that need one are not shown as
  // available while this is false (a player who chose to see no adverts).
  virtual bool CanShowVideos() const { return true; }
};
