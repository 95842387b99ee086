/*
 * Scales a widget and its anchor offset by one factor per update, computed afresh from the
 * parent's width.
 */
#include "platform/ui/width_fitter.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float WidthFitter::FactorFor(float parentWidth) const {
  // Negated comparisons also send NaN to 1, which `<= 0` would miss.
  if (!(parentWidth > 0.0f) || !(referenceWidth > 0.0f) || parentWidth >= referenceWidth) return 1.0f;
  return parentWidth / referenceWidth;
}

void WidthFitter::Update() {
  RectTransform* rt = RectTransform::Of(Object());
  const SceneObject* parent = Object().Parent();
  const RectTransform* parentRect = parent != nullptr ? RectTransform::Of(*parent) : nullptr;
  if (rt == nullptr || parentRect == nullptr) return;
  if (!remembered_) {
    referencePosition_ = rt->anchoredPosition;
    remembered_ = true;
  }
  factor_ = FactorFor(parentRect->RectSize().x);
  // Starting from the remembered offset keeps repeated updates from compounding: at 864 of 1080,
  // 100 stays 80.
  rt->anchoredPosition = referencePosition_ * factor_;
  const Vector3 scale = Object().LocalScale();
  Object().SetLocalScale({factor_, factor_, scale.z});
}

}  // namespace platform
