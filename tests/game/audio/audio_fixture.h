#pragma once
// An engine over a scratch resources folder with short WAV clips, the recording audio device on the
// engine's real-time clock, and a binding context of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/ui/game_data_context.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "support/wav_file.h"
#include "tests/framework/common/engine_fixture.h"

class AudioFixture : public EngineFixture {
 protected:
  AudioFixture() { platform::AudioDevice::SetCurrent(&device); }
  ~AudioFixture() override { platform::AudioDevice::SetCurrent(nullptr); }

  // A silent clip of `seconds` at resource path `path` + ".wav".
  void WriteClip(const std::string& path, double seconds) {
    testing_support::WriteSilentWav(dir.Path() / (path + ".wav"), seconds);
  }

  // Real time moves by whole frames covering `seconds`.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) RunFrame();
  }

  platform::LogCapture log;
  platform::RecordingAudioDevice device{[this] { return engine.clock.RealTime(); }};
  std::shared_ptr<GameDataContext> context = std::make_shared<GameDataContext>();
};
