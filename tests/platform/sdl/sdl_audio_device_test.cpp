/*
 * Checks loading, playing and stopping sounds through the SDL audio device, using SDL's dummy
 * driver so that no sound hardware is needed. The fixture writes a three-second tone to a
 * temporary folder and opens a device with two channels; tests load the tone into a clip, and Play
 * turns a clip into a voice number that the other calls take. The last two tests open their device
 * through OpenAudioOrSilence, which falls back to a silent one when the driver cannot be opened.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// A mono 16-bit PCM WAV of a quiet 440 Hz tone.
void WriteWav(const std::filesystem::path& file, double seconds) {
  // Each sample takes two bytes on a single channel, so the byte rate is twice the sample rate.
  const unsigned rate = 22050, byteRate = rate * 2;
  const unsigned samples = static_cast<unsigned>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are little-endian; writing them byte by byte, lowest first, gives the same file
  // whatever the byte order of the machine.
  auto u32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](unsigned v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>((v >> 8) & 0xff)); };
  // The size field counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header make 36, plus the samples. Three seconds are 66150 samples, or 132300 bytes, so the
  // field holds 132336.
  out.write("RIFF", 4); u32(36 + samples * 2); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(byteRate); u16(2); u16(16);
  out.write("data", 4); u32(samples * 2);
  for (unsigned i = 0; i < samples; ++i) {
    // The peak of 2000 is well inside the 16-bit range of 32767, so the conversion to short cannot
    // overflow.
    auto v = static_cast<short>(2000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    u16(static_cast<unsigned short>(v));
  }
}

// The dummy driver consumes sound at the speed of a real device, so a clip of a few seconds is
// still playing when the test looks.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWav(dir / "pop.wav", 3.0);
    SdlAudioOptions options;
    options.driver = "dummy";
    options.channels = 2;
    std::string error;
    device = SdlAudioDevice::Open(options, error);
    ASSERT_TRUE(device) << error;
  }

  testing_support::TempDir dir;
  std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, AGeneratedWavLoadsWithItsLengthAndPlaysUntilStopped) {
  AudioClipRef clip = device->Load("Sounds/pop", dir / "pop.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->path, "Sounds/pop");
  EXPECT_NEAR(clip->lengthSeconds, 3.0, 0.01);
  int voice = device->Play(clip, 1.0f, false);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, APausedVoiceHoldsItsChannelAndResumesAndTakesVolumeChanges) {
  AudioClipRef clip = device->Load("Sounds/pop", dir / "pop.wav");
  ASSERT_TRUE(clip);
  // Looping keeps the voice from ending by itself, so IsPlaying depends only on the pause and stop
  // calls.
  int voice = device->Play(clip, 1.0f, true);
  ASSERT_GT(voice, 0);
  device->SetVolume(voice, 0.25f);
  device->SetPaused(voice, true);
  EXPECT_TRUE(device->IsPlaying(voice)) << "held, not stopped";
  device->SetPaused(voice, false);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->SetVolume(-1, 0.5f);  // unknown voices are ignored
  device->SetPaused(12345, true);
  device->Stop(voice);
}

TEST_F(SdlAudioDeviceTest, EveryShippedSoundDecodes) {
  const char* root = std::getenv("QUENBY_RESOURCES");
  // An unset or empty variable falls back to "resources" under the working directory.
  const std::filesystem::path sounds = std::filesystem::path(root && *root ? root : "resources") / "Sounds";
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
    SCOPED_TRACE(entry.path().string());
    AudioClipRef clip = device->Load("Sounds/" + entry.path().stem().string(), entry.path());
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->lengthSeconds, 0.03);
    EXPECT_LT(clip->lengthSeconds, 16.0) << "loops stay short";
    ++found;
  }
  // Without this count an empty folder would pass, since the loop would have checked nothing.
  EXPECT_GE(found, 8);
}

TEST_F(SdlAudioDeviceTest, WhenEveryChannelIsBusyThePoolGrows) {
  AudioClipRef clip = device->Load("Sounds/pop", dir / "pop.wav");
  std::vector<int> voices;
  // The device opened with two channels, so the third looping clip already finds both taken.
  for (int i = 0; i < 5; ++i) voices.push_back(device->Play(clip, 0.5f, true));
  EXPECT_GE(device->ChannelCount(), 5);
  for (int v : voices) EXPECT_TRUE(device->IsPlaying(v));
  // A set drops duplicates, so equal sizes mean that no two voices share a number.
  EXPECT_EQ(std::set<int>(voices.begin(), voices.end()).size(), voices.size());
}

TEST_F(SdlAudioDeviceTest, StoppingAnOldVoiceLeavesTheClipThatTookItsChannel) {
  AudioClipRef clip = device->Load("Sounds/pop", dir / "pop.wav");
  int first = device->Play(clip, 1.0f, false);
  device->Stop(first);
  int second = device->Play(clip, 1.0f, false);
  int third = device->Play(clip, 1.0f, false);
  // The second and third clips fill both channels, so one of them sits where the first played. The
  // old voice number must no longer reach that channel, or this stop would silence a newer clip.
  device->Stop(first);
  EXPECT_TRUE(device->IsPlaying(second));
  EXPECT_TRUE(device->IsPlaying(third));
  EXPECT_FALSE(device->IsPlaying(first));
}

TEST_F(SdlAudioDeviceTest, AFileThatIsNoSoundGivesNoClipAndOneLogLine) {
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir / "noise.wav") << "definitely not a wave file";
  LogCapture log;
  EXPECT_FALSE(device->Load("Sounds/noise", dir / "noise.wav"));
  EXPECT_EQ(device->Play(nullptr, 1.0f, false), -1);
  EXPECT_EQ(log.Count("noise.wav"), 1u);
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceOpensAtATime) {
  std::string error;
  // The fixture's device is still open here, which is what makes this second one fail.
  EXPECT_FALSE(SdlAudioDevice::Open({"dummy", 2}, error));
  EXPECT_FALSE(error.empty());
}

// Uses no fixture, because a device already open would make opening fail for another reason than
// the unknown driver.
TEST(SdlAudioFallback, WithoutASoundOutputTheGameRunsSilentAndSaysSoOnce) {
  LogCapture log;
  auto device = OpenAudioOrSilence({"no-such-driver", 8});
  ASSERT_TRUE(device);
  EXPECT_FALSE(dynamic_cast<SdlAudioDevice*>(device.get()));
  // The silent device must refuse without logging, since the one line allowed below is the notice
  // from opening.
  EXPECT_EQ(device->Play(device->Load("Sounds/pop", "pop.wav"), 1.0f, false), -1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("without sound"));
}

TEST(SdlAudioFallback, WithTheDummyDriverTheMixerIsUsed) {
  auto device = OpenAudioOrSilence({"dummy", 8});
  EXPECT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get()));
}

}  // namespace
}  // namespace platform
