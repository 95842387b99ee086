#pragma once
// TransitionController: plays a view's in and out animations on the engine's tweens, always on
// unscaled time so panels still animate while the game is paused at a time scale of 0.
//
//   FadeIn     group opacity from its current value to 1   (OutSine)
//   FadeOut    group opacity to 0                          (OutSine)
//   ScaleUp    scale set to 0, then to 1                   (OutBack)
//   ScaleDown  scale set to 1, then to 0                   (InBack)
//   SlideIn/SlideOut  placed at startVal at once, then moved to endVal (the anchored position of
//                     the view's RectTransform, else its local position)
//
// Every kind lasts `duration` and ends by calling the parameters' onComplete with the view, which
// is how the navigation controller learns the view left its transition. Starting a transition on
// a view cancels the one still running on it (its completion never runs): otherwise a view closed
// and pushed again at once would be hidden by the old fade-out finishing late.

#include <functional>

#include "framework/ui/transition_parameters.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class TweenManager;
}  // namespace platform

class TransitionController {
 public:
  // Without a manager, the current engine's tweens are used.
  explicit TransitionController(platform::TweenManager* tweens = nullptr) : tweens_(tweens) {}

  float duration = 0.2f;     // seconds, every transition
  float bgDuration = 0.15f;  // kept for templates that set it; no transition reads it

  void Init() {}

  // Take the view's in (out) parameters, give them `onComplete` and the view, and play them.
  void TransitionInView(UIView& view, std::function<void(UIView&)> onComplete);
  void TransitionOutView(UIView& view, std::function<void(UIView&)> onComplete);
  void PerformTransition(UIView& view, const TransitionParameters& params);
  // Stops the view's running transition where it is; its completion does not run.
  void Cancel(UIView& view);

 private:
  platform::TweenManager& Tweens() const;

  platform::TweenManager* tweens_;
};
