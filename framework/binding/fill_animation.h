#pragma once
// FillAnimation: a fill amount that eases linearly to each new target over `length` seconds.
// A new target starts from the previous target (not from where the fill happens to be), and the
// fill is exactly the target once the time is used up. A length of 0 (or less) jumps at once.

#include <algorithm>

struct FillAnimation {
  float length = 0.5f;  // seconds
  float start = 0.0f;
  float target = 0.0f;
  float timeCount = 1.0f;  // 0 at a new target, 1 when done

  // `value` clamped to [0, 1] becomes the target. The same target again (a binding re-delivering
  // its value) changes nothing, so a running animation neither restarts nor jumps to its end.
  void Retarget(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == target) return;
    start = target;
    target = clamped;
    timeCount = 0.0f;
  }
  bool Running() const { return timeCount < 1.0f; }
  // Moves on by `deltaTime` seconds and returns the fill.
  float Advance(float deltaTime) {
    if (Running()) timeCount = length > 0.0f ? timeCount + deltaTime / length : 1.0f;
    return Fill();
  }
  float Fill() const { return timeCount >= 1.0f ? target : start + (target - start) * timeCount; }
};
