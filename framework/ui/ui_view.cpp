/*
 * Builds a view from its template data, then ties it to the scene on Awake: the id is settled,
 * opacity gets a sink and the navigation controller takes the view in. Transition parameters are
 * only stored here; the transition controller plays them. OnDestroy withdraws the view from the
 * controller, which holds it by raw pointer.
 */
#include "framework/ui/ui_view.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/ui/ui_navigation_controller.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"
#include "platform/ui/canvas_group.h"

namespace {

// Overwrites only what the entry supplies, so params must already hold the defaults. An unknown
// type name for "transitionOut" logs a warning and leaves FadeOut in place, while its start and
// end are still read.
void LoadTransition(const nlohmann::json& data, std::string_view key, TransitionParameters& params,
                    const platform::TemplateContext& ctx) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_object()) return;
  const nlohmann::json& entry = *found;
  if (const auto type = entry.find("type"); type != entry.end() && type->is_string()) {
    if (auto parsed = TransitionTypeFromName(type->get<std::string>())) {
      params.transitionType = *parsed;
    } else {
      platform::LogWarning("UIView: unknown transition type '" + type->get<std::string>() + "' in " + ctx.TemplatePath());
    }
  }
  params.startVal = platform::JsonVector3(entry, "start", params.startVal);
  params.endVal = platform::JsonVector3(entry, "end", params.endVal);
}

}  // namespace

void UIView::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext& ctx) {
                       auto view = std::make_unique<UIView>();
                       // The fallback of value() covers an absent key only; a member of the wrong
                       // JSON type throws.
                       view->viewId = data.value("viewId", std::string());
                       view->alwaysShow = data.value("alwaysShow", false);
                       view->IsClosable = data.value("isClosable", true);
                       LoadTransition(data, "transitionIn", view->transitionInParams, ctx);
                       LoadTransition(data, "transitionOut", view->transitionOutParams, ctx);
                       return std::unique_ptr<platform::Component>(std::move(view));
                     });
}

void UIView::Awake() {
  if (viewId.empty()) viewId = Object().Name();
  // A sink installed before Awake is kept rather than replaced by the canvas group.
  if (!opacitySink) {
    if (auto* group = Object().GetComponent<platform::CanvasGroup>()) {
      // The sink captures a component reference instead of the raw pointer, so it does nothing
      // once the group is gone.
      platform::ComponentRef<platform::CanvasGroup> ref(group);
      SetOpacitySink([ref](float alpha) {
        if (platform::CanvasGroup* g = ref.Get()) g->alpha = alpha;
      });
    }
  }
  // The base call fills in the controller that the next line reads. Registration comes last
  // because it may deactivate the object, and the id must be set for lookups by then.
  UIEventDispatcher::Awake();
  if (UINavigationController* controller = NavController()) controller->RegisterView(*this);
}

void UIView::OnDestroy() {
  if (UINavigationController* controller = NavController()) controller->UnregisterView(*this);
}

// Replaces the whole set, including values loaded from the template and any earlier callback.
void UIView::SetTransitionInParameters(TransitionType type, platform::Vector3 start, platform::Vector3 end,
                                       std::function<void(UIView&)> onComplete) {
  transitionInParams = TransitionParameters{start, end, type, std::move(onComplete), this};
}

void UIView::SetTransitionOutParameters(TransitionType type, platform::Vector3 start, platform::Vector3 end,
                                        std::function<void(UIView&)> onComplete) {
  transitionOutParams = TransitionParameters{start, end, type, std::move(onComplete), this};
}

void UIView::SetOpacity(float alpha) {
  opacity = alpha;
  if (opacitySink) opacitySink(alpha);
}

// The current opacity is passed on at once, so a new sink starts in step: after SetOpacity(0.4f)
// without a sink, one installed later receives 0.4 immediately.
void UIView::SetOpacitySink(std::function<void(float)> sink) {
  opacitySink = std::move(sink);
  if (opacitySink) opacitySink(opacity);
}
