#pragma once
// A scene with a navigation controller, an event system and views built from templates, stepped a
// fixed frame at a time through the scene hooks, routines and tweens as the application's loop does.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/ui_components.h"
#include "framework/ui/ui_navigation_controller.h"
#include "tests/framework/common/engine_fixture.h"

class UIFixture : public EngineFixture {
 protected:
  UIFixture() { RegisterUIComponents(engine.templates); }

  void Step() {
    engine.clock.Advance(kFrame);
    platform::Scene& scene = engine.GetScene();
    scene.SetFrameTime(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
    engine.routines.Update();
    engine.tweens.Update(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
    engine.routines.RunEndOfFrame();
    scene.FlushDestroyed();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Step();
  }

  // A canvas holding the controller and one view per entry ({"viewId": ..., ...} members of UIView).
  UINavigationController& Build(const std::vector<nlohmann::json>& views) {
    nlohmann::json root = {{"name", "Canvas"},
                           {"components", {{{"type", "UINavigationController"}}, {{"type", "UIEventSystem"}}}},
                           {"children", nlohmann::json::array()}};
    for (const nlohmann::json& view : views) {
      nlohmann::json component = view;
      component["type"] = "UIView";
      root["children"].push_back({{"name", view.value("name", view.value("viewId", std::string("view")))},
                                  {"components", {component}}});
    }
    canvas = engine.templates.InstantiateJson(Scene(), root, nullptr);
    return *canvas->GetComponent<UINavigationController>();
  }

  UIView& View(const std::string& name) { return *canvas->FindChild(name)->GetComponent<UIView>(); }
  bool Shown(const std::string& name) { return canvas->FindChild(name)->ActiveSelf(); }

  platform::SceneObject* canvas = nullptr;
};

// Records what a view's controller is told.
struct RecordingController : IUIController {
  RecordingController(std::vector<std::string>* into, std::string id) : log(into), name(std::move(id)) {}
  void OnViewAppear() override { log->push_back(name + " appear"); }
  void OnViewDisappear() override { log->push_back(name + " disappear"); }
  std::vector<std::string>* log;
  std::string name;
};
