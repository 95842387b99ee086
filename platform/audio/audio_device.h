#pragma once
// AudioDevice: what plays sound clips. The SDL backend plays them through a mixer; the null device
// plays nothing; the recording device (headless runs and tests) notes every request.
//
// Clips are loaded by file; a clip that cannot be loaded is an empty handle, and playing it does
// nothing. Game code reaches audio through AudioSource components, never the device.

#include <filesystem>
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
  virtual bool IsPlaying(int voice) const = 0;
  virtual void Stop(int voice) = 0;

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
};

// Notes each play with the time it was asked for; a clip "plays" for its length when known.
class RecordingAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string path;
    double time;
    float volume;
    bool loop;
  };

  explicit RecordingAudioDevice(const double* clock = nullptr) : clock_(clock) {}

  AudioClipRef Load(const std::string& resourcePath, const std::filesystem::path& file) override;
  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;

  const std::vector<Played>& History() const { return history_; }

 private:
  struct Voice {
    double endsAt;
    bool loop;
    bool stopped = false;
  };
  double Now() const { return clock_ ? *clock_ : 0.0; }
  const double* clock_;
  std::vector<Played> history_;
  std::vector<Voice> voices_;
};

}  // namespace platform
