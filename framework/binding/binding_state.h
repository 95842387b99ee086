#pragma once
// State: one named look of a state binding — the objects it shows, those it hides and, for
// buttons, whether the button takes taps.
//
// Template form: { "id": "locked", "enabled": ["Lock"], "disabled": ["Label"], "interactable": false }

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/binding/binding_template.h"
#include "platform/scene/object_ref.h"

struct State {
  std::string stateId;
  std::vector<platform::ObjectRef> enabledState;
  std::vector<platform::ObjectRef> disabledState;
  bool isInteractable = true;

  // Shows the enabled objects and hides the disabled ones.
  void Apply() const;
};

// The first state with that id, or null (also for an empty id).
const State* FindState(const std::vector<State>& states, const std::string& stateId);

// Reads the states of `data[key]`. The vector must not be resized afterwards: the object
// references are filled in once the template is complete.
void LoadStates(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx, std::vector<State>& states);
