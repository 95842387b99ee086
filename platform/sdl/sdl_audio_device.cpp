/*
 * Decodes sound files into SDL_mixer chunks and plays them on numbered mixer channels. Loading and
 * playing share one cache keyed by file path, and a clip carries its path, not its samples.
 * Playing picks an idle channel and writes a fresh voice number into that channel's slot. Later
 * calls look the number up to find the channel again, and do nothing once another voice has taken
 * the slot.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"

namespace platform {

namespace {
// Set once the output has opened and cleared by the destructor, so a failed Open can be tried
// again.
bool gOpen = false;
// Out-of-range volumes are clamped and the result is rounded: 0.5 gives 64 of the mixer's 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options, std::string& error) {
  if (gOpen) {
    error = "a sound device is already open";
    return nullptr;
  }
  // The driver is asked for only while the subsystem starts, so nothing else sees the override.
  if (!options.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // Reset before the result is checked, so a failed start drops the override too.
  if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    error = std::string("SDL cannot start its audio: ") + SDL_GetError();
    return nullptr;
  }
  SdlSubsystem audio(SDL_INIT_AUDIO);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no sound output: ") + Mix_GetError();
    return nullptr;
  }
  // Decoders for compressed clips are optional; WAV needs none.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  gOpen = true;
  // At least one channel, because FreeChannel grows by doubling and twice zero would stay zero.
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(audio), std::max(options.channels, 1)));
}

SdlAudioDevice::SdlAudioDevice(SdlSubsystem audio, int channels) : audio_(std::move(audio)) {
  // Sized by what the mixer really allocated, so an index into voices_ is a channel number.
  voices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(channels)), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Order matters: playback halts before the samples it reads are freed, and the chunks go while
  // the mixer is still open. Left to member destruction, they would be freed after Mix_Quit.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  gOpen = false;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::filesystem::path& file) {
  std::string key = file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
  Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
  // A failure is not cached, so the next call for this file tries, and logs, again.
  if (!chunk) {
    LogWarning(fmt::format("AUDIO: cannot decode '{}': {}", key, Mix_GetError()));
    return nullptr;
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

AudioClipRef SdlAudioDevice::Load(const std::string& resourcePath, const std::filesystem::path& file) {
  Mix_Chunk* chunk = ChunkFor(file);
  if (!chunk) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->path = resourcePath;
  clip->file = file;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Loading converts samples to the output format, so the length follows from the device's rate,
  // not the file's. At 44100 Hz, stereo, 16 bits, a second is 176400 bytes, and 352800 bytes last
  // 2 s.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
    double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    clip->lengthSeconds = chunk->alen / bytesPerSecond;
  }
  return clip;
}

int SdlAudioDevice::FreeChannel() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  }
  // With 8 busy channels this asks for 16 and returns channel 8, the first new one. Paused
  // channels count as busy.
  int grown = Mix_AllocateChannels(static_cast<int>(voices_.size() * 2));
  int first = static_cast<int>(voices_.size());
  voices_.resize(static_cast<std::size_t>(grown), 0);
  return grown > first ? first : -1;
}

int SdlAudioDevice::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  Mix_Chunk* chunk = ChunkFor(clip->file);
  if (!chunk) return -1;
  int channel = FreeChannel();
  if (channel < 0) return -1;
  // A channel keeps the volume of its previous clip, so it is set before playback starts.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  int voice = nextVoice_;
  // Wraps to 1 rather than overflowing, which keeps 0 free for "no voice" and -1 for failure.
  nextVoice_ = nextVoice_ == INT32_MAX ? 1 : nextVoice_ + 1;
  voices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioDevice::ChannelOf(int voice) const {
  // Idle slots hold 0, so searching for 0 would match one of them.
  if (voice <= 0) return -1;
  auto it = std::find(voices_.begin(), voices_.end(), voice);
  return it == voices_.end() ? -1 : static_cast<int>(it - voices_.begin());
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  int channel = ChannelOf(voice);
  // A clip that ends by itself leaves its number in the slot, so the mixer has to be asked as
  // well.
  return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioDevice::Stop(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    voices_[static_cast<std::size_t>(channel)] = 0;
  }
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::SetPaused(int voice, bool paused) {
  if (int channel = ChannelOf(voice); channel >= 0) paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

std::unique_ptr<AudioDevice> OpenAudioOrSilence(const SdlAudioOptions& options) {
  std::string error;
  if (auto device = SdlAudioDevice::Open(options, error)) return device;
  LogWarning(fmt::format("AUDIO: {}; the game runs without sound", error));
  return std::make_unique<NullAudioDevice>();
}

}  // namespace platform
