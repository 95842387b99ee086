/*
 * Spins an object by adding a small turn to its current local rotation each frame, scaled by frame
 * time so the pace does not depend on the frame rate.
 */
#include "game/bootstrap/loading_indicator.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void LoadingIndicator::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
                       auto component = std::make_unique<LoadingIndicator>();
                       component->speed = data.value("speed", component->speed);
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

void LoadingIndicator::Update() {
  // At the default 200 degrees per second, a 0.05 s frame turns it by 10 degrees.
  const float degrees = speed * platform::Engine::Current().clock.DeltaTime();
  platform::SceneObject& object = Object();
  object.SetLocalRotation(object.LocalRotation() * platform::Quaternion::AngleAxis(degrees, platform::Vector3{0, 0, 1}));
}
