#pragma once
// RectTransform: where a widget sits inside its parent's rectangle.
//
// Units are canvas units (reference pixels of the canvas scaler), y up, like the scene. The anchors
// are fractions of the parent rectangle ((0,0) its bottom-left, (1,1) its top-right); the widget's
// corners sit at the anchors plus `sizeDelta` spread around the pivot, moved by `anchoredPosition`
// (the pivot's offset from the anchor point between the anchors). With anchorMin == anchorMax the
// widget has a fixed size `sizeDelta`; with them apart it stretches and `sizeDelta` is added to the
// stretched size. The object's local scale scales the widget about its pivot (scale transitions).
//
// The layout itself (UISystem::Layout) writes the resulting screen rectangle into `ScreenRect()`;
// it is computed from the parent down every frame, so the same tree gives the same rectangles at
// any window size.

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;
class CanvasGroup;
class Graphic;
class ScrollRect;
class Selectable;
class VerticalLayoutGroup;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rect transform of an object, or null (quick when it is the first component, as usual).
  static RectTransform* Of(const SceneObject& object);

  // Anchors both corners at one point (a fixed-size widget).
  void SetAnchor(Vector2 point) { anchorMin = anchorMax = point; }
  // Fills the parent exactly.
  void SetStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
  }

  // Laid-out results (valid after the frame's layout).
  const UIRect& ScreenRect() const { return screenRect_; }
  // Screen pixels per canvas unit for this widget (canvas scale times the objects' scales).
  Vector2 ScreenScale() const { return screenScale_; }
  // The size in canvas units before scaling (the size a layout group or a scroll list reasons about).
  Vector2 RectSize() const { return rectSize_; }

  // Computes the rectangle inside a parent's screen rectangle; pure, so tests can call it.
  // `parentScale` is the screen pixels per canvas unit of the parent, `localScale` the object's own.
  struct Placement {
    UIRect rect;
    Vector2 scale;
    Vector2 size;
  };
  Placement Place(const UIRect& parent, Vector2 parentScale, Vector2 localScale) const;

  // The widget components beside it, found once and found again when the object's component list
  // changes (the layout reads them every frame; a type test per component per frame is costly).
  struct Parts {
    std::size_t count = static_cast<std::size_t>(-1);
    const Component* last = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    VerticalLayoutGroup* layoutGroup = nullptr;
    ScrollRect* scroll = nullptr;
    Selectable* selectable = nullptr;
    Graphic* graphics[2] = {nullptr, nullptr};
  };
 private:
  friend class UISystem;
  UIRect screenRect_{};
  // What the last layout placed it in, so a layout group can lay its subtree out again at once.
  UIRect parentRect_{};
  Vector2 parentScale_{1, 1};
  bool laidOut_ = false;
  Parts parts_;
  Vector2 screenScale_{1, 1};
  Vector2 rectSize_{};
};

}  // namespace platform
