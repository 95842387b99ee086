#pragma once
// Animator: plays named clips when triggers fire ("Spawn", "idle", "CoinPop", "Shake", ...).
//
// A clip is a short keyframe animation of the object's drawn offset, scale and rotation; renderers
// apply the current pose on top of the transform, so game code never sees an animated position.
// Triggers without a clip are still recorded, which is what tests look at.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace platform {

struct AnimationKey {
  float time = 0.0f;
  Vector2 offset{};
  float scale = 1.0f;
  float rotation = 0.0f;  // degrees about the screen axis
};

struct AnimationClip {
  std::vector<AnimationKey> keys;  // sorted by time; the pose between keys is interpolated
  bool loop = false;
  float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

class Animator : public Component {
 public:
  std::map<std::string, AnimationClip, std::less<>> clips;
  std::string defaultClip;  // looped when no triggered clip plays (may be empty)

  void SetTrigger(std::string_view name);
  // Advances the current clip; called by the frame loop through Update.
  void Advance(float seconds);

  const std::string& LastTrigger() const { return lastTrigger_; }
  int TriggerCount(std::string_view name) const;
  const std::string& CurrentClip() const { return current_; }
  AnimationKey CurrentPose() const;

  void Update() override;

 private:
  std::string lastTrigger_;
  std::map<std::string, int, std::less<>> counts_;
  std::string current_;
  float time_ = 0.0f;
};

}  // namespace platform
