/*
 * Flattens the scene's canvases into three lists at each layout: what to paint, what can be hit
 * and which widgets were visited. One depth-first walk per canvas fills them, handing rectangle,
 * scale, clip, opacity and group flags down in a WalkState, so a parent must be placed before its
 * children. Raycasts read the hit list from its end, and the pointer code turns a hit into a
 * handler by climbing the parents. The lists hold raw pointers and describe the last Layout only.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace platform {

namespace {

Vector2 ScaleXY(const SceneObject& o) {
  Vector3 s = o.LocalScale();
  return {s.x, s.y};
}

void PlaceOne(RectTransform& rt, const UIRect& parentRect, Vector2 parentScale, Vector2 localScale,
              UIRect& outRect, Vector2& outScale, Vector2& outSize) {
  RectTransform::Placement p = rt.Place(parentRect, parentScale, localScale);
  outRect = p.rect;
  outScale = p.scale;
  outSize = p.size;
}

}  // namespace

void UISystem::Layout(Scene& scene, Vector2 screenSize) {
  screenSize_ = screenSize;
  canvases_.clear();
  for (Canvas* c : Canvas::AllEnabled()) {
    if (&c->Object().GetScene() == &scene && c->IsActiveAndEnabled()) canvases_.push_back(c);
  }
  // Serial breaks ties: std::sort does not keep equal elements in order, so canvases sharing a
  // sortOrder could otherwise swap places.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->Serial() < b->Serial();
  });
  drawList_.clear();
  hitList_.clear();
  widgets_.clear();
  UIRect screen{0, 0, screenSize.x, screenSize.y};
  for (Canvas* c : canvases_) {
    const CanvasScaler* scaler = c->Object().GetComponent<CanvasScaler>();
    c->scaleFactor_ = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    WalkState root{screen, {c->scaleFactor_, c->scaleFactor_}, screen, 1.0f, true, true};
    Visit(c->Object(), root, true);
  }
}

namespace {

// The first component of each kind wins, with room for two graphics. Disabled ones are recorded
// too, because users of the result test Live each time; switching a component on or off therefore
// needs no new scan.
RectTransform::Parts ScanParts(const SceneObject& object) {
  RectTransform::Parts p;
  int graphics = 0;
  for (const auto& c : object.Components()) {
    Component* comp = c.get();
    if (!p.canvas) p.canvas = dynamic_cast<Canvas*>(comp);
    if (!p.group) p.group = dynamic_cast<CanvasGroup*>(comp);
    if (!p.layoutGroup) p.layoutGroup = dynamic_cast<VerticalLayoutGroup*>(comp);
    if (!p.scroll) p.scroll = dynamic_cast<ScrollRect*>(comp);
    if (!p.selectable) p.selectable = dynamic_cast<Selectable*>(comp);
    if (graphics < 2) {
      if (auto* g = dynamic_cast<Graphic*>(comp)) p.graphics[graphics++] = g;
    }
  }
  p.count = object.Components().size();
  p.last = p.count ? object.Components().back().get() : nullptr;
  return p;
}

// Judges the component alone. Whether its object is active is settled in Visit, which turns back
// at an inactive object.
bool Live(const Component* c) { return c && !c->IsDestroyed() && c->Enabled(); }

}  // namespace

const RectTransform::Parts& UISystem::PartsOf(RectTransform& rt) {
  const auto& comps = rt.Object().Components();
  RectTransform::Parts& p = rt.parts_;
  // Scans again when the component count or the last component differs from the cached one, which
  // spares the dynamic casts while neither changes.
  if (p.count != comps.size() || p.last != (comps.empty() ? nullptr : comps.back().get())) p = ScanParts(rt.Object());
  return p;
}

void UISystem::Visit(SceneObject& object, const WalkState& in, bool isCanvasRoot) {
  if (!object.ActiveSelf()) return;
  RectTransform* rt = RectTransform::Of(object);
  RectTransform::Parts scanned;
  // Without a rect transform there is nowhere to cache the parts, so such an object is scanned on
  // each visit into a local that lives as long as the reference.
  const RectTransform::Parts& parts = rt ? PartsOf(*rt) : (scanned = ScanParts(object));
  // A canvas further down draws in its own turn, by its own sort order.
  if (!isCanvasRoot && Live(parts.canvas)) return;

  WalkState out = in;
  UIRect rect = in.parentRect;
  Vector2 scale = in.parentScale;
  if (isCanvasRoot) {
    // The canvas is the screen, whatever its own rect transform says.
    if (rt) {
      rt->screenRect_ = rect;
      rt->screenScale_ = scale;
      // The size in canvas units: a 1080 by 1920 screen at scale 2 gives 540 by 960. A scale of
      // zero gives size 0 instead of a division by zero.
      rt->rectSize_ = {scale.x > 0 ? rect.width / scale.x : 0, scale.y > 0 ? rect.height / scale.y : 0};
      // Makes LayoutSubtree return at once for a canvas root, whose rectangle comes from the
      // screen and not from Place.
      rt->laidOut_ = false;
    }
  } else if (rt) {
    // Stored before LayoutNow runs, because that calls LayoutSubtree, which starts from these
    // parent values and does nothing while laidOut_ is false.
    rt->parentRect_ = in.parentRect;
    rt->parentScale_ = in.parentScale;
    rt->laidOut_ = true;
    if (Live(parts.layoutGroup)) {
      // The group's width is known before its height: place once for the width, stack the
      // children, then place again with the fitted height.
      PlaceOne(*rt, in.parentRect, in.parentScale, ScaleXY(object), rt->screenRect_, rt->screenScale_, rt->rectSize_);
      parts.layoutGroup->LayoutNow();
    }
    PlaceOne(*rt, in.parentRect, in.parentScale, ScaleXY(object), rt->screenRect_, rt->screenScale_, rt->rectSize_);
    rect = rt->screenRect_;
    scale = rt->screenScale_;
  }
  if (Live(parts.group)) {
    // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 yields 0.25. The two
    // flags can only be turned off on the way down; an inner group cannot turn them back on.
    out.alpha *= parts.group->alpha;
    out.blocksRaycasts = out.blocksRaycasts && parts.group->blocksRaycasts;
    out.interactable = out.interactable && parts.group->interactable;
  }
  // Recorded before the opacity and clip tests, so faded or scrolled-out objects are listed too
  // and TapProblem can say why they are hidden.
  widgets_.push_back({&object, rect, in.clip, out.alpha});
  if (parts.selectable && !parts.selectable->IsDestroyed()) {
    parts.selectable->SetLayoutState(out.interactable, Live(parts.graphics[0]) ? parts.graphics[0] : nullptr);
  }

  for (Graphic* g : parts.graphics) {
    if (!Live(g)) continue;
    // Comes before the opacity test: a fully transparent raycast target is not painted but still
    // enters the hit list.
    if (out.blocksRaycasts && g->raycastTarget) hitList_.push_back({g, rect, in.clip});
    Color color = g->TintedColor();
    color.a *= out.alpha;
    if (color.a <= 0.0f) continue;
    UIDrawItem item;
    item.graphic = g;
    // The exact type check settles plain images without a dynamic cast; the cast remains for
    // classes derived from Image. Text is handled the same way.
    item.image = typeid(*g) == typeid(Image) ? static_cast<Image*>(g) : dynamic_cast<Image*>(g);
    item.text = item.image ? nullptr : typeid(*g) == typeid(Text) ? static_cast<Text*>(g) : dynamic_cast<Text*>(g);
    if (!item.image && !item.text) continue;
    item.rect = rect;
    item.clip = in.clip;
    item.color = color;
    item.scale = scale.y;
    item.angle = object.LocalRotation().ZDegrees();
    // Graphics wholly outside their clip are left out of painting. Their hit entries may stay,
    // since Raycast tests the clip itself.
    if (!item.clip.Intersect(rect).Empty()) drawList_.push_back(item);
  }

  out.parentRect = rect;
  out.parentScale = scale;
  // Only the children get the narrower clip; the scroll object's own graphics keep the one they
  // came with. Nested lists intersect, so a child never shows outside an outer list.
  if (Live(parts.scroll) && parts.scroll->clip) out.clip = in.clip.Intersect(rect);
  for (SceneObject* child : object.Children()) Visit(*child, out, false);
}

// Refreshes rectangles only, for inactive children as well. It stacks no layout group on the way,
// which keeps LayoutNow from calling itself through here; nested groups keep the sizes they have.
void UISystem::LayoutSubtree(RectTransform& top) {
  if (!top.laidOut_) return;
  struct Local {
    static void Place(SceneObject& o, const UIRect& parentRect, Vector2 parentScale) {
      UIRect rect = parentRect;
      Vector2 scale = parentScale;
      if (RectTransform* rt = RectTransform::Of(o)) {
        rt->parentRect_ = parentRect;
        rt->parentScale_ = parentScale;
        rt->laidOut_ = true;
        PlaceOne(*rt, parentRect, parentScale, ScaleXY(o), rt->screenRect_, rt->screenScale_, rt->rectSize_);
        rect = rt->screenRect_;
        scale = rt->screenScale_;
      }
      for (SceneObject* child : o.Children()) Place(*child, rect, scale);
    }
  };
  Local::Place(top.Object(), top.parentRect_, top.parentScale_);
}

Graphic* UISystem::Raycast(Vector2 p) const {
  for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
    // The list dates from the last Layout, so a graphic destroyed since may still be in it.
    if (it->graphic->IsDestroyed()) continue;
    if (it->rect.Contains(p) && it->clip.Contains(p) && it->graphic->CatchesPointerAt(p)) return it->graphic;
  }
  return nullptr;
}

Graphic* UISystem::RaycastBelow(Vector2 p, const SceneObject& skipped) const {
  for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
    Graphic* g = it->graphic;
    if (g->IsDestroyed() || !it->rect.Contains(p) || !it->clip.Contains(p)) continue;
    if (&g->Object() == &skipped || g->Object().IsChildOf(&skipped)) continue;
    return g;
  }
  return nullptr;
}

// Climbs from the hit graphic to the nearest live handler that wants this kind of input. Press and
// drag are asked separately, so a press on a row in a scroll list can go to the row while its drag
// goes to the list. The canvas object itself is still searched before the climb stops.
PointerHandler* UISystem::HandlerFor(Graphic* hit, bool drag) {
  if (!hit) return nullptr;
  for (SceneObject* o = &hit->Object(); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || h->IsDestroyed() || !h->IsActiveAndEnabled()) continue;
      if (drag ? h->HandlesDrag() : h->HandlesPress()) return h;
    }
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerHandler* UISystem::DragTarget() const { return dragging_ ? dragTarget_.Get() : nullptr; }

void UISystem::ProcessPointer(const Input& input) {
  Vector2 p = input.PointerPosition();
  if (input.GetPointerDown()) {
    Graphic* hit = Raycast(p);
    pressing_ = true;
    dragging_ = false;
    // Any hit consumes the press, even when no handler is found for it.
    pressConsumed_ = hit != nullptr;
    pressStart_ = lastPosition_ = p;
    pressTarget_ = ComponentRef<PointerHandler>(HandlerFor(hit, false));
    dragTarget_ = ComponentRef<PointerHandler>(HandlerFor(hit, true));
    if (PointerHandler* t = pressTarget_.Get()) t->OnPointerDown(p);
  } else if (!pressing_) {
    // Cleared on the first frame after the release, not at the release itself, so PointerConsumed
    // still answers true in the release frame.
    pressConsumed_ = false;
  }
  if (!pressing_) return;

  // Without a drag target the press never becomes a drag, however far it moves, and can still end
  // as a click.
  if (!dragging_ && Vector2::Distance(p, pressStart_) >= kDragThreshold) {
    if (PointerHandler* d = dragTarget_.Get()) {
      // The scroll list takes the press over: whatever was pressed gets no click.
      dragging_ = true;
      if (PointerHandler* t = pressTarget_.Get()) {
        t->OnPointerCancel();
        t->OnPointerUp(p);
      }
      pressTarget_ = {};
      d->OnBeginDrag(pressStart_);
      // Makes the first OnDrag cover the whole way from the press: pressed at y 100 and now at
      // 115, it receives 15, not just this frame's share.
      lastPosition_ = pressStart_;
    }
  }
  if (dragging_ && !(p == lastPosition_)) {
    if (PointerHandler* d = dragTarget_.Get()) d->OnDrag(p, p - lastPosition_);
  }
  lastPosition_ = p;

  // Also ends the press when the pointer is no longer held but no release was reported.
  if (input.GetPointerUp() || !input.GetPointer()) {
    if (dragging_) {
      if (PointerHandler* d = dragTarget_.Get()) d->OnEndDrag(p);
    } else if (PointerHandler* t = pressTarget_.Get()) {
      // A click needs the release to lead to the same handler as the press; another graphic below
      // that handler will do.
      if (HandlerFor(Raycast(p), false) == t) {
        t->OnPointerClick(p);
      } else {
        t->OnPointerCancel();
      }
      // The click may have destroyed it.
      if (PointerHandler* still = pressTarget_.Get()) still->OnPointerUp(p);
    }
    pressing_ = false;
    dragging_ = false;
    pressTarget_ = {};
    dragTarget_ = {};
  }
}

std::string UISystem::PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

std::string UISystem::TapProblem(SceneObject& object) const {
  const WidgetEntry* entry = nullptr;
  for (const WidgetEntry& w : widgets_) {
    if (w.object == &object) entry = &w;
  }
  // Checks run from visibility to cover to interactability, and the first failure is reported: a
  // disabled button under an overlay counts as covered.
  if (!entry || !object.ActiveInHierarchy() || entry->alpha <= 0.0f || entry->rect.Empty()) return "hidden";
  Vector2 centre = entry->rect.Center();
  if (!entry->clip.Contains(centre)) return "hidden (outside its scroll list)";
  Graphic* hit = Raycast(centre);
  const auto* selectable = object.GetComponent<Selectable>();
  if (!hit) return "nothing catches the pointer there";
  if (&hit->Object() != &object && !hit->Object().IsChildOf(&object)) {
    PointerHandler* mine = selectable ? HandlerFor(hit, false) : nullptr;
    if (!mine || &mine->Object() != &object) return "covered by " + PathOf(hit->Object());
  }
  if (selectable && !selectable->IsInteractable()) return "not interactable";
  return "";
}

}  // namespace platform
