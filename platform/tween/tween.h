#pragma once
// Tween: the description of an animation, built by the factories below and run by a TweenManager
// (TweenManager::Start). Nothing moves until it is started; no reference to the Tween is kept.
//
// A Tween is a sequence of one or more steps. Then appends the steps of another Tween, so
//   Tween::ScaleTo(icon, 2.0f, 0.15f, {.ease = Ease::OutCubic})
//       .Then(Tween::ScaleTo(icon, 1.0f, 0.15f, {.ease = Ease::InCubic}))
// is one pulse under one handle. Each step keeps its own options (delay, curve, clock, completion).
//
// Targets are held by handle. When a step's object (or, for colour tweens, its renderer) is
// destroyed, the whole tween ends quietly at its next update and no completion runs. Hidden
// (inactive) targets keep tweening.
//
// Start values are read when a step begins, at its first update once its delay is over, so
// whatever the caller sets between starting a tween and the next frame is where it starts from.
// Value tweens are the exception: they run between the two numbers they were given, and suit
// anything this file does not know (opacity groups, camera sizes): the step action receives the
// current value and is called with the exact end value last.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/easing.h"

namespace platform {

class SceneObject;
class SpriteRenderer;
class TextRenderer;

// Every field has a default initializer, so a designated initializer may name only the fields it
// needs: {.ease = Ease::OutExpo, .onComplete = done}.
struct TweenOptions {
  Ease ease = Ease::Default;
  // Seconds waited, on the step's own clock, before the step reads its start value and begins.
  float delay = 0.0f;
  // Counts real (unscaled) time, which runs on while the time scale is 0: for panels and other
  // screens that must animate while the game is paused. By default a step counts game time.
  bool unscaled = false;
  // Runs once the end value has been applied; not when the tween is cancelled or its target dies.
  std::function<void()> onComplete{};
};

class Tween {
 public:
  // An empty Tween; starting it does nothing.
  Tween() = default;

  // Negative or NaN durations and delays count as 0 in every factory.

  // ---- scene objects
  // World position.
  static Tween MoveTo(SceneObject& object, Vector3 world, float duration, TweenOptions options = {});
  static Tween LocalMoveTo(SceneObject& object, Vector3 local, float duration, TweenOptions options = {});
  // World x only; y and z are left to whatever else moves them meanwhile.
  static Tween MoveXTo(SceneObject& object, float worldX, float duration, TweenOptions options = {});
  // Local y from where it is when the step begins, by `amount`.
  static Tween LocalMoveYBy(SceneObject& object, float amount, float duration, TweenOptions options = {});
  // World position of `destination`, followed while it moves. Should the destination be
  // destroyed on the way, the tween ends at the last position it was seen at.
  static Tween MoveToObject(SceneObject& object, const SceneObject& destination, float duration,
                            TweenOptions options = {});
  static Tween ScaleTo(SceneObject& object, Vector3 localScale, float duration, TweenOptions options = {});
  static Tween ScaleTo(SceneObject& object, float uniformScale, float duration, TweenOptions options = {});
  // Local rotation as a turn about z, from the current z angle (in (-180, 180]) to `degrees`
  // numerically, so 0 to 360 is a full turn. Any turn about x or y is dropped.
  static Tween RotateZTo(SceneObject& object, float degrees, float duration, TweenOptions options = {});

  // ---- renderers: the target for cancelling is the renderer's object
  static Tween SpriteColorTo(SpriteRenderer& sprite, Color color, float duration, TweenOptions options = {});
  static Tween TextColorTo(TextRenderer& text, Color color, float duration, TweenOptions options = {});
  static Tween TextAlphaTo(TextRenderer& text, float alpha, float duration, TweenOptions options = {});

  // ---- plain values
  static Tween Value(float from, float to, float duration, std::function<void(float)> onStep,
                     TweenOptions options = {});
  // Tied to `target`: cancelled by TweenManager::CancelAll(target), ended quietly when it dies.
  static Tween Value(ObjectRef target, float from, float to, float duration, std::function<void(float)> onStep,
                     TweenOptions options = {});

  // Appends the steps of `next`, to run once this Tween's last step has completed.
  Tween& Then(Tween next) &;
  Tween Then(Tween next) &&;

  bool IsEmpty() const { return steps_.empty(); }
  std::size_t StepCount() const { return steps_.size(); }

 private:
  friend class TweenManager;

  enum class Kind {
    Move, LocalMove, MoveX, LocalMoveYBy, MoveToObject, Scale, RotateZ,
    SpriteColor, TextColor, TextAlpha, Value,
  };

  struct Step {
    Kind kind = Kind::Value;
    ObjectRef target{};                // the object moved, or the value tween's tie; may be null
    ObjectRef destination{};           // MoveToObject
    ComponentRef<Component> renderer{};  // colour kinds
    float end[4] = {0, 0, 0, 0};       // the end value (the amount for LocalMoveYBy), as many floats as the kind has
    float from = 0.0f;                 // Value
    float duration = 0.0f;
    TweenOptions options{};
    std::function<void(float)> onStep{};  // Value
  };

  static Tween Single(Step step);

  std::vector<Step> steps_;
};

}  // namespace platform
