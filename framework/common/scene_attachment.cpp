/*
 * Relays the engine's update, pause and destroy calls on one long-lived component to callbacks and
 * routines registered through static methods. Adding, removing and AttachCoroutine go through
 * GetInstance, so even a removal can create the object, while KillCoroutine works only on an
 * instance that already exists. OnDestroy clears the shared pointers, so the next GetInstance
 * builds a new component with empty lists.
 */
#include "framework/common/scene_attachment.h"

#include <algorithm>
#include <string>

#include "platform/app/engine.h"

namespace {

template <typename L>
void AddOnce(std::vector<L>& list, const L& listener) {
  // Empty callbacks are refused here because the relays call each entry without checking it.
  if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

template <typename L>
void RemoveIfPresent(std::vector<L>& list, const L& listener) {
  auto found = std::find(list.begin(), list.end(), listener);
  if (found != list.end()) list.erase(found);
}

}  // namespace

SceneAttachment& SceneAttachment::GetInstance() {
  if (_instance) return *_instance;
  platform::Engine& engine = platform::Engine::Current();
  platform::Scene& scene = engine.GetScene();
  // _container is only trusted while its instance lives (OnDestroy forgets both); a leftover
  // container is found by name.
  if (platform::SceneObject* leftover = scene.FindIncludingInactive(OBJECT_NAME)) scene.Destroy(leftover);
  platform::SceneObject& container = scene.CreateObject(std::string(OBJECT_NAME));
  container.SetSurvivesSceneChange(true);
  SceneAttachment& made = container.AddComponent<SceneAttachment>();
  // AttachCoroutine uses runner_ without a null check, so it has to be set before the instance is
  // published.
  made.runner_ = &engine.routines;
  _container = container.Ref();
  _instance = &made;
  return made;
}

void SceneAttachment::AddPauseListener(const PauseListener& pauseAction) {
  AddOnce(GetInstance()._pauseListeners, pauseAction);
}

void SceneAttachment::RemovePauseListener(const PauseListener& pauseAction) {
  RemoveIfPresent(GetInstance()._pauseListeners, pauseAction);
}

void SceneAttachment::AddUpdateListener(const UpdateListener& updateAction) {
  AddOnce(GetInstance()._updateListeners, updateAction);
}

void SceneAttachment::RemoveUpdateListener(const UpdateListener& updateAction) {
  RemoveIfPresent(GetInstance()._updateListeners, updateAction);
}

platform::RoutineHandle SceneAttachment::AttachCoroutine(platform::Routine enumerator) {
  SceneAttachment& instance = GetInstance();
  return instance.runner_->Start(&instance, std::move(enumerator));
}

void SceneAttachment::KillCoroutine(platform::RoutineHandle handle) {
  if (_instance && _instance->runner_) _instance->runner_->Stop(handle);
}

void SceneAttachment::Update() {
  // Iterating the member itself would break if a listener added or removed one, since that can
  // move the vector's elements.
  std::vector<UpdateListener> listeners = _updateListeners;
  for (const UpdateListener& listener : listeners) listener();
}

void SceneAttachment::OnApplicationPause(bool paused) {
  std::vector<PauseListener> listeners = _pauseListeners;
  for (const PauseListener& listener : listeners) listener(paused);
}

void SceneAttachment::OnDestroy() {
  // Routines are stopped by owner, the same pointer that AttachCoroutine passes to Start.
  if (runner_) runner_->StopAll(this);
  // A component that is not the current instance must leave the shared pointers alone.
  if (_instance == this) {
    _instance = nullptr;
    _container = {};
  }
}
