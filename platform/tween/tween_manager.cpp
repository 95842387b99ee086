/*
 * Runs tweens held in reusable slots, which the other lists name by index and generation. Start
 * fills a slot, lists it in start order and indexes it by target; Update then walks that order and
 * Advance spends the frame's time on waiting, reading start values, applying eased values and
 * finishing steps. End only bumps the generation, which makes old handles and entries stale at
 * once, while the steps stay in place until callbackDepth_ is back to 0. That delay matters
 * because a callback may end the very tween whose std::function is executing.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/slot_list.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace platform {

namespace {

// A duration equal to a sum of frame lengths must not miss its last frame by a rounding error.
constexpr double kTimeTolerance = 1e-6;

// Infinity counts as 0 too, so one broken frame length cannot finish every tween at once.
double FrameSeconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0; }

// Exact at both ends, so a finished tween lands on its end value and not a rounding error away.
float Mix(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

Vector3 MixVector(const float from[4], const float to[4], float t) {
  return {Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t)};
}

Color MixColor(const float from[4], const float to[4], float t) {
  return {Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t), Mix(from[3], to[3], t)};
}

void Store(float out[4], Vector3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

void Store(float out[4], Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Stops exceptions here so that the bookkeeping after a callback still runs. The callback is held
// by reference, so its owner has to outlive the call.
template <class Callback, class... Args>
void Invoke(const char* what, const Callback& callback, Args... args) {
  try {
    callback(args...);
  } catch (const std::exception& e) {
    LogError(std::string("TWEEN: ") + what + " threw: " + e.what());
  } catch (...) {
    LogError(std::string("TWEEN: ") + what + " threw an exception of unknown type");
  }
}

// Tells a null handle from one whose object has died: both give no object, but only the null one
// means that there was never a tie.
bool HasTarget(const ObjectRef& target) { return !(target == ObjectRef{}); }

// Null once the renderer or its object is gone. Every use checks again: it costs little, and a
// removed renderer is then never written whatever path led here.
template <class T>
T* RendererOf(const ComponentRef<Component>& renderer) {
  // The cast does not check the type. It relies on the factories pairing a sprite kind with a
  // sprite and a text kind with a text.
  return static_cast<T*>(renderer.Get());
}

}  // namespace

// ---- one step's values

bool TweenManager::TargetAlive(const Step& step) {
  // Colour kinds look at the renderer, since it can be removed while its object lives on. For the
  // rest a null target counts as alive, which keeps untied value tweens running.
  switch (step.kind) {
    case Tween::Kind::SpriteColor:
    case Tween::Kind::TextColor:
    case Tween::Kind::TextAlpha: return step.renderer.Get() != nullptr;
    default: return !HasTarget(step.target) || step.target.IsAlive();
  }
}

void TweenManager::Begin(Running& r, const Step& step) {
  using Kind = Tween::Kind;
  // Null for an untied value tween, whose case does not touch it. The other cases that use it
  // depend on the caller having checked TargetAlive.
  SceneObject* object = step.target.Get();
  std::copy(step.end, step.end + 4, r.to);
  switch (step.kind) {
    case Kind::Move: Store(r.from, object->Position()); break;
    case Kind::LocalMove: Store(r.from, object->LocalPosition()); break;
    case Kind::MoveX: r.from[0] = object->Position().x; break;
    case Kind::LocalMoveYBy:
      r.from[0] = object->LocalPosition().y;
      // The goal is fixed once, from the y read here: y 3 with an amount of 2 gives 5, whatever
      // moves the object later.
      r.to[0] = r.from[0] + step.end[0];
      break;
    case Kind::MoveToObject: {
      const Vector3 start = object->Position();
      Store(r.from, start);
      const SceneObject* destination = step.destination.Get();
      // With the destination already gone, the start doubles as the goal and the object stays
      // where it is.
      Store(r.to, destination ? destination->Position() : start);
      break;
    }
    case Kind::Scale: Store(r.from, object->LocalScale()); break;
    // The angle read is in (-180, 180], so an object turned to 270 starts from -90, and a tween to
    // 0 turns it by 90 degrees, not back by 270.
    case Kind::RotateZ: r.from[0] = object->LocalRotation().ZDegrees(); break;
    case Kind::SpriteColor:
      if (auto* sprite = RendererOf<SpriteRenderer>(step.renderer)) Store(r.from, sprite->color);
      break;
    case Kind::TextColor:
      if (auto* text = RendererOf<TextRenderer>(step.renderer)) Store(r.from, text->color);
      break;
    case Kind::TextAlpha:
      if (auto* text = RendererOf<TextRenderer>(step.renderer)) r.from[0] = text->color.a;
      break;
    case Kind::Value: r.from[0] = step.from; break;
  }
}

void TweenManager::Apply(Running& r, const Step& step, float t) {
  using Kind = Tween::Kind;
  SceneObject* object = step.target.Get();
  switch (step.kind) {
    case Kind::Move: object->SetPosition(MixVector(r.from, r.to, t)); break;
    case Kind::LocalMove: object->SetLocalPosition(MixVector(r.from, r.to, t)); break;
    case Kind::MoveX: {
      // The position is read afresh so that only x is replaced. Writing back a y and z saved at
      // the start would undo other movement.
      Vector3 p = object->Position();
      p.x = Mix(r.from[0], r.to[0], t);
      object->SetPosition(p);
      break;
    }
    case Kind::LocalMoveYBy: {
      Vector3 p = object->LocalPosition();
      p.y = Mix(r.from[0], r.to[0], t);
      object->SetLocalPosition(p);
      break;
    }
    case Kind::MoveToObject:
      // The goal follows the destination while the start stays fixed: from 0, a goal of 10 gives 5
      // at t = 0.5, and if it has moved to 20 by t = 0.75 the result is 15. Once the destination
      // is gone, r.to keeps its last position.
      if (const SceneObject* destination = step.destination.Get()) Store(r.to, destination->Position());
      object->SetPosition(MixVector(r.from, r.to, t));
      break;
    case Kind::Scale: object->SetLocalScale(MixVector(r.from, r.to, t)); break;
    case Kind::RotateZ:
      object->SetLocalRotation(Quaternion::AngleAxis(Mix(r.from[0], r.to[0], t), Vector3::Forward()));
      break;
    case Kind::SpriteColor:
      if (auto* sprite = RendererOf<SpriteRenderer>(step.renderer)) sprite->color = MixColor(r.from, r.to, t);
      break;
    case Kind::TextColor:
      if (auto* text = RendererOf<TextRenderer>(step.renderer)) text->color = MixColor(r.from, r.to, t);
      break;
    case Kind::TextAlpha:
      if (auto* text = RendererOf<TextRenderer>(step.renderer)) text->color.a = Mix(r.from[0], r.to[0], t);
      break;
    case Kind::Value:
      // The action may end this tween. Its steps, and so the function being called, survive
      // because callbackDepth_ is above 0 here.
      if (step.onStep) Invoke("a tween's step action", step.onStep, Mix(r.from[0], r.to[0], t));
      break;
  }
}

// ---- the manager

TweenManager::TweenManager() : self_(this, [](TweenManager*) {}) {}

TweenManager::~TweenManager() {
  // Handles read as inactive from here on, even from destructors of the callbacks below.
  self_.reset();
}

// Generations start at 1 and skip 0, so a null handle never matches, and an entry from a slot's
// earlier tween fails on the generation.
bool TweenManager::IsCurrent(std::uint32_t index, std::uint32_t generation) const {
  return index < slots_.size() && slots_[index].active && slots_[index].generation == generation;
}

bool TweenManager::Matches(const Running& running, ObjectRef target) const {
  // Starts at the current step, so a chain that has finished its steps on one object and moved on
  // to another no longer matches the first.
  for (std::size_t i = running.current; i < running.steps.size(); ++i) {
    if (running.steps[i].target == target) return true;
  }
  return false;
}

TweenHandle TweenManager::Start(Tween tween) {
  if (tween.IsEmpty()) {
    LogWarning("TWEEN: an empty tween was not started");
    return {};
  }
  std::uint32_t index = TakeSlot(slots_, freeSlots_);
  Running& r = slots_[index];
  r.active = true;
  r.steps = std::move(tween.steps_);
  r.current = 0;
  ResetStep(r);
  // Counted before the size test below, so with 10 active tweens the order list is compacted once
  // it exceeds 84 entries. That is skipped inside callbacks, because Update is walking the list by
  // position.
  ++activeCount_;
  // Without Updates (a paused loop that still cancels and starts) stale entries would pile up.
  if (callbackDepth_ == 0 && order_.size() > 2 * activeCount_ + 64) Compact();
  order_.push_back({index, r.generation});
  IndexTargets(r, {index, r.generation});
  return TweenHandle(self_, index, r.generation);
}

bool TweenManager::IsActive(TweenHandle handle) const {
  // The manager is compared as well, because another manager's handle can carry the same index and
  // generation.
  if (handle.manager_.lock().get() != this || !IsCurrent(handle.index_, handle.generation_)) return false;
  const Running& r = slots_[handle.index_];
  // A tween whose target has died reads as inactive at once, though it keeps its slot until
  // something ends it.
  return TargetAlive(r.steps[r.current]);
}

TweenManager::TargetKey TweenManager::KeyOf(ObjectRef target) {
  return {target.IssuingScene(), target.Index(), target.Generation()};
}

void TweenManager::IndexTargets(const Running& running, Entry entry) {
  for (std::size_t i = 0; i < running.steps.size(); ++i) {
    const ObjectRef target = running.steps[i].target;
    if (target == ObjectRef{}) continue;
    bool seen = false;
    // Looks back for the same target, so a pulse of two scale steps on one icon is listed once
    // under that icon and CancelAll does not meet it twice.
    for (std::size_t j = 0; j < i && !seen; ++j) seen = running.steps[j].target == target;
    if (!seen) byTarget_[KeyOf(target)].push_back(entry);
  }
}

void TweenManager::UnindexTargets(const Running& running) {
  for (const Step& step : running.steps) {
    if (step.target == ObjectRef{}) continue;
    auto it = byTarget_.find(KeyOf(step.target));
    // An earlier step with the same target may already have removed this key.
    if (it == byTarget_.end()) continue;
    // Works because End has already changed the generation. It sweeps out other ended tweens under
    // this key too.
    std::erase_if(it->second, [this](const Entry& e) { return !IsCurrent(e.index, e.generation); });
    if (it->second.empty()) byTarget_.erase(it);
  }
}

bool TweenManager::IsTweening(ObjectRef target) const {
  if (target == ObjectRef{}) return false;
  const auto indexed = byTarget_.find(KeyOf(target));
  if (indexed == byTarget_.end()) return false;
  for (const Entry& entry : indexed->second) {
    // Both tests are needed: the index keeps ended tweens until their storage is released, and
    // chains whose steps on this target are already over.
    if (IsCurrent(entry.index, entry.generation) && Matches(slots_[entry.index], target)) return true;
  }
  return false;
}

bool TweenManager::Cancel(TweenHandle handle) {
  if (handle.manager_.lock().get() != this || !IsCurrent(handle.index_, handle.generation_)) return false;
  // Read before End, which would make it false. A tween with a dead target is still ended, but the
  // result is false.
  const bool wasActive = IsActive(handle);
  End(handle.index_);
  return wasActive;
}

bool TweenManager::Complete(TweenHandle handle) {
  if (handle.manager_.lock().get() != this || !IsCurrent(handle.index_, handle.generation_)) return false;
  const bool wasActive = IsActive(handle);
  // Holds back the release of ended tweens while FinishAll works on their steps. Only the
  // outermost level releases them.
  ++callbackDepth_;
  FinishAll({handle.index_, handle.generation_});
  if (--callbackDepth_ == 0) ReleaseEnded();
  return wasActive;
}

std::size_t TweenManager::CancelAll(ObjectRef target, bool complete) {
  if (target == ObjectRef{}) return 0;
  // Collected up front, because completions can start tweens and so change the index during the
  // loop. This is also what spares those new tweens.
  std::vector<Entry> matching;
  const auto indexed = byTarget_.find(KeyOf(target));
  if (indexed == byTarget_.end()) return 0;
  for (const Entry& entry : indexed->second) {
    if (IsCurrent(entry.index, entry.generation) && Matches(slots_[entry.index], target)) matching.push_back(entry);
  }
  ++callbackDepth_;
  std::size_t count = 0;
  for (const Entry& entry : matching) {
    // An earlier completion may have ended it already.
    if (!IsCurrent(entry.index, entry.generation)) continue;
    ++count;
    if (complete) {
      FinishAll(entry);
    } else {
      End(entry.index);
    }
  }
  if (--callbackDepth_ == 0) ReleaseEnded();
  return count;
}

double TweenManager::SecondsToNextStepEnd() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& entry : order_) {
    if (!IsCurrent(entry.index, entry.generation)) continue;
    const Running& r = slots_[entry.index];
    if (r.current >= r.steps.size()) continue;
    // A pending delay is reported without the duration after it, so a caller stops at the moment
    // the start value is read. With no delay left, a duration of 0.5 and 0.3 elapsed give 0.2.
    const double left = r.delayLeft > 0.0 ? r.delayLeft : r.steps[r.current].duration - r.elapsed;
    next = std::min(next, std::max(0.0, left));
  }
  return next;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (callbackDepth_ > 0) {
    LogWarning("TWEEN: Update called from a tween callback; ignored");
    return;
  }
  const double scaled = FrameSeconds(deltaTime);
  const double unscaled = FrameSeconds(unscaledDeltaTime);
  ++callbackDepth_;
  // Tweens started by callbacks are appended past `count` and wait for the next Update.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because a callback that starts a tween can make order_ reallocate.
    const Entry entry = order_[i];
    if (IsCurrent(entry.index, entry.generation)) Advance(entry, scaled, unscaled);
  }
  --callbackDepth_;
  ReleaseEnded();
  Compact();
}

void TweenManager::Advance(Entry entry, double scaledSeconds, double unscaledSeconds) {
  Running& r = slots_[entry.index];
  // The clock is chosen once per call, which holds for later steps because the loop goes on only
  // while they use the same one.
  double seconds = r.steps[r.current].options.unscaled ? unscaledSeconds : scaledSeconds;
  while (IsCurrent(entry.index, entry.generation)) {
    const Step& step = r.steps[r.current];
    // Checked for each step, as a chain can change targets and a completion can destroy the next
    // one.
    if (!TargetAlive(step)) {
      End(entry.index);
      return;
    }
    if (r.delayLeft > 0.0) {
      if (seconds + kTimeTolerance < r.delayLeft) {
        r.delayLeft -= seconds;
        return;
      }
      // Time beyond the delay goes to the step itself: a 0.25 frame against a delay of 0.1 leaves
      // 0.15.
      seconds = std::max(0.0, seconds - r.delayLeft);
      r.delayLeft = 0.0;
    }
    if (!r.begun) {
      Begin(r, step);
      r.begun = true;
    }
    r.elapsed += seconds;
    if (r.elapsed + kTimeTolerance < step.duration) {
      const auto progress = static_cast<float>(r.elapsed / step.duration);
      Apply(r, step, Evaluate(step.options.ease, progress));
      return;
    }
    // A 0.25 frame that ends a fresh 0.1 step hands 0.15 to the next one, so chains do not drift
    // with the frame length. Steps of duration 0 can finish one after another in a single update.
    const double leftover = std::max(0.0, r.elapsed - step.duration);
    const bool unscaled = step.options.unscaled;
    if (!FinishStep(entry)) return;
    // Leftover time is only meaningful on the clock it was counted on.
    if (r.steps[r.current].options.unscaled != unscaled) return;
    seconds = leftover;
  }
}

bool TweenManager::FinishStep(Entry entry) {
  Running& r = slots_[entry.index];
  // A value tween's end-value step action asked to complete it: the finish under way does that.
  if (r.finishing) return false;
  Step& step = r.steps[r.current];
  // Completing a tween early can arrive before its first update or during its delay. The goal of a
  // relative move or a followed object is not known until Begin has run.
  if (!r.begun) {
    Begin(r, step);
    r.begun = true;
  }
  r.finishing = true;
  Apply(r, step, 1.0f);
  r.finishing = false;
  // The step action of a value tween may have cancelled or completed this very tween.
  if (!IsCurrent(entry.index, entry.generation)) return false;
  // Taken out of the step so that it runs from a local, after the tween has ended or moved on. A
  // completion that cancels or completes this tween then acts on the remaining steps, not on this
  // one again.
  std::function<void()> completion = std::move(step.options.onComplete);
  step.options.onComplete = nullptr;
  const bool last = r.current + 1 >= r.steps.size();
  if (last) {
    End(entry.index);
  } else {
    ++r.current;
    ResetStep(r);
  }
  if (completion) Invoke("a tween's completion", completion);
  // Checked again, since the completion may have ended the tween.
  return !last && IsCurrent(entry.index, entry.generation);
}

// Finishes step after step without looking at delays. Callers raise callbackDepth_ first, so the
// slot's steps outlast the callbacks. If a target dies on the way, the remaining steps are dropped
// without their completions.
void TweenManager::FinishAll(Entry entry) {
  while (IsCurrent(entry.index, entry.generation)) {
    Running& r = slots_[entry.index];
    if (!TargetAlive(r.steps[r.current])) {
      End(entry.index);
      return;
    }
    if (!FinishStep(entry)) return;
  }
}

// The from and to values are left as they are, because Begin sets what the step needs before Apply
// reads it.
void TweenManager::ResetStep(Running& running) {
  running.delayLeft = running.steps[running.current].options.delay;
  running.elapsed = 0.0;
  running.begun = false;
  running.finishing = false;
}

// The index must name a running tween, which callers establish with IsCurrent. A second call for
// the same tween would lower activeCount_ twice.
void TweenManager::End(std::uint32_t index) {
  Running& r = slots_[index];
  r.active = false;
  if (++r.generation == 0) r.generation = 1;  // 0 is the null handle's
  --activeCount_;
  ended_.push_back(index);
  if (callbackDepth_ == 0) ReleaseEnded();
}

void TweenManager::ReleaseEnded() {
  // A callback's destructor could end further tweens; take the list first so that stays sound.
  std::vector<std::uint32_t> ended;
  ended.swap(ended_);
  for (std::uint32_t index : ended) {
    // Has to come before the steps are taken away, since they name the index keys to clean up.
    UnindexTargets(slots_[index]);
    // Moved to a local so that captured objects are destroyed after the slot is empty and back on
    // the free list. Their destructors may then start or end tweens.
    std::vector<Step> doomed = std::move(slots_[index].steps);
    slots_[index].steps.clear();
    freeSlots_.push_back(index);
  }
}

// Keeps start order. It must not run during Update's loop, where shifting entries would make the
// loop skip some.
void TweenManager::Compact() {
  std::erase_if(order_, [this](const Entry& e) { return !IsCurrent(e.index, e.generation); });
}

}  // namespace platform
