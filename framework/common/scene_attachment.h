#pragma once
// SceneAttachment: the frame tick, the pause notification and timed routines for objects that are
// not scene components (controllers, services). They reach it class-wide; the first use creates
// one object "_SceneAttachment" that survives scene changes and carries this component.
//
// Relays run in registration order on a copy of the list taken when the relay starts: a listener
// added during a relay is first called by the next one, and one removed during a relay is still
// called by the current one if it had not been reached yet.
//
// Main thread only. Listeners are told apart by SharedCallback identity: keep the callback you
// added to remove it again.

#include <string_view>
#include <vector>

#include "framework/services/shared_callback.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace platform {
class RoutineRunner;
}

class SceneAttachment : public platform::Component {
 public:
  using PauseListener = SharedCallback<void(bool)>;
  using UpdateListener = SharedCallback<void()>;

  static constexpr std::string_view OBJECT_NAME = "_SceneAttachment";

  // The live instance, made on first use (on the current engine's scene). A container object left
  // without its component is destroyed and replaced.
  static SceneAttachment& GetInstance();

  // Each adds unless already present and removes when present.
  static void AddPauseListener(const PauseListener& pauseAction);
  static void RemovePauseListener(const PauseListener& pauseAction);
  static void AddUpdateListener(const UpdateListener& updateAction);
  static void RemoveUpdateListener(const UpdateListener& updateAction);

  // Runs the routine on the attachment's object (it stops when that object goes) and returns its
  // handle.
  static platform::RoutineHandle AttachCoroutine(platform::Routine enumerator);
  // Stops the routine; a handle that is null, ended or already stopped is ignored.
  static void KillCoroutine(platform::RoutineHandle handle);

  // Component
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  inline static SceneAttachment* _instance = nullptr;
  inline static platform::ObjectRef _container;

  platform::RoutineRunner* runner_ = nullptr;  // the engine's, taken when the instance is made
  std::vector<PauseListener> _pauseListeners;
  std::vector<UpdateListener> _updateListeners;
};
