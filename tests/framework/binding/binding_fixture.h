#pragma once
// A scene whose binding components are built from JSON templates, over a context registered in
// the application's registry for the test's lifetime, stepped a fixed frame at a time.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/binding/binding_components.h"
#include "framework/binding/binding_template.h"
#include "framework/binding/context_manager.h"
#include "framework/binding/typed_component_binding.h"
#include "tests/framework/common/engine_fixture.h"

// Records every value shown, as text.
class RecordingBinding : public TypedComponentBinding<platform::SceneObject, std::string> {
 public:
  static constexpr std::string_view TypeName = "RecordingBinding";
  std::vector<std::string> shown;

 protected:
  void OnValueChanged(const std::string& value) override { shown.push_back(value); }
};

class FloatRecordingBinding : public TypedComponentBinding<platform::SceneObject, float> {
 public:
  static constexpr std::string_view TypeName = "FloatRecordingBinding";
  std::vector<float> shown;

 protected:
  void OnValueChanged(const float& value) override { shown.push_back(value); }
};

// Brace lists may reach here as one object, as an array of objects, or (nested braces) as an array
// of key/value pairs; all three mean a list of components.
inline nlohmann::json ComponentList(nlohmann::json components) {
  if (components.is_object()) return nlohmann::json::array({components});
  const bool pairs = components.is_array() && !components.empty() &&
                     std::all_of(components.begin(), components.end(), [](const nlohmann::json& e) {
                       return e.is_array() && e.size() == 2 && e[0].is_string();
                     });
  if (!pairs) return components;
  nlohmann::json object = nlohmann::json::object();
  for (const nlohmann::json& pair : components) object[pair[0].get<std::string>()] = pair[1];
  return nlohmann::json::array({object});
}

// A single child given in braces arrives as the child itself.
inline nlohmann::json ChildList(nlohmann::json children) {
  return children.is_object() ? nlohmann::json::array({children}) : children;
}

inline nlohmann::json Node(const std::string& name, nlohmann::json components,
                           nlohmann::json children = nlohmann::json::array()) {
  return nlohmann::json{
      {"name", name}, {"components", ComponentList(std::move(components))}, {"children", ChildList(std::move(children))}};
}

class BindingFixture : public EngineFixture {
 protected:
  static constexpr const char* kContextId = "bindingtest";

  BindingFixture() {
    RegisterBindingComponents(engine.templates);
    binding_template::RegisterBinding<RecordingBinding>(engine.templates);
    binding_template::RegisterBinding<FloatRecordingBinding>(engine.templates);
    ContextManager::Inst().RegisterContext(context);
  }
  ~BindingFixture() override {
    Scene().DestroyAll();
    ContextManager::Inst().DeregisterContext(kContextId);
  }

  // A root object carrying the context component, with `children` below it.
  platform::SceneObject& Build(const nlohmann::json& children, const std::string& contextId = kContextId) {
    const nlohmann::json root = {{"name", "Canvas"},
                                 {"components", {{{"type", "ContextComponent"}, {"context", contextId}}}},
                                 {"children", ChildList(children)}};
    canvas = engine.templates.InstantiateJson(Scene(), root, nullptr);
    return *canvas;
  }

  template <class T>
  T& Get(const std::string& objectPath) {
    platform::SceneObject* object = canvas->FindByPath(objectPath);
    EXPECT_NE(object, nullptr) << objectPath;
    return *object->GetComponent<T>();
  }

  std::shared_ptr<Context> context = std::make_shared<Context>(kContextId);
  platform::SceneObject* canvas = nullptr;
};

