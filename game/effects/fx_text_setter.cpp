/*
 * Gives callers one place to set an effect's text. Register binds the `text` reference from a
 * template path, and SetText writes through it to the renderer, replacing the string and leaving
 * the colour and other settings alone.
 */
#include "game/effects/fx_text_setter.h"

#include <memory>

#include "game/effects/template_refs.h"
#include "platform/scene/text_renderer.h"

void FxTextSetter::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext& ctx) {
                       auto component = std::make_unique<FxTextSetter>();
                       effect_refs::BindComponent(data, "text", ctx, component->text);
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

void FxTextSetter::SetText(std::string fxText) {
  if (platform::TextRenderer* renderer = text.Get()) renderer->text = std::move(fxText);
}
