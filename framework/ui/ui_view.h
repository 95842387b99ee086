#pragma once
// UIView: one panel of the interface, addressed by its id. When created it takes its object's
// name as id if it has none and registers with the scene's navigation controller, which hides it
// until pushed (unless alwaysShow).
//
// Group opacity: fades act on Opacity(). The view keeps it itself and hands it to a sink: by
// default the CanvasGroup on its object, when it has one.
//
// Template form (registered as "UIView"; absent members keep the defaults):
//
//   { "type": "UIView", "viewId": "shop_panel_view", "alwaysShow": false, "isClosable": true,
//     "transitionIn":  { "type": "ScaleUp",   "start": [0, 0, 0], "end": [0, 0, 0] },
//     "transitionOut": { "type": "ScaleDown", "start": [0, 0, 0], "end": [0, 0, 0] } }
//
// Defaults: transitionIn FadeIn, transitionOut FadeOut.

#include <functional>
#include <string>
#include <string_view>

#include "framework/ui/i_closable_view.h"
#include "framework/ui/transition_parameters.h"
#include "framework/ui/ui_event_dispatcher.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class UIView : public UIEventDispatcher, public IClosableView {
 public:
  static constexpr std::string_view TypeName = "UIView";
  static void Register(platform::TemplateLibrary& templates);

  std::string viewId;
  bool alwaysShow = false;
  bool IsClosable = true;

  void Awake() override;
  void OnDestroy() override;
  bool CanClose() override { return true; }

  const TransitionParameters& GetTransitionInParameters() const { return transitionInParams; }
  const TransitionParameters& GetTransitionOutParameters() const { return transitionOutParams; }
  TransitionParameters& TransitionIn() { return transitionInParams; }
  TransitionParameters& TransitionOut() { return transitionOutParams; }
  void SetTransitionInParameters(TransitionType type, platform::Vector3 start, platform::Vector3 end,
                                 std::function<void(UIView&)> onComplete);
  void SetTransitionOutParameters(TransitionType type, platform::Vector3 start, platform::Vector3 end,
                                  std::function<void(UIView&)> onComplete);

  float Opacity() const { return opacity; }
  void SetOpacity(float alpha);
  // Called with every new opacity (a canvas group's alpha setter).
  void SetOpacitySink(std::function<void(float)> sink);

 private:
  TransitionParameters transitionInParams{{}, {}, TransitionType::FadeIn, {}, nullptr};
  TransitionParameters transitionOutParams{{}, {}, TransitionType::FadeOut, {}, nullptr};
  float opacity = 1.0f;
  std::function<void(float)> opacitySink;
};
