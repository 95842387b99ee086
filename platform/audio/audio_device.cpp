/*
 * Keeps the process's current audio device and implements the two devices that make no sound. Both
 * describe a clip by the length its WAV header gives and decode no samples. The recording device
 * adds one voice for each accepted play and never removes any, so a voice number is an index that
 * stays valid. Whether a voice still plays is worked out on demand from the clock and the voice's
 * end time.
 */
#include "platform/audio/audio_device.h"

#include "platform/resources/resources.h"

namespace platform {

namespace {
NullAudioDevice gNullDevice;
AudioDevice* gCurrent = &gNullDevice;

// Length of a PCM WAV file from its header, 0 when it is not one.
double WavLength(const std::filesystem::path& file) {
  auto bytes = ReadFile(file);
  if (!bytes || bytes->size() < 44 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) return 0.0;
  auto le32 = [&](std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + at);
    return static_cast<unsigned>(b[0]) | (static_cast<unsigned>(b[1]) << 8) | (static_cast<unsigned>(b[2]) << 16) |
           (static_cast<unsigned>(b[3]) << 24);
  };
  unsigned byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes->size()) {
    unsigned size = le32(at + 4);
    if (bytes->compare(at, 4, "fmt ") == 0 && at + 16 <= bytes->size()) byteRate = le32(at + 16);
    // 176400 data bytes at 88200 bytes a second give 2.0 seconds. A data chunk met before any
    // format chunk has no rate to divide by and gives 0.
    if (bytes->compare(at, 4, "data") == 0) return byteRate ? static_cast<double>(size) / byteRate : 0.0;
    at += 8 + size + (size & 1u);
  }
  return 0.0;
}

AudioClipRef MakeClip(const std::string& resourcePath, const std::filesystem::path& file) {
  auto clip = std::make_shared<AudioClip>();
  clip->path = resourcePath;
  clip->file = file;
  clip->lengthSeconds = WavLength(file);
  return clip;
}
}  // namespace

AudioDevice& AudioDevice::Current() { return *gCurrent; }
// The device is not owned, so pass null before destroying it; null brings the null device back.
void AudioDevice::SetCurrent(AudioDevice* device) { gCurrent = device ? device : &gNullDevice; }

AudioClipRef NullAudioDevice::Load(const std::string& resourcePath, const std::filesystem::path& file) {
  return MakeClip(resourcePath, file);
}

AudioClipRef RecordingAudioDevice::Load(const std::string& resourcePath, const std::filesystem::path& file) {
  return MakeClip(resourcePath, file);
}

int RecordingAudioDevice::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  history_.push_back({clip->path, Now(), volume, loop});
  // A clip of length 2.0 played at 3.0 ends at 5.0. One of unknown length ends as it starts,
  // unless it loops.
  voices_.push_back({Now() + clip->lengthSeconds, loop, volume});
  return static_cast<int>(voices_.size()) - 1;
}

// The pointer is good only until the next Play, which may move the voices.
RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
  return &voices_[static_cast<std::size_t>(voice)];
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
  return const_cast<RecordingAudioDevice*>(this)->Find(voice);
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && !v->stopped && (v->loop || v->paused || Now() < v->endsAt);
}

void RecordingAudioDevice::Stop(int voice) {
  if (Voice* v = Find(voice)) v->stopped = true;
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void RecordingAudioDevice::SetPaused(int voice, bool paused) {
  Voice* v = Find(voice);
  // Pausing twice must not move pausedAt, or the time already held would be lost.
  if (!v || v->stopped || v->paused == paused) return;
  if (paused) {
    if (!v->loop && Now() >= v->endsAt) return;  // already over: nothing to hold
    v->pausedAt = Now();
  } else {
    // Paused at 4.0 with its end at 5.0 and resumed at 10.0, a voice now ends at 11.0: the same
    // second is left.
    v->endsAt += Now() - v->pausedAt;
  }
  v->paused = paused;
}

float RecordingAudioDevice::VolumeOf(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

bool RecordingAudioDevice::IsPaused(int voice) const {
  const Voice* v = Find(voice);
  return v && v->paused;
}

}  // namespace platform
