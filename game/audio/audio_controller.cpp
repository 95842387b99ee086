/*
 * Loads sound clips by event id and plays them on audio sources attached to one scene object. Inst
 * builds a controller when there is none, when the run has changed or when the player object is
 * gone. Init has to come before playing: it loads the clips, makes the player object and its first
 * source, then follows two settings. PlayEffect finds the clip, gets a free source from GiveSource
 * and sets it up before starting it. Stored source pointers are read through Source, which first
 * checks that their object still exists.
 */
#include "game/audio/audio_controller.h"

#include <fmt/format.h>

#include "framework/binding/context_manager.h"
#include "framework/common/singleton.h"
#include "framework/services/service_locator.h"
#include "game/data/data_provider.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

AudioController& AudioController::Inst() {
  // Never destroyed: a controller outliving its run only forgets its dead objects.
  static auto* current = new std::unique_ptr<AudioController>();
  // The assignment destroys the old controller before the new one's Init runs; its Destroy leaves
  // the scene alone if the run has changed.
  if (!*current || !(*current)->SameRun() || !(*current)->audioPlayer.Get()) {
    *current = std::make_unique<AudioController>();
    (*current)->Init();
  }
  return **current;
}

bool AudioController::SameRun() const {
  return singleton_detail::SingletonRootAlive() && run == singleton_detail::SingletonRootRun();
}

AudioController::~AudioController() { Destroy(); }

void AudioController::Init() {
  static const AudioEventMapData kNone;
  auto provider = ServiceLocator::Instance().GetService<DataProvider>();
  const AudioEventMapData* map = provider ? provider->GetAudioEventMap() : nullptr;
  // Without a provider or a map the controller still starts, with sources but no clips.
  Init(map ? *map : kNone, ContextManager::Inst().Item(GameDataContext::ID));
}

void AudioController::Init(const AudioEventMapData& map, std::shared_ptr<Context> context) {
  // The old bindings and player object go first, so a repeated Init leaves neither a second
  // listener nor a second player.
  Destroy();
  platform::Engine& engine = platform::Engine::Current();
  for (const AudioEvent& event : map.audioEvents) {
    const std::string path = SoundsFolder + event.filename;
    auto file = engine.resources.ResolveSound(path);
    if (!file) continue;
    // emplace keeps the first clip when an event id is listed twice; the later one is discarded.
    if (auto clip = platform::AudioDevice::Current().Load(path, *file)) audioEventMap.emplace(event.eventId, std::move(clip));
  }

  platform::Scene& scene = engine.GetScene();
  audioPlayer = scene.CreateObject(PlayerObjectName, &singleton_detail::SingletonRoot(scene)).Ref();
  // The run number must be stored before CreateNewSource, which checks it through SameRun. In the
  // other order no source 0 would be made, and the first effect source would take the music's
  // place.
  run = singleton_detail::SingletonRootRun();
  CreateNewSource();

  isSfxOn = true;
  isMusicOn = true;
  if (!context) return;
  sfxBinding = std::make_unique<BindingObject>();
  sfxBinding->Init(std::string(GameDataKeys::GAME_SFX), context);
  sfxBinding->RegisterValueChangedListener([this](const DataValue& value) {
    // A null value leaves the flag as it is, and a value that cannot be read as a bool counts as
    // on.
    if (!value.IsNull()) SetSfxOn(sfxBinding->TryGetValue<bool>().value_or(true));
  });
  // The music player follows the music setting itself; here it is only kept.
  musicBinding = std::make_unique<BindingObject>();
  musicBinding->Init(std::string(GameDataKeys::GAME_BG), context);
  musicBinding->RegisterValueChangedListener([this](const DataValue& value) {
    if (!value.IsNull()) isMusicOn = musicBinding->TryGetValue<bool>().value_or(true);
  });
}

void AudioController::SetSfxOn(bool on) {
  if (isSfxOn == on) return;
  isSfxOn = on;
  if (!on) StopEffects();
}

void AudioController::StopEffects() {
  // Counting starts at 1 to leave the music source playing.
  for (std::size_t i = 1; i < audioSources.size(); ++i) {
    if (platform::AudioSource* source = Source(i)) source->Stop();
  }
}

void AudioController::PlayEffect(std::string_view eventId, bool isLooping, float pitch, float volume) {
  // Checked before the lookup, so an unknown id logs no warning while effects are off.
  if (!isSfxOn) return;
  platform::AudioClipRef clip = GetEffectClip(eventId);
  if (!clip) return;
  platform::AudioSource* source = GiveSource();
  if (!source) return;
  // A pooled source still has the settings of its last effect, so all of them are written again
  // before Play.
  source->volume = volume;
  source->loop = isLooping;
  source->pitch = pitch;
  source->clip = std::move(clip);
  source->Play();
}

platform::AudioClipRef AudioController::GetEffectClip(std::string_view eventId) const {
  auto it = audioEventMap.find(eventId);
  if (it != audioEventMap.end()) return it->second;
  platform::LogWarning(fmt::format("Warning: Audio with eventId:D {0} is not found.", eventId));
  return nullptr;
}

platform::AudioSource* AudioController::CreateNewSource() {
  platform::SceneObject* player = SameRun() ? audioPlayer.Get() : nullptr;
  if (!player) return nullptr;
  auto& source = player->AddComponent<platform::AudioSource>();
  audioSources.push_back(&source);
  return &source;
}

platform::AudioSource* AudioController::GiveSource() {
  // With source 1 playing and source 2 idle, source 2 is returned; with both playing, a new source
  // 3 is added.
  for (std::size_t i = 1; i < audioSources.size(); ++i) {
    platform::AudioSource* source = Source(i);
    if (source && !source->IsPlaying()) return source;
  }
  return CreateNewSource();
}

platform::AudioSource* AudioController::Source(std::size_t index) const {
  // The pointers belong to components of the player object, so they may be used only while that
  // object exists in the same run.
  if (index >= audioSources.size() || !SameRun() || !audioPlayer.Get()) return nullptr;
  return audioSources[index];
}

void AudioController::Destroy() {
  // The listeners capture this controller, so the bindings are released before the state they
  // change.
  sfxBinding.reset();
  musicBinding.reset();
  audioEventMap.clear();
  audioSources.clear();
  if (SameRun()) {
    if (platform::SceneObject* player = audioPlayer.Get()) player->GetScene().Destroy(player);
  }
  audioPlayer = {};
}
