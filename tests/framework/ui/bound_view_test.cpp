// Views built from templates with bound widgets: what a panel shows when it opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/binding/binding_components.h"
#include "framework/binding/context_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

using nlohmann::json;

// Registers the binding components for the templates and a context for the bindings to read, on
// top of the scene and frame stepping of UIFixture.
class BoundViewTest : public UIFixture {
 protected:
  BoundViewTest() {
    RegisterBindingComponents(engine.templates);
    ContextManager::Inst().RegisterContext(context);
  }
  ~BoundViewTest() override {
    // The scene's objects go first, while the context they are bound to is still registered.
    Scene().DestroyAll();
    // The manager is reached through a static Inst(), so a context left registered would carry
    // over into the next test.
    ContextManager::Inst().DeregisterContext("viewtest");
  }

  std::shared_ptr<Context> context = std::make_shared<Context>("viewtest");
};

TEST_F(BoundViewTest, APanelShowsWhatWasPublishedWhileItWasHiddenAndFollowsWhileOpen) {
  // The binding's path is relative: under the panel's root path ui.popup.info, title becomes
  // ui.popup.info.title, the key set below.
  const json label = {{"name", "Title"},
                      {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Text"}},
                                                  {{"type", "TextBinding"}, {"path", "title"}}})}};
  // The UIView has no viewId, so the controller knows it by its object name, which PushView is
  // given below.
  const json panel = {{"name", "info_panel_view"},
                      {"components", json::array({{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}},
                                                  {{"type", "UIView"}, {"transitionIn", {{"type", "FadeIn"}}}},
                                                  {{"type", "RootPathComponent"}, {"rootPath", "ui.popup.info"}}})},
                      {"children", json::array({label})}};
  canvas = engine.templates.InstantiateJson(
      Scene(),
      {{"name", "Canvas"},
       {"components", json::array({{{"type", "UINavigationController"}}, {{"type", "ContextComponent"}, {"context", "viewtest"}}})},
       {"children", json::array({panel})}},
      nullptr);
  auto& nav = *canvas->GetComponent<UINavigationController>();
  auto& text = *canvas->FindByPath("info_panel_view/Title")->GetComponent<platform::Text>();
  ASSERT_FALSE(Shown("info_panel_view"));

  context->SetValue("ui.popup.info.title", "SORRY!");
  EXPECT_EQ(text.text, "") << "a hidden panel's widgets are not updated";
  // The push brings the text up to date before it returns; no frame is stepped until RunFor.
  nav.PushView("info_panel_view", false);
  EXPECT_EQ(text.text, "SORRY!");
  context->SetValue("ui.popup.info.title", "NOT ENOUGH SPACE!");
  EXPECT_EQ(text.text, "NOT ENOUGH SPACE!");
  RunFor(0.25);
  EXPECT_FLOAT_EQ(canvas->FindChild("info_panel_view")->GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
