/*
 * These tests drive audio sources against a recording device whose clock is a plain double, so
 * clip lengths and pauses are checked without waiting or making sound. The test writes a silent
 * WAV, loads it through the device, gives the clip to a source and then moves `now` by hand. The
 * device must be made current before a source plays, and it is cleared again once the scene has
 * gone.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace platform {
namespace {

using testing_support::WriteSilentWav;

TEST(RecordingAudioDevice, SourcesPlayForTheClipLengthAndAreRecorded) {
  testing_support::TempDir dir;
  WriteSilentWav(dir / "pop.wav", 0.5);
  double now = 10.0;
  RecordingAudioDevice device(&now);
  AudioDevice::SetCurrent(&device);
  {
    // The inner block ends the scene, and the source in it, while the device is still current and
    // alive.
    Scene scene;
    auto& source = scene.CreateObject("AudioPlayer").AddComponent<AudioSource>();
    source.clip = device.Load("Sounds/pop", dir / "pop.wav");
    ASSERT_NEAR(source.clip->lengthSeconds, 0.5, 1e-9);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Playback began at 10.0 and lasts 0.5 s, so it ends at 10.5.
    now = 10.6;
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(device.History().size(), 1u);
    EXPECT_EQ(device.History()[0].path, "Sounds/pop");
    EXPECT_DOUBLE_EQ(device.History()[0].time, 10.0);
  }
  AudioDevice::SetCurrent(nullptr);
}

TEST(RecordingAudioDevice, APauseHoldsTheClipBackAndAVolumeChangeReachesThePlayingVoice) {
  testing_support::TempDir dir;
  WriteSilentWav(dir / "pop.wav", 1.0);
  double now = 0.0;
  RecordingAudioDevice device(&now);
  AudioDevice::SetCurrent(&device);
  {
    Scene scene;
    auto& source = scene.CreateObject("AudioPlayer").AddComponent<AudioSource>();
    source.clip = device.Load("Sounds/pop", dir / "pop.wav");
    source.Play();
    now = 0.4;
    source.Pause();
    source.SetVolume(0.25f);
    EXPECT_TRUE(device.IsPaused(source.Voice()));
    EXPECT_FLOAT_EQ(device.VolumeOf(source.Voice()), 0.25f);
    now = 5.0;  // a long pause: the clip still has 0.6 s to go
    EXPECT_TRUE(source.IsPlaying());
    // Held at 0.4 of a 1.0 s clip and resumed at 5.0, the voice ends at 5.6, which the checks at
    // 5.5 and 5.7 bracket.
    source.UnPause();
    now = 5.5;
    EXPECT_TRUE(source.IsPlaying());
    now = 5.7;
    EXPECT_FALSE(source.IsPlaying());
    source.Pause();  // over already: nothing to hold
    EXPECT_FALSE(device.IsPaused(source.Voice()));
    source.Stop();
    EXPECT_FALSE(source.IsPaused());
  }
  AudioDevice::SetCurrent(nullptr);
}

TEST(AudioDevice, WithoutABackendPlaysNothingQuietly) {
  AudioDevice::SetCurrent(nullptr);
  Scene scene;
  auto& source = scene.CreateObject("s").AddComponent<AudioSource>();
  source.Play();  // no clip, no device: nothing happens
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace platform
