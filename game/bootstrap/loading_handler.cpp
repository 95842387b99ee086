/*
 * Couples a background scene load to a progress bar through one flag, allowSceneActivation. Start
 * holds the flag down and sets the target; Update moves the bar and raises the flag once the
 * target is reached. The bar measures time, not the load's real progress.
 */
#include "game/bootstrap/loading_handler.h"

#include <algorithm>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void LoadingHandler::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject& object,
                                               platform::TemplateContext& ctx) {
    auto component = std::make_unique<LoadingHandler>();
    component->FillSpeed = data.value("FillSpeed", component->FillSpeed);
    LoadingHandler* handler = component.get();
    const std::string path = data.value("slider", std::string());
    platform::SceneObject* self = &object;
    const std::string templatePath = ctx.TemplatePath();
    ctx.AfterBuild([handler, self, path, templatePath] {
      // An empty path means the Slider sits on this same object.
      platform::SceneObject* target = path.empty() ? self : self->FindByPath(path);
      auto* found = target ? target->GetComponent<platform::Slider>() : nullptr;
      if (!found) platform::LogError("TEMPLATE: '" + templatePath + "' has no Slider at '" + path + "'");
      handler->slider = platform::ComponentRef<platform::Slider>(found);
    });
    return std::unique_ptr<platform::Component>(std::move(component));
  });
}

void LoadingHandler::Start() {
  operation = platform::Engine::Current().scenes.LoadSceneAsync(sceneToLoad);
  // Held back at once, so that a quick load cannot switch scenes before the bar has filled.
  if (operation) operation->allowSceneActivation = false;
  IncrementProgress(1.0f);
}

void LoadingHandler::IncrementProgress(float newProgress) {
  platform::Slider* bar = slider.Get();
  if (!bar) {
    targetProgress = newProgress;
    return;
  }
  // With a maximum of 1, a bar at 0.25 asked for 1 more aims at 1, not 1.25.
  targetProgress = std::min(bar->Value() + newProgress, bar->MaxValue());
}

void LoadingHandler::Update() {
  platform::Slider* bar = slider.Get();
  // Without a bar there is nothing to wait for.
  if (bar && bar->Value() < targetProgress) {
    // At FillSpeed 0.5 a 0.1 s frame adds 0.05; the min stops a long frame from overshooting the
    // target.
    bar->SetValue(std::min(bar->Value() + FillSpeed * platform::Engine::Current().clock.DeltaTime(), targetProgress));
    // Leaving here even when this step filled the bar puts activation off to the next Update.
    return;
  }
  if (operation) operation->allowSceneActivation = true;
}
