#pragma once
// AudioController: plays the game's sound effects by event id. Game code never names a sound
// file: "Data/audio_event_map" maps each event id to a file under "Sounds/", and every clip is
// loaded once, when the controller starts.
//
// Effects play on a growing pool of audio sources on the object "AudioPlayer": source 0 is kept
// for the music (MusicPlayer), effects take the first idle source from 1 up, and a request while
// all are busy adds one, so overlapping effects never cut each other off. The pool never shrinks.
//
// Effects follow "game.sfx" of the "gamedata" context: turning it off stops the effects already
// playing (the music on source 0 goes on) and drops later requests silently; turning it on again
// lets later requests play.
//
// One controller per running game, reached through Inst(): the first access makes it and runs
// Init() from the registered data provider and the "gamedata" context. The player object lives
// under "SingletonRoot", so the controller lasts as long as the run; the next run makes a new one.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/binding_object.h"
#include "framework/services/i_provider.h"
#include "game/data/audio_event_map_data.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object_ref.h"

class Context;

class AudioController : public IProvider {
 public:
  static constexpr const char* PlayerObjectName = "AudioPlayer";
  static constexpr const char* SoundsFolder = "Sounds/";

  // The run's controller, made and initialised on first use.
  static AudioController& Inst();

  AudioController() = default;
  ~AudioController() override;
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  // From the registered data provider's event map and the registered "gamedata" context.
  void Init();
  // Loads every clip of `map` that exists (missing files are left out without a message), makes the
  // player object with source 0 and follows "game.sfx"/"game.bg" of `context` (null: effects stay
  // on). A second Init starts afresh.
  void Init(const AudioEventMapData& map, std::shared_ptr<Context> context);

  // Plays the event's clip on an idle effect source; an id without a clip logs
  // "Warning: Audio with eventId:D <id> is not found." and plays nothing.
  void PlayEffect(std::string_view eventId, bool isLooping = false, float pitch = 1.0f, float volume = 1.0f);
  // The event's clip; null, with the warning above, when the id has none.
  platform::AudioClipRef GetEffectClip(std::string_view eventId) const;
  // Adds a source to the player object and returns it (null before Init).
  platform::AudioSource* CreateNewSource();
  // The first effect source that is not playing, or a new one.
  platform::AudioSource* GiveSource();
  // Drops the sources and the player object.
  void Destroy() override;
  void Awake() override {}
  void Start() override {}

  // Source 0, for the music; null before Init.
  platform::AudioSource* MusicSource() const { return Source(0); }
  platform::AudioSource* Source(std::size_t index) const;
  std::size_t SourceCount() const { return audioSources.size(); }
  bool IsSfxOn() const { return isSfxOn; }
  bool IsMusicOn() const { return isMusicOn; }
  bool HasEvent(std::string_view eventId) const { return audioEventMap.find(eventId) != audioEventMap.end(); }

 private:
  void SetSfxOn(bool on);
  void StopEffects();
  // Whether the player object's run is still going (its scene may be gone otherwise).
  bool SameRun() const;

  std::map<std::string, platform::AudioClipRef, std::less<>> audioEventMap;
  platform::ObjectRef audioPlayer;
  std::vector<platform::AudioSource*> audioSources;
  bool isSfxOn = true;
  bool isMusicOn = true;
  std::uint64_t run = 0;
  std::unique_ptr<BindingObject> sfxBinding;
  std::unique_ptr<BindingObject> musicBinding;
};
