/*
 * Plays one looping clip per world on the audio controller's music source and fades between them.
 * Init loads the clips and follows the music setting. Each Update compares the wanted world with
 * the playing one and moves level a step towards silence or full volume, which Apply passes to the
 * source. The next loop starts only after the old one has reached silence.
 */
#include "game/audio/music_player.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/audio/audio_controller.h"
#include "game/ui/game_data_keys.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

void MusicPlayer::Init(AudioController& audioController, std::shared_ptr<Context> context,
                       std::function<WorldType()> activeWorldSource) {
  audio = &audioController;
  activeWorld = std::move(activeWorldSource);
  platform::Engine& engine = platform::Engine::Current();
  for (std::size_t i = 0; i < loops.size(); ++i) {
    auto file = engine.resources.ResolveSound(WorldLoops[i]);
    loops[i] = file ? platform::AudioDevice::Current().Load(WorldLoops[i], *file) : nullptr;
    if (!loops[i]) platform::LogWarning(fmt::format("MUSIC: no loop at {}; that world plays no music", WorldLoops[i]));
  }
  musicBinding.reset();
  if (!context) return;
  musicBinding = std::make_unique<BindingObject>();
  musicBinding->Init(std::string(GameDataKeys::GAME_BG), std::move(context));
  musicBinding->RegisterValueChangedListener([this](const DataValue& value) {
    if (!value.IsNull()) musicOn = musicBinding->TryGetValue<bool>().value_or(true);
  });
}

void MusicPlayer::Update() {
  platform::AudioSource* source = audio ? audio->MusicSource() : nullptr;
  if (!source || paused) return;
  // A frame of 0.015 s gives a step of 0.015 / 0.75 = 0.02, so a full fade takes 50 such frames.
  const float step = platform::Engine::Current().clock.UnscaledDeltaTime() / FadeSeconds;
  // Left empty, this means silence is wanted: the music is off or there is no world to ask.
  std::optional<WorldType> wanted;
  if (musicOn && activeWorld) wanted = activeWorld();

  // Also covers a change undone during its fade: at level 0.4 the same loop rises again from 0.4
  // without restarting.
  if (playing == wanted) {
    if (playing && level < 1.0f) {
      level = std::min(1.0f, level + step);
      Apply();
    }
    return;
  }
  if (playing && level > 0.0f) {  // the old loop fades out first
    level = std::max(0.0f, level - step);
    Apply();
    if (level > 0.0f) return;
  }
  source->Stop();
  playing.reset();
  if (!wanted) return;
  const platform::AudioClipRef& clip = loops[static_cast<std::size_t>(*wanted)];
  // Without a clip playing stays empty, so later updates come back here until another world is
  // wanted.
  if (!clip) return;
  source->clip = clip;
  source->loop = true;
  source->pitch = 1.0f;
  // Starts silent to match level 0; the following updates raise both together.
  source->volume = 0.0f;
  source->Play();
  playing = wanted;
  level = 0.0f;
}

void MusicPlayer::Apply() {
  if (platform::AudioSource* source = audio ? audio->MusicSource() : nullptr) source->SetVolume(level * MusicVolume);
}

void MusicPlayer::OnApplicationPause(bool pause) {
  paused = pause;
  platform::AudioSource* source = audio ? audio->MusicSource() : nullptr;
  if (!source) return;
  if (pause) {
    source->Pause();
  } else {
    source->UnPause();
  }
}

// The loop stops with the audio controller's player object, which may be gone already.
void MusicPlayer::OnDestroy() {
  musicBinding.reset();
  audio = nullptr;
}
