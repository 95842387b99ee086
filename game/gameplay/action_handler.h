#pragma once
// ActionHandler: one named input action — the keys and axes it looks at, its per-frame test (the
// validator) and the receivers told when it triggers and when it ends.
//
// Each frame Update runs the validator once and then tells the receivers:
//   1. a non-repeating action that triggered last frame sends nothing;
//   2. else, triggered this frame: every receiver gets OnActionTrigger;
//   3. else, triggered last frame: every receiver gets OnActionEnd.
// So a non-repeating action that holds for one frame only never sends OnActionEnd.
//
// Validators read the running engine's input (Engine::Current()). A key press counts only where
// the pointer is not blocked: the interface camera sees something under the pointer and none of
// what it sees there is on the "UI" layer. Nothing under the pointer, or a "UI" control, lets the
// press through; receivers then decide for themselves whether a press over a control matters.

#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/i_action_receiver.h"
#include "platform/core/vector.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

// The keys and buttons an action may look at; Mouse0 is the primary pointer button, which the first
// touch acts as.
enum class KeyCode { Mouse0, Escape, Back, Space, Enter };

// An input axis and the value it had at the last test. "Mouse X" and "Mouse Y" follow the pointer's
// screen position; every other axis reads 0.
struct AxisInfo {
  std::string axisName;
  float frameLastValue = 0.0f;
};

// The enumeration and the class below exist without use.
enum class ActionType { RotateCameraLeft = 0, RotateCameraRight = 1 };
class ControlScheme {};

class ActionHandler {
 public:
  using ValidatorFunction = std::function<bool(const std::vector<KeyCode>&, std::vector<AxisInfo>&)>;

  // The tag of the camera that stands in for the UI event system.
  static constexpr const char* UILayerName = "UI";

  std::string ActionID;
  std::vector<KeyCode> InputMap;
  std::vector<AxisInfo> AxisMap;
  bool Repeats = false;
  ValidatorFunction Validator;
  bool InOrder = false;  // declared, not used
  std::vector<IActionReceiver*> ActionReceivers;
  bool TriggeredThisFrame = false;
  bool TriggeredLastFrame = false;

  // False (nothing added) when the receiver is null or listed already.
  bool AddActionReceiver(IActionReceiver* receiver);
  // False when it is not listed.
  bool RemoveActionReceiver(IActionReceiver* receiver);
  bool HasActionReceiver(const IActionReceiver* receiver) const;

  void DoValidation();
  void UpdateAllReceivers();
  void Update() {
    DoValidation();
    UpdateAllReceivers();
  }
  void DoActionTrigger();
  void DoActionEnd();

  // ---- validators
  // Every listed key went down this frame, each with the pointer not blocked; true for no keys.
  static bool TestKeysDown(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes);
  // The same with the keys going up this frame.
  static bool TestKeysUp(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes);
  // Every listed key is held and every listed axis changed since its last test (each tested axis
  // records its new value).
  static bool TestAll(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes);
  // Some listed key is held, or else some listed axis changed since its last test.
  static bool TestAny(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes);

  // The running scene's interface camera, or null.
  static const platform::Camera* EventSystem();
  // The blocking rule of the header comment, at a screen point (pixels, origin top-left).
  static bool IsPointerBlocked(const platform::Camera* eventSystem, platform::Vector2 screenPoint,
                               platform::Vector2 screenSize);

 private:
  static bool PointerBlockedNow();
  static float AxisValue(const std::string& axisName);
};
