#pragma once
// A headless engine and frame loop with helpers that build widget trees in code and press the
// pointer through the backend, as a player's finger would.

#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"

class WidgetFixture : public ::testing::Test {
 protected:
  explicit WidgetFixture(platform::Vector2 screen = {1080, 1920}) : backend(screen) {}

  platform::SceneObject& MakeCanvas(int sortOrder = 0, const char* name = "Canvas") {
    platform::SceneObject& o = engine.GetScene().CreateObject(name);
    o.AddComponent<platform::Canvas>().sortOrder = sortOrder;
    o.AddComponent<platform::CanvasScaler>();
    o.AddComponent<platform::RectTransform>();
    return o;
  }

  // A fixed-size widget anchored at `anchor` of its parent, pivot in its middle.
  platform::SceneObject& MakeRect(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                                  platform::Vector2 position, platform::Vector2 size) {
    platform::SceneObject& o = engine.GetScene().CreateObject(name, &parent);
    auto& rt = o.AddComponent<platform::RectTransform>();
    rt.SetAnchor(anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }

  platform::SceneObject& MakeImage(platform::SceneObject& parent, const char* name, platform::Vector2 anchor,
                                   platform::Vector2 position, platform::Vector2 size) {
    platform::SceneObject& o = MakeRect(parent, name, anchor, position, size);
    o.AddComponent<platform::Image>();
    return o;
  }

  // An image with a button that counts its clicks into `clicks`.
  platform::Button& MakeButton(platform::SceneObject& parent, const char* name, platform::Vector2 position,
                               platform::Vector2 size, int& clicks) {
    platform::SceneObject& o = MakeImage(parent, name, {0.5f, 0.5f}, position, size);
    auto& b = o.AddComponent<platform::Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  void Frame() { app.RunFrame(1.0 / 60.0); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Press, then release a frame later, at screen points.
  void Tap(platform::Vector2 at) { Press(at, at); }
  void Press(platform::Vector2 down, platform::Vector2 up) {
    backend.PointerDown(down);
    Frame();
    backend.PointerUp(up);
    Frame();
  }
  // A drag in `steps` frames of equal moves, released at the end.
  void Drag(platform::Vector2 from, platform::Vector2 by, int steps) {
    backend.PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      backend.PointerMove(from + by * (static_cast<float>(i) / steps));
      Frame();
    }
    backend.PointerUp(from + by);
    Frame();
  }

  platform::UISystem& UI() { return engine.ui; }
  platform::Scene& Scene() { return engine.GetScene(); }
  static const platform::UIRect& RectOf(const platform::SceneObject& o) {
    return o.GetComponent<platform::RectTransform>()->ScreenRect();
  }

  testing_support::TempDir dir;
  platform::Engine engine{platform::EngineConfig{dir.Path(), 7, {1080, 1920}}, nullptr};
  platform::HeadlessBackend backend;
  platform::Application app{engine, backend};
};
