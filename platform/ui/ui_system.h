#pragma once
// UISystem: lays out every canvas, keeps the drawing order, answers hit tests and routes the
// pointer to widgets. One lives in the Engine; the frame loop calls Layout and ProcessPointer right
// after the frame's input is gathered, before any component updates, so a button's click and the
// "pointer is over the interface" answer are ready when game code reads input.
//
// Drawing order: canvases by ascending sort order (then scene order); inside a canvas a parent
// before its children and earlier siblings before later ones. Hit tests walk it backwards, so the
// pointer reaches what a player sees on top. Only active, enabled raycast-target graphics inside
// their clip and not under a CanvasGroup with blocksRaycasts false are hit.
//
// Nothing here allocates once the widget tree stops changing (lists keep their capacity).

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_item.h"

namespace platform {

class Canvas;
class Graphic;
class Input;
class PointerHandler;
class RectTransform;
class Scene;
class SceneObject;

class UISystem {
 public:
  // ---- frame
  // Lays out every active canvas for a screen of that size and rebuilds the drawing order.
  void Layout(Scene& scene, Vector2 screenSize);
  // Routes this frame's pointer (press, move, release) to the widgets. Call after Layout.
  void ProcessPointer(const Input& input);

  // ---- queries (valid after Layout)
  const std::vector<UIDrawItem>& DrawList() const { return drawList_; }
  // The topmost graphic that catches the pointer at a screen point, or null.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The topmost raycast target at a screen point that is neither `skipped` nor under it, whether or
  // not its see-through parts are there (what lies under an overlay), or null.
  Graphic* RaycastBelow(Vector2 screenPoint, const SceneObject& skipped) const;
  // Whether a screen point is over an interface element (any raycast target).
  bool IsPointerOverUI(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // The current press began over the interface: the world must not act on it. True from the press
  // frame through its release frame.
  bool PointerConsumed() const { return pressConsumed_; }
  // The scroll list dragging now, or null.
  PointerHandler* DragTarget() const;

  // Why a tap at the centre of `object` would not reach it: "" when it would, else "hidden",
  // "covered by <path>", or "not interactable".
  std::string TapProblem(SceneObject& object) const;

  // Every active object under an active canvas, in drawing order, with its laid-out rectangle and
  // opacity (the driver's "dump ui").
  struct WidgetEntry {
    SceneObject* object;
    UIRect rect;
    UIRect clip;
    float alpha;
  };
  const std::vector<WidgetEntry>& Widgets() const { return widgets_; }

  // Lays out the subtree of an already laid-out rect transform again at once (a layout group that
  // just placed new children); the drawing order catches up at the next Layout.
  static void LayoutSubtree(RectTransform& rect);

  // The path of an object from its root ("Canvas/HUD/ShopButton").
  static std::string PathOf(const SceneObject& object);
  // The screen size of the last layout.
  Vector2 ScreenSize() const { return screenSize_; }

  // A press must move this far (screen pixels) before it becomes a drag.
  static constexpr float kDragThreshold = 12.0f;

 private:
  struct WalkState {
    UIRect parentRect;
    Vector2 parentScale;
    UIRect clip;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
  };
  static const RectTransform::Parts& PartsOf(RectTransform& rect);
  void Visit(SceneObject& object, const WalkState& state, bool isCanvasRoot);
  static PointerHandler* HandlerFor(Graphic* hit, bool drag);

  Vector2 screenSize_{};
  std::vector<Canvas*> canvases_;
  std::vector<UIDrawItem> drawList_;
  // Every raycast target in drawing order, with its clip (hit tests walk it backwards).
  struct HitItem {
    Graphic* graphic;
    UIRect rect;
    UIRect clip;
  };
  std::vector<HitItem> hitList_;
  std::vector<WidgetEntry> widgets_;

  // The press in progress.
  bool pressing_ = false;
  bool pressConsumed_ = false;
  bool dragging_ = false;
  ComponentRef<PointerHandler> pressTarget_;
  ComponentRef<PointerHandler> dragTarget_;
  Vector2 pressStart_{};
  Vector2 lastPosition_{};
};

}  // namespace platform
