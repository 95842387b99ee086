/*
 * Advances the vertical offset of a stored texture rectangle each frame. Register supplies the
 * speed and the starting rectangle, and Update passes both to Scroll, which works on its arguments
 * alone.
 */
#include "game/effects/uv_animation.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/template_library.h"

void UVAnimation::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
                       auto component = std::make_unique<UVAnimation>();
                       component->animationSpeed = data.value("animationSpeed", 0.0f);
                       // An array of any other length is ignored and the whole-texture default
                       // stays.
                       if (auto it = data.find("uvRect"); it != data.end() && it->is_array() && it->size() == 4) {
                         component->uvRect = UvRect{(*it)[0].get<float>(), (*it)[1].get<float>(),
                                                    (*it)[2].get<float>(), (*it)[3].get<float>()};
                       }
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

void UVAnimation::Update() { Scroll(uvRect, platform::Engine::Current().clock.DeltaTime(), animationSpeed); }

void UVAnimation::Scroll(UvRect& rect, float seconds, float speed) {
  rect.y += seconds * speed;
  // The excess is dropped: at speed 0.5, a 0.1 s frame takes 0.98 to 1.03, which becomes 0.
  // Exactly 1 is kept until the next step.
  if (rect.y > 1.0f) rect.y = 0.0f;
}
