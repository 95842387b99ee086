#pragma once
// SdlAudioDevice: plays clips through SDL_mixer on a pool of mixer channels. When every channel is
// busy the pool doubles, so overlapping effects are never dropped. Voice numbers are never reused,
// so a source that stops "its" voice late cannot cut off another clip that took the same channel.
//
// Decoded clips are kept by the device, per file, and released with it. One device can be open
// at a time (SDL_mixer has one output).

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "platform/audio/audio_device.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

struct SdlAudioOptions {
  std::string driver;  // an SDL audio driver by name ("dummy", "pulseaudio"); empty: SDL's choice
  int channels = 8;    // mixer channels to start with
};

class SdlAudioDevice : public AudioDevice {
 public:
  // Null, with `error` saying why, when no sound output can be opened.
  static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Null (and one log line) for a file that cannot be decoded.
  AudioClipRef Load(const std::string& resourcePath, const std::filesystem::path& file) override;
  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;

  int ChannelCount() const { return static_cast<int>(voices_.size()); }

 private:
  explicit SdlAudioDevice(SdlSubsystem audio, int channels);
  Mix_Chunk* ChunkFor(const std::filesystem::path& file);
  int ChannelOf(int voice) const;
  int FreeChannel();

  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  SdlSubsystem audio_;
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::vector<int> voices_;  // the voice on each channel, 0 for none
  int nextVoice_ = 1;
};

// The SDL mixer device, or the silent device when no sound output can be opened — the game then
// runs without sound, and one log line says why.
std::unique_ptr<AudioDevice> OpenAudioOrSilence(const SdlAudioOptions& options = {});

}  // namespace platform
