#pragma once
// SceneManager: the application's scenes by build index (0 is the first one shown) and the
// switching between them.
//
// A scene is registered with a SceneLoader factory. Loading one is either
//   blocking     LoadScene(index): the switch happens at the end of the current frame (or at once
//                with LoadSceneNow, before the first frame), preparation and build in one go;
//   background   LoadSceneAsync(index): the loader prepares one step per frame while the current
//                scene keeps running; once prepared the operation waits at progress 0.9 until its
//                `allowSceneActivation` is true, and the switch happens at the end of that frame.
// A switch destroys every object of the old scene (survivors excepted, see SceneObject), releases
// them, runs the BetweenScenes actions once, then builds the new scene (its creation hooks run
// then). A build that throws leaves an empty scene: the error is logged, kept as LoadFailure() and
// the application is asked to quit.
//
// Only one load is pending at a time: a new request replaces an unfinished one (whose operation
// then never completes).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// How one scene is made: work that may run while another scene is shown, then the build.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // One step of preparation (reading, parsing); true once nothing is left to prepare.
  virtual bool PrepareStep() { return true; }
  // How far preparation has come, 0..1.
  virtual float PreparedFraction() const { return 1.0f; }
  // Creates the scene's objects in the (now empty) scene.
  virtual void Build(Engine& engine) = 0;
};

// The progress of a background load, shared by the manager and whoever asked for it.
class AsyncOperation {
 public:
  // 0..0.9 while preparing, 0.9 once prepared and held back, 1 when the scene is active.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // False holds the prepared scene back; it is switched to at the end of the frame this turns true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using LoaderFactory = std::function<std::unique_ptr<SceneLoader>()>;
  static constexpr float kPreparedProgress = 0.9f;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(int buildIndex, std::string name, LoaderFactory factory);
  bool HasScene(int buildIndex) const { return scenes_.contains(buildIndex); }
  std::optional<int> BuildIndexOf(const std::string& name) const;
  const std::string& NameOf(int buildIndex) const;

  // Blocking loads (see the header comment). False for an index nothing is registered under.
  bool LoadScene(int buildIndex);
  bool LoadSceneNow(int buildIndex);
  // A background load; null for an unknown index.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Runs once between the next switch's teardown and its build (resetting what outlives a scene).
  void BetweenScenes(std::function<void()> action) { betweenScenes_.push_back(std::move(action)); }

  // Called by the application at the end of every frame: one preparation step of a background
  // load, and the switch when one is due.
  void EndOfFrame();

  // The build index of the scene shown; -1 before any.
  int ActiveBuildIndex() const { return active_; }
  // The load in progress, if any: its build index, and its operation for a background one.
  std::optional<int> PendingBuildIndex() const;
  // Why the last build failed; empty when it did not.
  const std::string& LoadFailure() const { return failure_; }
  // Switches completed so far (a restart shows as a new one).
  int SwitchCount() const { return switches_; }

 private:
  struct Entry {
    std::string name;
    LoaderFactory factory;
  };
  struct Pending {
    int buildIndex = 0;
    std::unique_ptr<SceneLoader> loader;
    std::shared_ptr<AsyncOperation> operation;  // null for a blocking load
    bool prepared = false;
  };
  void Switch(Pending pending);

  Engine& engine_;
  std::map<int, Entry> scenes_;
  std::optional<Pending> pending_;
  std::vector<std::function<void()>> betweenScenes_;
  int active_ = -1;
  int switches_ = 0;
  std::string failure_;
};

}  // namespace platform
