#pragma once
// An engine over a scratch resources folder with short WAV clips, the recording audio device on the
// engine's real-time clock, and a binding context of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/ui/game_data_context.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "tests/framework/common/engine_fixture.h"

class AudioFixture : public EngineFixture {
 protected:
  AudioFixture() { platform::AudioDevice::SetCurrent(&device); }
  ~AudioFixture() override { platform::AudioDevice::SetCurrent(nullptr); }

  // A silent mono 16-bit clip of `seconds` at resource path `path` + ".wav".
  void WriteClip(const std::string& path, double seconds) {
    const unsigned rate = 8000, byteRate = rate * 2;
    const unsigned dataSize = static_cast<unsigned>(seconds * byteRate);
    auto file = dir.Path() / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](unsigned v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>((v >> 8) & 0xff)); };
    out.write("RIFF", 4); u32(36 + dataSize); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(byteRate); u16(2); u16(16);
    out.write("data", 4); u32(dataSize);
    for (unsigned i = 0; i < dataSize; ++i) out.put(0);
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
