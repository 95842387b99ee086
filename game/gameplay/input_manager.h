#pragma once
// InputManager: turns the pointer and the keys into named actions (ActionHandler), one scene
// instance reached through Inst(). Gameplay code binds receivers to action ids and never reads raw
// input.
//
// Registered actions, in the order they are tested each frame:
//   "LeftMouseDown"  the primary pointer button went down (TestKeysDown), not repeating
//   "LeftMouseUp"    the primary pointer button went up (TestKeysUp), not repeating
// so a press and a release seen in one frame reach the "LeftMouseDown" receivers first.
//
// The manager runs in its component Update, after the game root's update of the same frame: a
// press selects on the frame it arrives, and the game's frame step first acts on it one frame later.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/common/singleton.h"
#include "game/gameplay/action_handler.h"

class InputManager : public Singleton<InputManager> {
 public:
  static constexpr const char* LeftMouseDown = "LeftMouseDown";
  static constexpr const char* LeftMouseUp = "LeftMouseUp";

  InputManager();

  // False when the receiver is listed already. An unregistered id logs
  // "Failed attempting to beind receiver to action with ID: " + id and returns false.
  bool BindReceiver(std::string_view actionID, IActionReceiver* receiver);
  // An unregistered id logs "Failed attemping to unbind receiver from action with ID: " + id; a
  // receiver not listed logs "Receiver: " + its address + " does not appear to be registered.";
  // both return false.
  bool UnbindReceiver(std::string_view actionID, IActionReceiver* receiver);

  // The action with that id, or null.
  ActionHandler* GetAction(std::string_view actionID);
  // Action ids in the order they are tested.
  std::vector<std::string> ActionIds() const;

  // Every action in insertion order: validation, then its receivers.
  void Update() override;

 private:
  void AddAction(ActionHandler handler);

  // Insertion order matters (see the header comment), so a list rather than a map.
  std::vector<std::unique_ptr<ActionHandler>> mActionMap;
};
