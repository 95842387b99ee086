/*
 * Loads named states from a template, finds one by id and applies it by switching scene objects on
 * and off. Loading takes two passes, because object references are filled in through callbacks
 * that hold the address of each state's lists.
 */
#include "framework/binding/binding_state.h"

#include "platform/scene/scene_object.h"

void State::Apply() const {
  for (const platform::ObjectRef& ref : enabledState) {
    if (platform::SceneObject* object = ref.Get()) object->SetActive(true);
  }
  // Runs second, so an object named in both lists ends up hidden.
  for (const platform::ObjectRef& ref : disabledState) {
    if (platform::SceneObject* object = ref.Get()) object->SetActive(false);
  }
}

const State* FindState(const std::vector<State>& states, const std::string& stateId) {
  if (stateId.empty()) return nullptr;
  for (const State& state : states) {
    if (state.stateId == stateId) return &state;
  }
  return nullptr;
}

void LoadStates(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx, std::vector<State>& states) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_array()) return;
  states.reserve(found->size());
  for (const nlohmann::json& entry : *found) {
    if (!entry.is_object()) continue;
    State& state = states.emplace_back();
    state.stateId = entry.value("id", std::string());
    state.isInteractable = entry.value("interactable", true);
  }
  // Both passes skip non-objects, which keeps the index aligned: in [A, 7, B], B is states[1].
  // Counting from 0 requires an empty vector on entry.
  std::size_t index = 0;
  for (const nlohmann::json& entry : *found) {
    if (!entry.is_object()) continue;
    binding_template::ResolveRefs(entry, "enabled", ctx, states[index].enabledState);
    binding_template::ResolveRefs(entry, "disabled", ctx, states[index].disabledState);
    ++index;
  }
}
