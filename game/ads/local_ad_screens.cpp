/*
 * Runs three full-screen panels as views on a navigation controller and reports to the caller
 * whether a video was watched to its end. Awake ties the close hooks and buttons to the views. The
 * Show methods set their state first and then push the view, and Update counts that state down on
 * unscaled time. A non-empty videoDone marks a video as running, and the timer, the button and the
 * view's disappearance all end in FinishVideo. interstitialLocked holds the interstitial until
 * Update releases it.
 */
#include "game/ads/local_ad_screens.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/ui/ui_navigation_controller.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// Forwards to the screens while their object lives; after that every request shows nothing.
class ScreensHandle final : public ILocalAdScreens {
 public:
  explicit ScreensHandle(LocalAdScreens& screens) : screens_(&screens) {}
  void ShowVideo(double seconds, std::function<void(bool)> done) override {
    // The component is looked up on each call. Once it is gone, done is dropped without being
    // called, so the requester gets no report.
    if (auto* s = screens_.Get()) s->ShowVideo(seconds, std::move(done));
  }
  void ShowInterstitial(double closableAfter) override {
    if (auto* s = screens_.Get()) s->ShowInterstitial(closableAfter);
  }
  void ShowExitPrompt() override {
    if (auto* s = screens_.Get()) s->ShowExitPrompt();
  }

 private:
  platform::ComponentRef<LocalAdScreens> screens_;
};

// Gives null for a missing controller as well as for an id that is not registered, so callers need
// only one check.
platform::SceneObject* ViewObject(UINavigationController* navigation, std::string_view viewId) {
  UIView* view = navigation ? navigation->GetRegisteredViewById(viewId) : nullptr;
  return view ? &view->Object() : nullptr;
}

}  // namespace

LocalAdScreens::LocalAdScreens(UINavigationController& controller, std::function<void()> quitAction)
    : navigation(&controller), quit(std::move(quitAction)) {}

LocalAdScreens::~LocalAdScreens() = default;

std::shared_ptr<ILocalAdScreens> LocalAdScreens::Handle() { return std::make_shared<ScreensHandle>(*this); }

void LocalAdScreens::Wire(std::string_view viewId, std::string_view buttonPath, std::function<void()> action) {
  platform::SceneObject* view = ViewObject(navigation.Get(), viewId);
  platform::SceneObject* object = view ? view->FindByPath(buttonPath) : nullptr;
  // A view, path or button that is not found leaves the action unattached, without a message.
  if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr) {
    button->onClick.AddListener(std::move(action));
  }
}

void LocalAdScreens::Awake() {
  UINavigationController* nav = navigation.Get();
  if (nav == nullptr) return;
  // Whatever closes the video before its end (its button, the back key) counts as not watched.
  videoHooks.onDisappear = [this] { FinishVideo(false); };
  // Dropping the lock with the view keeps Update from counting on and unlocking a panel that has
  // already gone.
  interstitialHooks.onDisappear = [this] { interstitialLocked = 0.0; };
  nav->RegisterController(&videoHooks, VideoViewId);
  nav->RegisterController(&interstitialHooks, InterstitialViewId);
  Wire(VideoViewId, "Card/CloseButton", [this] { CloseVideo(); });
  Wire(InterstitialViewId, "Card/CloseButton", [this] { CloseInterstitial(); });
  Wire(ExitPromptViewId, "Card/YesButton", [this] { AnswerExitPrompt(true); });
  Wire(ExitPromptViewId, "Card/NoButton", [this] { AnswerExitPrompt(false); });
  if (platform::SceneObject* view = ViewObject(nav, ExitPromptViewId)) {
    if (platform::SceneObject* q = view->FindByPath("Card/Ribbon/Title")) {
      if (auto* text = q->GetComponent<platform::Text>()) text->text = ExitQuestion;
    }
  }
}

void LocalAdScreens::Update() {
  const double dt = platform::Engine::Current().clock.UnscaledDeltaTime();
  // The callback is the running flag, so videoLeft is not touched while no report is owed.
  if (videoDone) {
    videoLeft -= dt;
    // The last frame usually overshoots: with 0.01 s left and a frame of 0.016 s, videoLeft
    // becomes -0.006 and the video counts as watched.
    if (videoLeft <= 0.0) {
      FinishVideo(true);
    } else {
      ShowCountdown();
    }
  }
  if (interstitialLocked > 0.0) {
    interstitialLocked -= dt;
    if (interstitialLocked <= 0.0) {
      // The overshoot is cleared so that InterstitialLockedSeconds does not show a negative time.
      interstitialLocked = 0.0;
      if (UIView* view = navigation ? navigation->GetRegisteredViewById(InterstitialViewId) : nullptr) {
        view->IsClosable = true;
        if (platform::SceneObject* close = view->Object().FindByPath("Card/CloseButton")) close->SetActive(true);
      }
    }
  }
}

void LocalAdScreens::ShowCountdown() {
  platform::SceneObject* view = ViewObject(navigation.Get(), VideoViewId);
  platform::SceneObject* count = view ? view->FindByPath("Card/Countdown") : nullptr;
  if (auto* text = count ? count->GetComponent<platform::Text>() : nullptr) {
    // Rounding up makes 4.2 s left read "5" and 0.3 s read "1", so "0" does not show while time
    // remains. The lower bound keeps a negative length from being displayed.
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(videoLeft, 0.0))));
  }
}

void LocalAdScreens::ShowVideo(double seconds, std::function<void(bool)> done) {
  UINavigationController* nav = navigation.Get();
  if (nav == nullptr) return;
  // A new video replaces one still playing: the old one's report is dropped, never sent late.
  const bool playing = static_cast<bool>(videoDone);
  videoDone = std::move(done);
  videoLeft = seconds;
  // The text is set before the push, so the panel does not open with the last video's number.
  ShowCountdown();
  // While a video is playing its view is already up, so only the callback and the time are
  // replaced.
  if (!playing) nav->PushView(VideoViewId, false);
}

void LocalAdScreens::FinishVideo(bool watched) {
  if (!videoDone) return;
  // The callback is taken out before the view closes. Closing can fire onDisappear, which calls
  // FinishVideo(false); that inner call finds videoDone empty and returns, so a watched video is
  // not reported a second time as not watched.
  auto done = std::exchange(videoDone, nullptr);
  videoLeft = 0.0;
  if (UINavigationController* nav = navigation.Get(); nav && nav->IsViewInStack(VideoViewId)) {
    nav->CloseView(VideoViewId, false);
  }
  // Reporting comes last, so a callback that asks for another video at once finds this one's state
  // already cleared.
  done(watched);
}

void LocalAdScreens::CloseVideo() { FinishVideo(false); }

void LocalAdScreens::ShowInterstitial(double closableAfter) {
  UINavigationController* nav = navigation.Get();
  UIView* view = nav ? nav->GetRegisteredViewById(InterstitialViewId) : nullptr;
  if (view == nullptr) return;
  // Zero or a negative delay means closable at once; 5 hides the close button for five seconds.
  // The exact zero stored here is what the next line compares with.
  interstitialLocked = closableAfter > 0.0 ? closableAfter : 0.0;
  view->IsClosable = interstitialLocked == 0.0;
  if (platform::SceneObject* close = view->Object().FindByPath("Card/CloseButton")) close->SetActive(view->IsClosable);
  // A request while the panel is open only restarts the lock.
  if (!nav->IsViewInStack(InterstitialViewId)) nav->PushView(InterstitialViewId, false);
}

void LocalAdScreens::CloseInterstitial() {
  UINavigationController* nav = navigation.Get();
  if (nav == nullptr || interstitialLocked > 0.0) return;
  if (nav->IsViewInStack(InterstitialViewId)) nav->CloseView(InterstitialViewId, false);
}

void LocalAdScreens::ShowExitPrompt() {
  UINavigationController* nav = navigation.Get();
  if (nav && !nav->IsViewInStack(ExitPromptViewId)) nav->PushView(ExitPromptViewId, false);
}

void LocalAdScreens::AnswerExitPrompt(bool yes) {
  UINavigationController* nav = navigation.Get();
  if (nav && nav->IsViewInStack(ExitPromptViewId)) nav->CloseView(ExitPromptViewId, !yes ? false : true);
  // Yes runs the quit action even if the prompt was no longer in the stack; with no action set, it
  // only closes the prompt.
  if (yes && quit) quit();
}
