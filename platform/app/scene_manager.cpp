/*
 * Switches between registered scenes, holding at most one pending load. A plain or background
 * request is queued and carried out by EndOfFrame, while LoadSceneNow goes straight to Switch.
 * Both routes empty the scene, run the queued between-scenes actions and build the new content.
 */
#include "platform/app/scene_manager.h"

#include <algorithm>
#include <exception>

#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace platform {

void SceneManager::Register(int buildIndex, std::string name, LoaderFactory factory) {
  // Registering an index again replaces its entry.
  scenes_[buildIndex] = Entry{std::move(name), std::move(factory)};
}

std::optional<int> SceneManager::BuildIndexOf(const std::string& name) const {
  for (const auto& [index, entry] : scenes_) {
    if (entry.name == name) return index;
  }
  return std::nullopt;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? none : it->second.name;
}

bool SceneManager::LoadScene(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    LogError(fmt::format("SCENE: no scene with build index {}", buildIndex));
    return false;
  }
  // A new request replaces one still waiting, and each gets its own loader from the factory.
  pending_ = Pending{buildIndex, it->second.factory(), nullptr, false};
  return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  Pending pending = std::move(*pending_);
  pending_.reset();
  Switch(std::move(pending));
  // Switch clears failure_ before building, so it speaks for this load alone.
  return failure_.empty();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!LoadScene(buildIndex)) return nullptr;
  pending_->operation = std::make_shared<AsyncOperation>();
  return pending_->operation;
}

std::optional<int> SceneManager::PendingBuildIndex() const {
  if (!pending_) return std::nullopt;
  return pending_->buildIndex;
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  Pending& p = *pending_;
  if (p.operation) {
    // A background load prepares one step a frame and may be held back once prepared.
    if (!p.prepared) {
      p.prepared = p.loader->PrepareStep();
      const float fraction = p.prepared ? 1.0f : std::clamp(p.loader->PreparedFraction(), 0.0f, 1.0f);
      // Half prepared gives half of kPreparedProgress; 1 is set only after the switch. The return
      // puts activation at a later frame's end at the earliest.
      p.operation->progress_ = fraction * kPreparedProgress;
      return;
    }
    if (!p.operation->allowSceneActivation) return;
  }
  // Moved out and cleared first, so a load requested during the switch stays pending.
  Pending due = std::move(p);
  pending_.reset();
  Switch(std::move(due));
}

void SceneManager::Switch(Pending pending) {
  // Whatever is left to prepare happens now, while the old scene is still shown.
  while (!pending.prepared) pending.prepared = pending.loader->PrepareStep();
  Scene& scene = engine_.GetScene();
  scene.Clear();
  scene.FlushDestroyed();
  std::vector<std::function<void()>> actions;
  // Swapped out, so an action queued by another action waits for the next switch and does not
  // disturb this loop.
  actions.swap(betweenScenes_);
  for (auto& action : actions) action();
  // Set before Build, so the error text below names the scene being built.
  active_ = pending.buildIndex;
  failure_.clear();
  try {
    pending.loader->Build(engine_);
  } catch (const std::exception& e) {
    failure_ = e.what();
    LogError(fmt::format("SCENE: '{}' (build index {}) cannot be built: {}", NameOf(active_), active_, failure_));
    scene.Clear();
    engine_.RequestQuit();
  }
  ++switches_;
  // A failed build completes the operation too, so done does not mean built.
  if (pending.operation) {
    pending.operation->progress_ = 1.0f;
    pending.operation->done_ = true;
  }
}

}  // namespace platform
