#pragma once
// AudioSource: a component that plays one clip at a time through the current audio device.
// Pitch is kept for callers that set it but does not change playback.

#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;

  void Play() {
    Stop();
    voice_ = AudioDevice::Current().Play(clip, volume, loop);
  }
  void Stop() {
    if (voice_ >= 0) AudioDevice::Current().Stop(voice_);
    voice_ = -1;
  }
  bool IsPlaying() const { return voice_ >= 0 && AudioDevice::Current().IsPlaying(voice_); }

  void OnDestroy() override { Stop(); }

 private:
  int voice_ = -1;
};

}  // namespace platform
