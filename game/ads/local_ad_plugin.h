#pragma once
// LocalAdPlugin: the advert plug-in of a desktop build, which has no ad network. It shows its
// panels through ILocalAdScreens and answers through the same message queue a phone's plug-in
// would, so the game cannot tell the two apart and a real plug-in can replace it later.
//
// Rewarded videos follow the run's AdMode unless the next answer was set (the driver's "ad"):
// success and fail are posted at once, none never answers. Interstitials and the exit prompt are
// always shown.

#include <memory>
#include <optional>

#include "game/ads/ad_message_queue.h"
#include "game/ads/ad_mode.h"
#include "game/ads/i_ad_plugin.h"
#include "game/ads/i_local_ad_screens.h"

class LocalAdPlugin final : public IAdPlugin {
 public:
  static constexpr double DefaultVideoSeconds = 5.0;
  static constexpr double InterstitialClosableAfter = 2.0;

  // Null `screens` show nothing: videos in Local mode then never answer.
  LocalAdPlugin(std::shared_ptr<AdMessageQueue> queue, std::shared_ptr<ILocalAdScreens> screens,
                AdMode mode = AdMode::Local, double videoSeconds = DefaultVideoSeconds);

  void ShowAdVideo() override;
  void ShowAdInt() override;
  void showExitPopUp() override;
  bool CanShowVideos() const override { return mode_ != AdMode::Never; }

  // How the next video request is answered; later ones follow the mode again.
  void SetNextAnswer(AdAnswer answer) { nextAnswer_ = answer; }
  std::optional<AdAnswer> NextAnswer() const { return nextAnswer_; }
  AdMode Mode() const { return mode_; }
  double VideoSeconds() const { return videoSeconds_; }
  int VideosRequested() const { return videosRequested_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  void SetScreens(std::shared_ptr<ILocalAdScreens> screens) { screens_ = std::move(screens); }

 private:
  void Post(AdAnswer answer);

  std::shared_ptr<AdMessageQueue> queue_;
  std::shared_ptr<ILocalAdScreens> screens_;
  AdMode mode_;
  double videoSeconds_;
  std::optional<AdAnswer> nextAnswer_;
  int videosRequested_ = 0;
  int interstitialsShown_ = 0;
};
