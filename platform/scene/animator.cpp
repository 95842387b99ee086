/*
 * Keeps one current clip and its elapsed time: triggers switch the clip, Advance moves the time,
 * and CurrentPose samples the keys without changing either.
 */
#include "platform/scene/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace platform {

void Animator::SetTrigger(std::string_view name) {
  lastTrigger_ = std::string(name);
  ++counts_[lastTrigger_];
  // A name without a clip is only recorded and the playing clip carries on; repeating a trigger
  // restarts its clip.
  if (clips.find(name) != clips.end()) {
    current_ = lastTrigger_;
    time_ = 0.0f;
  }
}

int Animator::TriggerCount(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void Animator::Update() { Advance(Object().GetScene().DeltaTime()); }

void Animator::Advance(float seconds) {
  if (current_.empty()) {
    if (defaultClip.empty()) return;
    current_ = defaultClip;
    time_ = 0.0f;
  }
  auto it = clips.find(current_);
  if (it == clips.end()) {
    current_.clear();
    return;
  }
  time_ += seconds;
  float duration = it->second.Duration();
  if (time_ >= duration) {
    // A loop keeps its overshoot: with duration 0.5, time 0.6 wraps to 0.1. A zero duration would
    // make fmod return NaN.
    if (it->second.loop && duration > 0.0f) {
      time_ = std::fmod(time_, duration);
    } else {
      // Clearing the name lets the next Advance start the default clip; the default itself stays
      // current and restarts.
      current_ = current_ == defaultClip ? current_ : std::string();
      time_ = 0.0f;
    }
  }
}

AnimationKey Animator::CurrentPose() const {
  auto it = clips.find(current_);
  if (it == clips.end() || it->second.keys.empty()) return {};
  const auto& keys = it->second.keys;
  if (time_ <= keys.front().time) return keys.front();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time_ <= keys[i].time) {
      const AnimationKey& a = keys[i - 1];
      const AnimationKey& b = keys[i];
      float span = b.time - a.time;
      // With keys at 0 and 0.4, time 0.1 gives t = 0.25.
      float t = span > 0 ? (time_ - a.time) / span : 1.0f;
      return {time_, a.offset + (b.offset - a.offset) * t, a.scale + (b.scale - a.scale) * t,
              a.rotation + (b.rotation - a.rotation) * t};
    }
  }
  return keys.back();
}

}  // namespace platform
