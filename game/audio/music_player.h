#pragma once
// MusicPlayer: the background music, one calm loop per world on the audio controller's source 0.
//
// It follows "game.bg" of the "gamedata" context (published from the player record's music
// setting at start-up, and by the settings when the player changes it) and the displayed world:
// a change fades the loop playing out and the new one in, and turning the music off fades it out.
// Fades run on real time, so a time scale of 0 does not hold them. While the application is paused
// the loop holds where it is and goes on from there on resume.
//
// A loop whose file is missing is reported once at Init; that world then stays silent.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/binding/binding_object.h"
#include "game/grid/world_type.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"

class AudioController;
class Context;

class MusicPlayer : public platform::Component {
 public:
  // The loops of the two worlds, by WorldType.
  static constexpr std::array<const char*, 2> WorldLoops{"Sounds/music_first", "Sounds/music_second"};
  static constexpr const char* ObjectName = "Music";
  static constexpr float FadeSeconds = 0.75f;
  static constexpr float MusicVolume = 1.0f;

  // Loads the loops and starts following `context` (null: music stays on) and `activeWorld`.
  void Init(AudioController& audio, std::shared_ptr<Context> context, std::function<WorldType()> activeWorld);

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  bool IsMusicOn() const { return musicOn; }
  // The world whose loop is on the source (also while it fades out), if any.
  std::optional<WorldType> PlayingWorld() const { return playing; }
  // The loop's level within its fade, 0..1.
  float FadeLevel() const { return level; }

 private:
  void Apply();

  AudioController* audio = nullptr;
  std::function<WorldType()> activeWorld;
  std::array<platform::AudioClipRef, 2> loops{};
  std::unique_ptr<BindingObject> musicBinding;
  bool musicOn = true;
  bool paused = false;
  std::optional<WorldType> playing;
  float level = 0.0f;
};
