/*
 * Builds a fixed widget tree once, in the constructor, and leaves it in the caller's scene for a
 * benchmark to step or draw. The private helpers stack on one another: each widget starts in Rect,
 * which places and counts it, then Picture, Panel and Button add an image, slicing and a click
 * target, while Label adds text instead. Afterwards callers use only the public pointers and the
 * count. There is no destructor, so the objects stay in the scene when this struct goes, and the
 * scene must outlive any use of the pointers.
 */
#pragma once
// A canvas like the game's HUD, built in code: a top bar with the gold, level and experience bar
// (sliced panels, icons, texts with colour tags, a filled bar), a column of round buttons with
// badges, a bottom bar with the crate button and its timer — about thirty widgets — and an open
// shop-like scroll list of 30 items (panel, picture, name, price button each).

#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

struct HudLikeCanvas {
  platform::SceneObject* canvas = nullptr;
  platform::ScrollRect* list = nullptr;
  // Counts what went through Rect: 25 outside the list rows plus 30 rows of 5, so 175. The canvas
  // root and the list's Content object are created directly and are not included.
  int widgets = 0;

  // `panel` and `icon` may be null (plain rectangles).
  HudLikeCanvas(platform::Scene& scene, const platform::SpriteRef& panel, const platform::SpriteRef& icon) : scene_(scene) {
    using platform::Vector2;
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    canvas->AddComponent<platform::RectTransform>();

    auto& top = Panel(*canvas, "TopBar", {0.5f, 1}, {0, -90}, {1040, 160}, panel);
    Picture(top, "GoldIcon", {0, 0.5f}, {70, 0}, {100, 100}, icon);
    Label(top, "Gold", {0, 0.5f}, {260, 0}, {260, 80}, "<color=#FFD23F>12.5K</color>", true);
    auto& bar = Panel(top, "XpBar", {1, 0.5f}, {-260, 0}, {400, 50}, panel);
    // 390 x 40 centred in a 400 x 50 bar leaves a rim of 5 on each side. The fill of 0.6 agrees
    // with the "120/200" text over it.
    auto& fill = Picture(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {390, 40}, nullptr);
    auto* fillImage = fill.GetComponent<platform::Image>();
    fillImage->type = platform::ImageType::Filled;
    fillImage->SetFillAmount(0.6f);
    Label(bar, "XpText", {0.5f, 0.5f}, {0, 0}, {400, 50}, "120/200", true);
    Label(top, "Level", {1, 0.5f}, {-60, 0}, {90, 90}, "7", true);
    Label(*canvas, "Rate", {0.5f, 1}, {0, -200}, {500, 60}, "+35/s", false);
    for (int i = 0; i < 4; ++i) {
      std::string name = "Button" + std::to_string(i);
      // Anchored to the top right corner, with centres at -320, -520, -720 and -920: a step of 200
      // for a height of 170 leaves gaps of 30.
      auto& b = Button(*canvas, name.c_str(), {1, 1}, {-100, -320 - 200.0f * static_cast<float>(i)}, {170, 170}, panel);
      Picture(b, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110}, icon);
      Picture(b, "Badge", {1, 1}, {-10, -10}, {50, 50}, nullptr);
    }
    auto& bottom = Panel(*canvas, "BottomBar", {0.5f, 0}, {0, 110}, {1080, 220}, panel);
    auto& crate = Button(bottom, "CrateButton", {0.5f, 0.5f}, {0, 10}, {200, 200}, panel);
    Picture(crate, "Crate", {0.5f, 0.5f}, {0, 10}, {140, 140}, icon);
    Label(crate, "Timer", {0.5f, 0}, {0, 20}, {200, 50}, "0:42", true);

    auto& view = Panel(*canvas, "Shop", {0.5f, 0.5f}, {0, -40}, {900, 1200}, panel);
    list = &view.AddComponent<platform::ScrollRect>();
    // Made without Rect because it needs its own pivot: with anchor and pivot both at the top
    // centre, the content hangs from the view's top edge and extends downwards.
    auto& content = scene.CreateObject("Content", &view);
    auto& rt = content.AddComponent<platform::RectTransform>();
    rt.SetAnchor({0.5f, 1});
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {880, 0};
    auto& group = content.AddComponent<platform::VerticalLayoutGroup>();
    // 30 rows of 180, 29 gaps of 12 and 10 of padding at both ends come to 5768, far more than the
    // view's 1200, so there is plenty to scroll.
    group.spacing = 12;
    group.padding = {10, 10, 10, 10};
    list->content = content.Ref();
    for (int i = 0; i < 30; ++i) {
      std::string name = "Item" + std::to_string(i);
      // The zero position is only a placeholder, as the layout group stacks the rows. The width of
      // 860 is the content's 880 less 10 of padding on each side.
      auto& item = Panel(content, name.c_str(), {0.5f, 0.5f}, {0, 0}, {860, 180}, panel);
      Picture(item, "Picture", {0, 0.5f}, {100, 0}, {150, 150}, icon);
      Label(item, "Name", {0.5f, 0.5f}, {-40, 30}, {400, 60}, "House " + std::to_string(i + 1), true);
      auto& buy = Button(item, "Buy", {1, 0.5f}, {-120, -20}, {200, 90}, panel);
      Label(buy, "Price", {0.5f, 0.5f}, {0, 0}, {200, 90}, std::to_string((i + 1) * 150), true);
    }
  }

 private:
  platform::SceneObject& Rect(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                              platform::Vector2 position, platform::Vector2 size) {
    auto& o = scene_.CreateObject(name, &parent);
    auto& rt = o.AddComponent<platform::RectTransform>();
    rt.SetAnchor(anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    ++widgets;
    return o;
  }
  platform::SceneObject& Picture(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                                 platform::Vector2 position, platform::Vector2 size, const platform::SpriteRef& sprite) {
    auto& o = Rect(parent, name, anchor, position, size);
    auto& image = o.AddComponent<platform::Image>();
    image.sprite = sprite;
    // Without a sprite the image is a flat green rectangle, which Fill and Badge always are; with
    // one, the image keeps its default colour.
    if (!sprite) image.color = {0.3f, 0.8f, 0.4f, 1};
    return o;
  }
  platform::SceneObject& Panel(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                               platform::Vector2 position, platform::Vector2 size, const platform::SpriteRef& sprite) {
    auto& o = Picture(parent, name, anchor, position, size, sprite);
    auto* image = o.GetComponent<platform::Image>();
    image->type = platform::ImageType::Sliced;
    // The border keeps corners unstretched when a panel is resized. It takes 48 of each dimension,
    // so the 50 high XpBar is close to the smallest size that still has a middle.
    image->border = {24, 24, 24, 24};
    return o;
  }
  platform::SceneObject& Button(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                                platform::Vector2 position, platform::Vector2 size, const platform::SpriteRef& sprite) {
    auto& o = Panel(parent, name, anchor, position, size, sprite);
    // The empty listener gives a click something to call without changing the canvas.
    o.AddComponent<platform::Button>().onClick.AddListener([] {});
    return o;
  }
  platform::SceneObject& Label(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                               platform::Vector2 position, platform::Vector2 size, const std::string& words, bool bold) {
    auto& o = Rect(parent, name, anchor, position, size);
    auto& text = o.AddComponent<platform::Text>();
    text.text = words;
    text.fontSize = 44;
    text.fontStyle = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    // Bold and outline go together, so the "Rate" label is the only one drawn plain.
    text.outline = bold;
    return o;
  }

  // Set in the initialiser list, before the constructor's body calls the helpers that create
  // objects through it.
  platform::Scene& scene_;
};
