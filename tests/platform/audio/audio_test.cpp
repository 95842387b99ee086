#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// A mono 16-bit PCM WAV of `seconds` of silence at 8 kHz.
void WriteWav(const std::filesystem::path& file, double seconds) {
  const unsigned rate = 8000, byteRate = rate * 2;
  const unsigned dataSize = static_cast<unsigned>(seconds * byteRate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](unsigned v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>((v >> 8) & 0xff)); };
  out.write("RIFF", 4); u32(36 + dataSize); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(byteRate); u16(2); u16(16);
  out.write("data", 4); u32(dataSize);
  for (unsigned i = 0; i < dataSize; ++i) out.put(0);
}

TEST(RecordingAudioDevice, SourcesPlayForTheClipLengthAndAreRecorded) {
  testing_support::TempDir dir;
  WriteWav(dir / "pop.wav", 0.5);
  double now = 10.0;
  RecordingAudioDevice device(&now);
  AudioDevice::SetCurrent(&device);
  {
    Scene scene;
    auto& source = scene.CreateObject("AudioPlayer").AddComponent<AudioSource>();
    source.clip = device.Load("Sounds/pop", dir / "pop.wav");
    ASSERT_NEAR(source.clip->lengthSeconds, 0.5, 1e-9);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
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
  WriteWav(dir / "pop.wav", 1.0);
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
