/*
 * Runs a single delayed scene change as a routine. Start hands the routine a component reference
 * instead of a bare pointer, because the component may be gone when the wait ends, and OnDestroy
 * stops the routine as well.
 */
#include "game/bootstrap/loader.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"
#include "platform/time/routine_waits.h"

void Loader::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject& object,
                                               platform::TemplateContext& ctx) {
    auto component = std::make_unique<Loader>();
    Loader* loader = component.get();
    const std::string path = data.value("loadingSceneRoot", std::string());
    if (!path.empty()) {
      platform::SceneObject* self = &object;
      const std::string templatePath = ctx.TemplatePath();
      // The path is resolved after the build, when the objects below this one exist. A path that
      // finds nothing is logged and leaves the reference empty, so the scene still loads but
      // nothing is hidden.
      ctx.AfterBuild([loader, self, path, templatePath] {
        platform::SceneObject* root = self->FindByPath(path);
        if (!root) platform::LogError("TEMPLATE: '" + templatePath + "' has no object at '" + path + "'");
        loader->loadingSceneRoot = root ? root->Ref() : platform::ObjectRef{};
      });
    }
    return std::unique_ptr<platform::Component>(std::move(component));
  });
}

void Loader::Start() {
  platform::Engine::Current().routines.Start(this, LoadAfterWait(platform::ComponentRef<Loader>(this)));
}

void Loader::OnDestroy() {
  // Destruction can come when no engine is current, and then there are no routines to stop.
  if (platform::Engine::HasCurrent()) platform::Engine::Current().routines.StopAll(this);
}

platform::Routine Loader::LoadAfterWait(platform::ComponentRef<Loader> self) {
  co_await platform::WaitForSeconds{WaitSeconds};
  Loader* loader = self.Get();
  if (!loader) co_return;
  if (platform::SceneObject* root = loader->loadingSceneRoot.Get()) root->SetActive(false);
  platform::Engine::Current().scenes.LoadScene(loader->sceneToLoad);
}
