#pragma once
// TransitionParameters: one animation of one view, set on the view in its template.
// startVal/endVal are only read by the slide kinds (anchored x and y).

#include <functional>

#include "framework/ui/transition_type.h"
#include "platform/core/vector.h"

class UIView;

struct TransitionParameters {
  platform::Vector3 startVal{};
  platform::Vector3 endVal{};
  TransitionType transitionType = TransitionType::FadeIn;
  std::function<void(UIView&)> onComplete;
  UIView* targetView = nullptr;
};
