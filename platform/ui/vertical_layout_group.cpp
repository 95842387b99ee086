/*
 * Walks the children with a running y, writes anchors, pivots and positions into their rect
 * transforms, then has UISystem::LayoutSubtree turn these into rectangles.
 */
#include "platform/ui/vertical_layout_group.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

float VerticalLayoutGroup::LayoutNow() {
  RectTransform* own = RectTransform::Of(Object());
  float y = padding.top;
  bool any = false;
  for (SceneObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rt = RectTransform::Of(*child);
    if (!rt) continue;
    rt->anchorMin.y = rt->anchorMax.y = 1.0f;
    rt->pivot.y = 1.0f;
    if (controlChildWidth) {
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = 1.0f;
      rt->sizeDelta.x = -(padding.left + padding.right);
      // Padding 10 left and 30 right with pivot 0.5 narrows the child by 40 and shifts it by -10.
      rt->anchoredPosition.x = padding.left - rt->pivot.x * (padding.left + padding.right);
    } else {
      float a = childAlignment == HorizontalAlignment::Left ? 0.0f : childAlignment == HorizontalAlignment::Center ? 0.5f : 1.0f;
      rt->anchorMin.x = rt->anchorMax.x = a;
      rt->pivot.x = a;
      rt->anchoredPosition.x = childAlignment == HorizontalAlignment::Left    ? padding.left
                               : childAlignment == HorizontalAlignment::Right ? -padding.right
                                                                              : (padding.left - padding.right) * 0.5f;
    }
    rt->anchoredPosition.y = -y;
    y += rt->sizeDelta.y * std::abs(child->LocalScale().y) + spacing;
    any = true;
  }
  // Takes back the gap after the last child: top 10, two children of 40 and spacing 5 reach 100,
  // then 95.
  if (any) y -= spacing;
  float total = y + padding.bottom;
  // With vertically stretched anchors sizeDelta.y is relative to the parent's height, so the total
  // is not written there.
  if (own && fitHeight && own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = total;
  if (own) UISystem::LayoutSubtree(*own);
  return total;
}

}  // namespace platform
