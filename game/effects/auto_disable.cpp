/*
 * Adds up frame time from the moment the component is enabled and, once lifeTime is reached,
 * deactivates or destroys its object.
 */
#include "game/effects/auto_disable.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void AutoDisable::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
                       auto component = std::make_unique<AutoDisable>();
                       // A template without this key keeps the default set in the type.
                       component->lifeTime = data.value("lifeTime", component->lifeTime);
                       component->ignoreTimeScale = data.value("ignoreTimeScale", false);
                       component->destroy = data.value("destroy", false);
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

// Restarting here gives an object that is switched off and on again its full lifetime.
void AutoDisable::OnEnable() { timeCounter = 0.0f; }

void AutoDisable::Update() {
  const platform::Clock& clock = platform::Engine::Current().clock;
  timeCounter += ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // Reaching lifeTime exactly is enough: with 2.0 and frames of 0.5, the fourth update ends it.
  if (timeCounter < lifeTime) return;
  platform::SceneObject& object = Object();
  if (destroy) {
    object.GetScene().Destroy(&object);
  } else {
    object.SetActive(false);
  }
}
