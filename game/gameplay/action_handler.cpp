/*
 * Turns per-frame input into trigger and end calls for one action. Update first shifts last
 * frame's result and runs the validator, then compares the two results to choose which call the
 * receivers get, if any. The static tests fit the Validator slot and read the running engine's
 * input; the two press tests also ask whether the pointer is blocked. The axis tests write what
 * they saw back into the action's AxisMap, so their answer depends on when they last ran.
 * Receivers are plain pointers and must be removed before they die.
 */
#include "game/gameplay/action_handler.h"

#include <algorithm>
#include <optional>

#include "game/data/scene_tags.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/physics.h"
#include "platform/scene/scene.h"

namespace {

// How a key stands this frame, as an action asks it.
enum class KeyPhase { WentDown, Held, WentUp };

// The engine key behind a key code; nothing for the pointer, which the engine reports apart.
std::optional<platform::Key> EngineKey(KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0: return std::nullopt;
    case KeyCode::Escape: return platform::Key::Escape;
    case KeyCode::Back: return platform::Key::Back;
    case KeyCode::Space: return platform::Key::Space;
    case KeyCode::Enter: return platform::Key::Enter;
  }
  return std::nullopt;
}

bool KeyIs(const platform::Input& input, KeyCode key, KeyPhase phase) {
  // The pointer has to branch off first: it has its own queries, and EngineKey returns nothing for
  // it.
  if (key == KeyCode::Mouse0) {
    switch (phase) {
      case KeyPhase::WentDown: return input.GetPointerDown();
      case KeyPhase::Held: return input.GetPointer();
      case KeyPhase::WentUp: return input.GetPointerUp();
    }
    return false;
  }
  const std::optional<platform::Key> engineKey = EngineKey(key);
  if (!engineKey) return false;
  switch (phase) {
    case KeyPhase::WentDown: return input.GetKeyDown(*engineKey);
    case KeyPhase::Held: return input.GetKey(*engineKey);
    case KeyPhase::WentUp: return input.GetKeyUp(*engineKey);
  }
  return false;
}

bool KeyWentDown(const platform::Input& input, KeyCode key) { return KeyIs(input, key, KeyPhase::WentDown); }
bool KeyWentUp(const platform::Input& input, KeyCode key) { return KeyIs(input, key, KeyPhase::WentUp); }
bool KeyHeld(const platform::Input& input, KeyCode key) { return KeyIs(input, key, KeyPhase::Held); }

// Records the axis's new value; whether it differs from the one seen at the last test.
bool AxisChanged(AxisInfo& axis, float value) {
  // The comparison is exact, so the smallest movement counts. A fresh axis starts at 0, so its
  // first test with the pointer at x = 320 reports a change.
  const bool changed = value != axis.frameLastValue;
  axis.frameLastValue = value;
  return changed;
}

}  // namespace

bool ActionHandler::AddActionReceiver(IActionReceiver* receiver) {
  // A receiver listed twice would be told twice for each trigger, so a second entry is refused.
  if (receiver == nullptr || HasActionReceiver(receiver)) return false;
  ActionReceivers.push_back(receiver);
  return true;
}

bool ActionHandler::RemoveActionReceiver(IActionReceiver* receiver) {
  auto it = std::find(ActionReceivers.begin(), ActionReceivers.end(), receiver);
  if (it == ActionReceivers.end()) return false;
  ActionReceivers.erase(it);
  return true;
}

bool ActionHandler::HasActionReceiver(const IActionReceiver* receiver) const {
  return std::find(ActionReceivers.begin(), ActionReceivers.end(), receiver) != ActionReceivers.end();
}

void ActionHandler::DoValidation() {
  // This must run once per frame and before UpdateAllReceivers: a second run would replace last
  // frame's result with this frame's. Without a validator, TriggeredThisFrame keeps the value it
  // already had.
  TriggeredLastFrame = TriggeredThisFrame;
  if (Validator) TriggeredThisFrame = Validator(InputMap, AxisMap);
}

void ActionHandler::UpdateAllReceivers() {
  // Take results true, true, false over three frames. A repeating action sends trigger, trigger,
  // end. A non-repeating one sends a trigger in the first frame and nothing after, since in the
  // second and third frames the previous one had triggered. DoActionEnd is therefore reached from
  // here only for repeating actions.
  if (!Repeats && TriggeredLastFrame) return;
  if (TriggeredThisFrame) {
    DoActionTrigger();
  } else if (TriggeredLastFrame) {
    DoActionEnd();
  }
}

// Receivers may bind or unbind while they are told; a copy keeps the walk well defined, and a
// receiver removed by an earlier one is skipped.
void ActionHandler::DoActionTrigger() {
  // Looked up once, so every receiver told in this round gets the same camera.
  const platform::Camera* current = EventSystem();
  const std::vector<IActionReceiver*> receivers = ActionReceivers;
  for (IActionReceiver* receiver : receivers) {
    if (HasActionReceiver(receiver)) receiver->OnActionTrigger(ActionID, current);
  }
}

void ActionHandler::DoActionEnd() {
  const platform::Camera* current = EventSystem();
  const std::vector<IActionReceiver*> receivers = ActionReceivers;
  for (IActionReceiver* receiver : receivers) {
    if (HasActionReceiver(receiver)) receiver->OnActionEnd(ActionID, current);
  }
}

// ---- validators --------------------------------------------------------------------------------

bool ActionHandler::TestKeysDown(const std::vector<KeyCode>& keys, std::vector<AxisInfo>&) {
  const platform::Input& input = platform::Engine::Current().input;
  for (KeyCode key : keys) {
    // The key is tested first, so the raycast behind PointerBlockedNow is made only when a key
    // really went down. With two keys listed, both must go down in the same frame.
    if (!KeyWentDown(input, key) || PointerBlockedNow()) return false;
  }
  return true;
}

bool ActionHandler::TestKeysUp(const std::vector<KeyCode>& keys, std::vector<AxisInfo>&) {
  const platform::Input& input = platform::Engine::Current().input;
  for (KeyCode key : keys) {
    if (!KeyWentUp(input, key) || PointerBlockedNow()) return false;
  }
  return true;
}

bool ActionHandler::TestAll(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes) {
  const platform::Input& input = platform::Engine::Current().input;
  for (KeyCode key : keys) {
    if (!KeyHeld(input, key)) return false;
  }
  for (AxisInfo& axis : axes) {
    // The first unchanged axis ends the test, so axes after it keep their older value and are
    // compared with that next time.
    if (!AxisChanged(axis, AxisValue(axis.axisName))) return false;
  }
  return true;
}

bool ActionHandler::TestAny(const std::vector<KeyCode>& keys, std::vector<AxisInfo>& axes) {
  const platform::Input& input = platform::Engine::Current().input;
  for (KeyCode key : keys) {
    // A held key answers at once and leaves the axes unrecorded, so pointer movement made during
    // the hold can still show as a change in the first test after it.
    if (KeyHeld(input, key)) return true;
  }
  for (AxisInfo& axis : axes) {
    if (AxisChanged(axis, AxisValue(axis.axisName))) return true;
  }
  // Two empty lists end here with false, whereas TestAll answers true for them.
  return false;
}

// ---- pointer blocking --------------------------------------------------------------------------

const platform::Camera* ActionHandler::EventSystem() {
  platform::SceneObject* object = platform::Engine::Current().GetScene().FindWithTag(SceneTags::UI_CAMERA);
  return object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
}

bool ActionHandler::IsPointerBlocked(const platform::Camera* eventSystem, platform::Vector2 screenPoint,
                                     platform::Vector2 screenSize) {
  if (eventSystem == nullptr) return false;
  platform::Scene& scene = platform::Engine::Current().GetScene();
  // The camera's culling mask limits the hits to layers the interface camera draws, so world
  // objects it does not see cannot block a press.
  const auto hits = platform::RaycastAll(scene, eventSystem->ScreenPointToRay(screenPoint, screenSize),
                                         eventSystem->cullingMask);
  // none_of is true for an empty range, so without this return a point with nothing under it would
  // count as blocked.
  if (hits.empty()) return false;
  const int uiLayer = scene.Layers().Find(UILayerName);
  // One hit on the "UI" layer anywhere along the ray lets the press through, even when an object
  // on another layer lies in front of it.
  return std::none_of(hits.begin(), hits.end(),
                      [uiLayer](const platform::RaycastHit& hit) { return hit.object->Layer() == uiLayer; });
}

bool ActionHandler::PointerBlockedNow() {
  platform::Engine& engine = platform::Engine::Current();
  return IsPointerBlocked(EventSystem(), engine.input.PointerPosition(), engine.screenSize);
}

// This is the pointer's absolute position in pixels, not its movement; AxisChanged makes movement
// of it by comparing with the last value. An axis that reads 0 does not change once 0 is recorded.
float ActionHandler::AxisValue(const std::string& axisName) {
  const platform::Vector2 pointer = platform::Engine::Current().input.PointerPosition();
  if (axisName == "Mouse X") return pointer.x;
  if (axisName == "Mouse Y") return pointer.y;
  return 0.0f;
}
