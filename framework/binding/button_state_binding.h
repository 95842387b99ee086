#pragma once
// ButtonStateBinding: a StateBinding for a Button: the named state's objects are shown and hidden
// and the button takes taps as the state says. An empty or unknown id changes nothing.
//
// Template form: { "type": "ButtonStateBinding", "path": "...", "states": [ <State>, ... ] }

#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/binding_state.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/ui/button.h"

class ButtonStateBinding : public TypedComponentBinding<platform::Button, std::string> {
 public:
  static constexpr std::string_view TypeName = "ButtonStateBinding";
  static void LoadMembers(const nlohmann::json& data, ButtonStateBinding& binding, platform::TemplateContext& ctx) {
    LoadStates(data, "states", ctx, binding.buttonStates);
  }

  std::vector<State> buttonStates;

 protected:
  void OnValueChanged(const std::string& value) override {
    const State* state = FindState(buttonStates, value);
    if (state == nullptr) return;
    state->Apply();
    if (component != nullptr) component->SetInteractable(state->isInteractable);
  }
};
