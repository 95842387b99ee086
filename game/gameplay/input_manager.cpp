/*
 * Keeps a fixed, ordered list of named pointer actions and passes receivers on to them. The
 * constructor fills the list, binding and unbinding find an action by its id, and Update runs each
 * action in turn.
 */
#include "game/gameplay/input_manager.h"

#include <fmt/format.h>

#include "platform/core/log.h"

// Both actions watch the same button; only the validator tells a press from a release.
InputManager::InputManager() {
  ActionHandler down;
  down.ActionID = LeftMouseDown;
  down.InputMap = {KeyCode::Mouse0};
  down.Validator = &ActionHandler::TestKeysDown;
  AddAction(std::move(down));

  ActionHandler up;
  up.ActionID = LeftMouseUp;
  up.InputMap = {KeyCode::Mouse0};
  up.Validator = &ActionHandler::TestKeysUp;
  AddAction(std::move(up));
}

void InputManager::AddAction(ActionHandler handler) {
  // Each action has its own allocation, so pointers handed out by GetAction stay valid when the
  // list grows.
  mActionMap.push_back(std::make_unique<ActionHandler>(std::move(handler)));
}

ActionHandler* InputManager::GetAction(std::string_view actionID) {
  for (auto& action : mActionMap) {
    if (action->ActionID == actionID) return action.get();
  }
  return nullptr;
}

std::vector<std::string> InputManager::ActionIds() const {
  std::vector<std::string> ids;
  for (const auto& action : mActionMap) ids.push_back(action->ActionID);
  return ids;
}

bool InputManager::BindReceiver(std::string_view actionID, IActionReceiver* receiver) {
  ActionHandler* action = GetAction(actionID);
  if (action == nullptr) {
    platform::LogWarning("Failed attempting to beind receiver to action with ID: " + std::string(actionID));
    return false;
  }
  return action->AddActionReceiver(receiver);
}

bool InputManager::UnbindReceiver(std::string_view actionID, IActionReceiver* receiver) {
  ActionHandler* action = GetAction(actionID);
  if (action == nullptr) {
    platform::LogWarning("Failed attemping to unbind receiver from action with ID: " + std::string(actionID));
    return false;
  }
  if (!action->RemoveActionReceiver(receiver)) {
    // The cast is needed because fmt formats only void pointers as addresses.
    platform::LogWarning(fmt::format("Receiver: {} does not appear to be registered.", static_cast<const void*>(receiver)));
    return false;
  }
  return true;
}

void InputManager::Update() {
  // Only the constructor adds actions, so a receiver that binds or unbinds during this loop cannot
  // change the list being walked.
  for (auto& action : mActionMap) action->Update();
}
