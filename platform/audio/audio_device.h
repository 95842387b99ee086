#pragma once
// AudioDevice: what plays sound clips. The SDL backend plays them through a mixer; the null device
// plays nothing; the recording device (headless runs and tests) notes every request.
//
// Clips are loaded by file; a clip that cannot be loaded is an empty handle, and playing it does
// nothing. Game code reaches audio through AudioSource components, never the device.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string path;              // resource path
  std::filesystem::path file;
  double lengthSeconds = 0.0;    // 0 when unknown
  std::shared_ptr<void> native;  // the backend's decoded data
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual AudioClipRef Load(const std::string& resourcePath, const std::filesystem::path& file) = 0;
  // A voice number for IsPlaying/Stop; -1 when nothing plays.
  virtual int Play(const AudioClipRef& clip, float volume, bool loop) = 0;
  // A paused voice still counts as playing: it holds its place until resumed or stopped.
  virtual bool IsPlaying(int voice) const = 0;
  virtual void Stop(int voice) = 0;
  // Changes a playing voice's volume (fades) or holds and resumes it; unknown voices are ignored.
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;

  // The device the current process plays through (the null device until a backend sets one).
  static AudioDevice& Current();
  static void SetCurrent(AudioDevice* device);
};

class NullAudioDevice : public AudioDevice {
 public:
  AudioClipRef Load(const std::string& resourcePath, const std::filesystem::path& file) override;
  int Play(const AudioClipRef&, float, bool) override { return -1; }
  bool IsPlaying(int) const override { return false; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetPaused(int, bool) override {}
};

// Notes each play with the time it was asked for; a clip "plays" for its length when known, and a
// pause holds that length back until the voice resumes.
class RecordingAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string path;
    double time;
    float volume;
    bool loop;
  };

  using ClockFn = std::function<double()>;
  explicit RecordingAudioDevice(ClockFn clock = {}) : clock_(std::move(clock)) {}
  explicit RecordingAudioDevice(const double* clock) : clock_([clock] { return clock ? *clock : 0.0; }) {}

  AudioClipRef Load(const std::string& resourcePath, const std::filesystem::path& file) override;
  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;

  const std::vector<Played>& History() const { return history_; }
  // The current volume and pause state of a voice (0 and false for an unknown one).
  float VolumeOf(int voice) const;
  bool IsPaused(int voice) const;

 private:
  struct Voice {
    double endsAt;
    bool loop;
    float volume;
    bool stopped = false;
    bool paused = false;
    double pausedAt = 0.0;
  };
  double Now() const { return clock_ ? clock_() : 0.0; }
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  ClockFn clock_;
  std::vector<Played> history_;
  std::vector<Voice> voices_;
};

}  // namespace platform
