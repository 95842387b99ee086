/*
 * Animates a view in or out by starting one tween on its scene object. Both entry points store the
 * callback and target in the view's own parameters, then share PerformTransition, which cancels
 * running tweens, picks the animation by type and reports completion through a handle to the view.
 */
#include "framework/ui/transition_controller.h"

#include <utility>

#include "framework/ui/ui_view.h"
#include "platform/app/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

// The engine's manager is looked up on each call when none was set, so the fallback follows
// whichever engine is current.
platform::TweenManager& TransitionController::Tweens() const {
  return tweens_ != nullptr ? *tweens_ : platform::Engine::Current().tweens;
}

void TransitionController::TransitionInView(UIView& view, std::function<void(UIView&)> onComplete) {
  TransitionParameters& params = view.TransitionIn();
  params.onComplete = std::move(onComplete);
  params.targetView = &view;
  PerformTransition(view, params);
}

void TransitionController::TransitionOutView(UIView& view, std::function<void(UIView&)> onComplete) {
  TransitionParameters& params = view.TransitionOut();
  params.onComplete = std::move(onComplete);
  params.targetView = &view;
  PerformTransition(view, params);
}

void TransitionController::Cancel(UIView& view) { Tweens().CancelAll(view.Object().Ref()); }

void TransitionController::PerformTransition(UIView& view, const TransitionParameters& params) {
  platform::TweenManager& tweens = Tweens();
  platform::SceneObject& object = view.Object();
  // Cancelling first keeps an earlier transition from driving the same object against the new one.
  tweens.CancelAll(object.Ref());

  // The view is reached again through a handle: it may be destroyed before the tween ends.
  platform::ComponentRef<UIView> target(params.targetView != nullptr ? params.targetView : &view);
  // The callback is copied into the closure, so a later transition that overwrites the view's
  // parameters does not change what this tween calls.
  auto done = [target, onComplete = params.onComplete] {
    if (UIView* v = target.Get(); v != nullptr && onComplete) onComplete(*v);
  };
  // A fade starts from the present opacity: a view interrupted at 0.4 fades out from 0.4 to 0 over
  // the full duration. The setter outlives this function, so it captures only a handle.
  auto opacityTo = [&](float to, platform::Ease ease) {
    platform::ComponentRef<UIView> fading(&view);
    return platform::Tween::Value(
        object.Ref(), view.Opacity(), to, duration,
        [fading](float alpha) {
          if (UIView* v = fading.Get()) v->SetOpacity(alpha);
        },
        {.ease = ease, .unscaled = true, .onComplete = done});
  };

  // Only z is kept from the current scale; x and y are set outright below.
  const platform::Vector3 scale = object.LocalScale();
  switch (params.transitionType) {
    case TransitionType::FadeIn:
      tweens.Start(opacityTo(1.0f, platform::Ease::OutSine));
      break;
    case TransitionType::FadeOut:
      tweens.Start(opacityTo(0.0f, platform::Ease::OutSine));
      break;
    case TransitionType::ScaleUp:
      // Unlike a fade, scaling jumps to a fixed start, whatever size an interrupted transition
      // left. OutBack then overshoots 1 slightly before settling.
      object.SetLocalScale({0.0f, 0.0f, scale.z});
      tweens.Start(platform::Tween::ScaleTo(object, platform::Vector3{1.0f, 1.0f, scale.z}, duration,
                                            {.ease = platform::Ease::OutBack, .unscaled = true, .onComplete = done}));
      break;
    case TransitionType::ScaleDown:
      object.SetLocalScale({1.0f, 1.0f, scale.z});
      tweens.Start(platform::Tween::ScaleTo(object, platform::Vector3{0.0f, 0.0f, scale.z}, duration,
                                            {.ease = platform::Ease::InBack, .unscaled = true, .onComplete = done}));
      break;
    case TransitionType::SlideIn:
    // Both slides run the same code; the direction comes only from startVal and endVal.
    case TransitionType::SlideOut: {
      const platform::Vector2 from{params.startVal.x, params.startVal.y};
      const platform::Vector2 to{params.endVal.x, params.endVal.y};
      if (auto* rect = object.GetComponent<platform::RectTransform>()) {
        rect->anchoredPosition = from;
        platform::ComponentRef<platform::RectTransform> sliding(rect);
        tweens.Start(platform::Tween::Value(
            object.Ref(), 0.0f, 1.0f, duration,
            [sliding, from, to](float t) {
              // Interpolates between the end points: from (0, -800) to (0, 0), t = 0.25 gives (0,
              // -600).
              if (platform::RectTransform* r = sliding.Get()) r->anchoredPosition = from + (to - from) * t;
            },
            {.ease = platform::Ease::OutSine, .unscaled = true, .onComplete = done}));
        break;
      }
      // Without a RectTransform the object slides by its local position, keeping its depth.
      const float z = object.LocalPosition().z;
      object.SetLocalPosition({from.x, from.y, z});
      tweens.Start(platform::Tween::LocalMoveTo(object, platform::Vector3{to.x, to.y, z}, duration,
                                                {.ease = platform::Ease::OutSine, .unscaled = true, .onComplete = done}));
      break;
    }
  }
}
