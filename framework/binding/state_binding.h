#pragma once
// StateBinding: a text value names one of `states`; the first state with that id is applied
// (its objects shown, the others hidden). An empty or unknown id changes nothing.
//
// Template form: { "type": "StateBinding", "path": "...", "states": [ <State>, ... ] }

#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/binding_state.h"
#include "framework/binding/typed_component_binding.h"

class StateBinding : public TypedComponentBinding<platform::SceneObject, std::string> {
 public:
  static constexpr std::string_view TypeName = "StateBinding";
  static void LoadMembers(const nlohmann::json& data, StateBinding& binding, platform::TemplateContext& ctx) {
    LoadStates(data, "states", ctx, binding.states);
  }

  std::vector<State> states;

 protected:
  void OnValueChanged(const std::string& value) override {
    if (const State* state = FindState(states, value)) state->Apply();
  }
};
