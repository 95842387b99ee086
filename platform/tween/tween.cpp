/*
 * Turns requests such as a move or a fade into step records: a factory fills in one step, and Then
 * joins steps into a sequence. Targets are kept as handles and goals as up to four floats, so a
 * step is plain data until a TweenManager runs it. Single builds the one-step tweens and
 * normalizes their times.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace platform {

namespace {

// NaN needs its own test, because NaN < 0 is false and would slip past the comparison. Infinity
// passes through unchanged.
float Seconds(float value) { return std::isnan(value) || value < 0.0f ? 0.0f : value; }

}  // namespace

Tween Tween::Single(Step step) {
  step.duration = Seconds(step.duration);
  step.options.delay = Seconds(step.options.delay);
  Tween tween;
  tween.steps_.push_back(std::move(step));
  return tween;
}

Tween Tween::MoveTo(SceneObject& object, Vector3 world, float duration, TweenOptions options) {
  return Single({.kind = Kind::Move, .target = object.Ref(), .end = {world.x, world.y, world.z, 0},
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::LocalMoveTo(SceneObject& object, Vector3 local, float duration, TweenOptions options) {
  return Single({.kind = Kind::LocalMove, .target = object.Ref(), .end = {local.x, local.y, local.z, 0},
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::MoveXTo(SceneObject& object, float worldX, float duration, TweenOptions options) {
  return Single({.kind = Kind::MoveX, .target = object.Ref(), .end = {worldX, 0, 0, 0},
                 .duration = duration, .options = std::move(options)});
}

// The end value holds a distance here, not a position: an amount of 2 that begins at y 3 finishes
// at y 5.
Tween Tween::LocalMoveYBy(SceneObject& object, float amount, float duration, TweenOptions options) {
  return Single({.kind = Kind::LocalMoveYBy, .target = object.Ref(), .end = {amount, 0, 0, 0},
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::MoveToObject(SceneObject& object, const SceneObject& destination, float duration,
                          TweenOptions options) {
  // No end value is given, since the goal is read from the destination handle while the step runs.
  return Single({.kind = Kind::MoveToObject, .target = object.Ref(), .destination = destination.Ref(),
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::ScaleTo(SceneObject& object, Vector3 localScale, float duration, TweenOptions options) {
  return Single({.kind = Kind::Scale, .target = object.Ref(),
                 .end = {localScale.x, localScale.y, localScale.z, 0}, .duration = duration,
                 .options = std::move(options)});
}

Tween Tween::ScaleTo(SceneObject& object, float uniformScale, float duration, TweenOptions options) {
  return ScaleTo(object, Vector3{uniformScale, uniformScale, uniformScale}, duration, std::move(options));
}

Tween Tween::RotateZTo(SceneObject& object, float degrees, float duration, TweenOptions options) {
  return Single({.kind = Kind::RotateZ, .target = object.Ref(), .end = {degrees, 0, 0, 0},
                 .duration = duration, .options = std::move(options)});
}

// Two handles are kept: target lets the tween be found and cancelled by object, while renderer is
// what gets written and what decides whether the step is still alive.
Tween Tween::SpriteColorTo(SpriteRenderer& sprite, Color color, float duration, TweenOptions options) {
  return Single({.kind = Kind::SpriteColor, .target = sprite.ObjectHandle(),
                 .renderer = ComponentRef<Component>(&sprite), .end = {color.r, color.g, color.b, color.a},
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::TextColorTo(TextRenderer& text, Color color, float duration, TweenOptions options) {
  return Single({.kind = Kind::TextColor, .target = text.ObjectHandle(),
                 .renderer = ComponentRef<Component>(&text), .end = {color.r, color.g, color.b, color.a},
                 .duration = duration, .options = std::move(options)});
}

Tween Tween::TextAlphaTo(TextRenderer& text, float alpha, float duration, TweenOptions options) {
  return Single({.kind = Kind::TextAlpha, .target = text.ObjectHandle(),
                 .renderer = ComponentRef<Component>(&text), .end = {alpha, 0, 0, 0}, .duration = duration,
                 .options = std::move(options)});
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onStep,
                   TweenOptions options) {
  // The null target means no tie, so no object's death ends this tween and CancelAll cannot reach
  // it.
  return Value(ObjectRef{}, from, to, duration, std::move(onStep), std::move(options));
}

Tween Tween::Value(ObjectRef target, float from, float to, float duration, std::function<void(float)> onStep,
                   TweenOptions options) {
  return Single({.kind = Kind::Value, .target = target, .end = {to, 0, 0, 0}, .from = from,
                 .duration = duration, .options = std::move(options), .onStep = std::move(onStep)});
}

// Taking next by value lets a Tween be appended to itself: the loop walks the copy, not the vector
// it is growing.
Tween& Tween::Then(Tween next) & {
  for (Step& step : next.steps_) steps_.push_back(std::move(step));
  return *this;
}

Tween Tween::Then(Tween next) && {
  // *this is an lvalue here, so this picks the & overload and does not call itself. Returning by
  // value keeps chains of temporaries from dangling.
  Then(std::move(next));
  return std::move(*this);
}

}  // namespace platform
