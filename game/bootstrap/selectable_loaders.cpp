/*
 * Builds buttons and toggles from JSON template entries in two steps. While an entry is read, the
 * component is created and given its colours and enabled flag; whatever refers to another object
 * waits in a callback queued with AfterBuild. Both loaders share LoadSelectable for the common
 * part. The returned pointer hands the component to the caller, while the queued callbacks keep a
 * plain reference to it.
 */
#include "game/bootstrap/selectable_loaders.h"

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace {

using nlohmann::json;
using platform::SceneObject;
using platform::TemplateContext;

// The object at `key`'s path below `self` ("" is `self`), once the tree exists; null when absent.
SceneObject* Below(SceneObject& self, const json& d, const char* key, const TemplateContext& ctx) {
  auto it = d.find(key);
  // A key that is absent or not a string gives null without a log line, so optional keys stay
  // quiet; a path that leads nowhere is logged below.
  if (it == d.end() || !it->is_string()) return nullptr;
  const std::string path = it->get<std::string>();
  SceneObject* target = path.empty() ? &self : self.FindByPath(path);
  if (target == nullptr) {
    platform::LogError("TEMPLATE: '" + ctx.TemplatePath() + "' has no object at '" + path + "' below '" + self.Name() + "'");
  }
  return target;
}

// Colours now; the target and the interactable flag once the component is attached.
void LoadSelectable(platform::Selectable& s, const json& d, SceneObject& object, TemplateContext& ctx) {
  s.SetEnabled(d.value("enabled", true));
  s.colors.normal = platform::JsonColor(d, "normalColor", s.colors.normal);
  s.colors.pressed = platform::JsonColor(d, "pressedColor", s.colors.pressed);
  s.colors.disabled = platform::JsonColor(d, "disabledColor", s.colors.disabled);
  const bool interactable = d.value("interactable", true);
  SceneObject* self = &object;
  // The callback runs after this function has returned, so the JSON entry is copied into it. The
  // component, the object and the context are held by address and must still exist when it runs.
  ctx.AfterBuild([&s, d, self, interactable, &ctx] {
    if (SceneObject* target = Below(*self, d, "target", ctx)) {
      s.targetGraphic = platform::ComponentRef<platform::Graphic>(target->GetComponent<platform::Graphic>());
    }
    s.SetInteractable(interactable);
  });
}

}  // namespace

void RegisterSelectableLoaders(platform::TemplateLibrary& templates) {
  templates.Register("Button", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    auto button = std::make_unique<platform::Button>();
    LoadSelectable(*button, d, object, ctx);
    return std::unique_ptr<platform::Component>(std::move(button));
  });
  templates.Register("Toggle", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    auto owned = std::make_unique<platform::Toggle>();
    platform::Toggle& t = *owned;
    LoadSelectable(t, d, object, ctx);
    SceneObject* self = &object;
    const bool isOn = d.value("isOn", false);
    ctx.AfterBuild([&t, d, self, isOn, &ctx] {
      if (SceneObject* g = Below(*self, d, "graphic", ctx)) t.graphic = g->Ref();
      if (SceneObject* g = Below(*self, d, "offGraphic", ctx)) t.offGraphic = g->Ref();
      platform::ToggleGroup* group = nullptr;
      // A named group is searched from the template's root, not from the toggle. A name that leads
      // nowhere leaves the toggle without a group: the parent is tried just when no name is given.
      if (auto it = d.find("group"); it != d.end() && it->is_string()) {
        SceneObject* holder = ctx.Root().FindByPath(it->get<std::string>());
        group = holder != nullptr ? holder->GetComponent<platform::ToggleGroup>() : nullptr;
      } else if (SceneObject* parent = self->Parent()) {
        // Tabs under an object with a ToggleGroup join it without naming it.
        group = parent->GetComponent<platform::ToggleGroup>();
      }
      if (group != nullptr) t.SetGroup(group);
      // Set last, once the graphics and the group are assigned.
      t.SetIsOn(isOn, false);
    });
    return std::unique_ptr<platform::Component>(std::move(owned));
  });
}
