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
    paused_ = false;
  }
  bool IsPlaying() const { return voice_ >= 0 && AudioDevice::Current().IsPlaying(voice_); }
  // Sets `volume` and applies it to the clip already playing (fades).
  void SetVolume(float newVolume) {
    volume = newVolume;
    if (voice_ >= 0) AudioDevice::Current().SetVolume(voice_, volume);
  }
  // Holds the playing clip where it is, or lets it go on.
  void Pause() { SetPaused(true); }
  void UnPause() { SetPaused(false); }
  bool IsPaused() const { return paused_; }
  // The device's voice number while a clip was started, else -1.
  int Voice() const { return voice_; }

  void OnDestroy() override { Stop(); }

 private:
  void SetPaused(bool paused) {
    if (voice_ < 0 || paused_ == paused) return;
    paused_ = paused;
    AudioDevice::Current().SetPaused(voice_, paused);
  }
  int voice_ = -1;
  bool paused_ = false;
};

}  // namespace platform
