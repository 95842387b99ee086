/*
 * Turns an object a little each frame by an angle taken from the clock's frame time, so the speed
 * does not depend on the frame rate. Register supplies the speed, and 0 leaves the object still.
 */
#include "game/effects/rotate.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void Rotate::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
                       auto component = std::make_unique<Rotate>();
                       component->RotationSpeed = data.value("RotationSpeed", 0.0f);
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

void Rotate::Update() {
  // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees to the rotation the object already
  // has.
  const float degrees = RotationSpeed * platform::Engine::Current().clock.DeltaTime();
  platform::SceneObject& object = Object();
  object.SetLocalRotation(object.LocalRotation() *
                          platform::Quaternion::AngleAxis(degrees, platform::Vector3{0.0f, 0.0f, 1.0f}));
}
