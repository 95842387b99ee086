#pragma once
// ParticleEffect: a looping sparkle of a sprite around its object while playing.

#include "platform/scene/component.h"
#include "platform/scene/sprite.h"

namespace platform {

class ParticleEffect : public Component {
 public:
  SpriteRef sprite;
  int sortingOrder = 0;
  bool playOnAwake = true;
  float radius = 0.5f;
  int count = 6;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

  void Awake() override { playing_ = playOnAwake; }

 private:
  bool playing_ = false;
};

}  // namespace platform
