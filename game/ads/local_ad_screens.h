#pragma once
// LocalAdScreens: the stand-in plug-in's panels, as views of the scene's navigation controller.
//
//   "ad_video_panel"         full screen; counts the video's seconds down on real time. Running out
//                            reports watched; the close button, the back key or anything else that
//                            closes the view first reports not watched. Exactly one report per video.
//   "ad_interstitial_panel"  full screen; its close button shows, and the view becomes closable,
//                            after the given seconds.
//   "exit_prompt_panel"      "Quit Quenby City?": yes runs the quit action (the start-up's: save as
//                            a pause does, then quit), no and the back key close it.
//
// Lives on its own scene object; the plug-in reaches it through Handle(), which goes quiet once the
// object is gone.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/ui/i_ui_controller.h"
#include "game/ads/i_local_ad_screens.h"
#include "platform/scene/component.h"

class UINavigationController;

class LocalAdScreens final : public platform::Component, public ILocalAdScreens {
 public:
  static constexpr std::string_view VideoViewId = "ad_video_panel";
  static constexpr std::string_view InterstitialViewId = "ad_interstitial_panel";
  static constexpr std::string_view ExitPromptViewId = "exit_prompt_panel";
  static constexpr const char* ExitQuestion = "Quit Quenby City?";

  LocalAdScreens(UINavigationController& navigation, std::function<void()> quit);
  ~LocalAdScreens() override;

  void Awake() override;
  void Update() override;

  void ShowVideo(double seconds, std::function<void(bool watched)> done) override;
  void ShowInterstitial(double closableAfter) override;
  void ShowExitPrompt() override;

  // What the panels' buttons do.
  void CloseVideo();
  void CloseInterstitial();
  void AnswerExitPrompt(bool quit);

  bool VideoShowing() const { return static_cast<bool>(videoDone); }
  double VideoSecondsLeft() const { return videoLeft; }
  double InterstitialLockedSeconds() const { return interstitialLocked; }

  // A forwarding handle for the plug-in.
  std::shared_ptr<ILocalAdScreens> Handle();

 private:
  struct ViewHooks final : IUIController {
    std::function<void()> onDisappear;
    void OnViewAppear() override {}
    void OnViewDisappear() override {
      if (onDisappear) onDisappear();
    }
  };

  void FinishVideo(bool watched);
  void ShowCountdown();
  void Wire(std::string_view viewId, std::string_view buttonPath, std::function<void()> action);

  platform::ComponentRef<UINavigationController> navigation;
  std::function<void()> quit;
  std::function<void(bool)> videoDone;
  double videoLeft = 0.0;
  double interstitialLocked = 0.0;
  ViewHooks videoHooks;
  ViewHooks interstitialHooks;
};
