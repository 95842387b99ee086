// The game's interface laid out at phone sizes: the HUD, the bottom bar and every panel stay on
// screen, no two texts of one screen overlap, and the touch targets are large and far enough apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace {

using platform::UIRect;

// The whole game, started headless at one window size (one game per test process: its services
// are process-wide).
class InterfaceLayout : public ::testing::TestWithParam<platform::Vector2> {
 protected:
  // The order matters: the preferences are written first, then the store is moved into the engine,
  // and only then is the scene built, so the game starts with the saved flag already in place.
  void SetUp() override {
    auto opened = platform::PreferencesStore::Open(data.Path() / "preferences.db");
    {
      // The adapter works on the store itself, so this block ends the service's life before the
      // store is handed to the engine.
      PersistencyService saved({std::make_shared<PlayerPrefsAdapter>(*opened.store, false, "")});
      saved.Awake();
      saved.SetBool("Stepfff", true, false);
      saved.PersistData();
    }
    // The backend and the engine get the same size; the checks compare widgets with that size too,
    // so a difference would make the screen edges wrong.
    backend = std::make_unique<platform::HeadlessBackend>(GetParam());
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{"resources", 3, GetParam()},
                                                std::move(opened.store));
    app = std::make_unique<platform::Application>(*engine, *backend);
    // The scene owns this object, so the fixture keeps a plain pointer and must not delete it.
    main = &BuildGameScene(*engine);
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame(1.0 / 60.0);
  }
  // Sizes are stated for a screen 1920 high. At 360 by 640 the scale is one third, so a 120 unit
  // target becomes 40 pixels and a 24 unit gap becomes 8.
  float Scale() const { return GetParam().y / 1920.0f; }

  struct Widget {
    std::string path;
    UIRect rect;
    bool isText = false;
    bool interactive = false;
  };
  // Every visible widget whose path starts with `prefix`, with the part of it its clip (a scroll
  // list's viewport) lets through.
  std::vector<Widget> Widgets(const std::string& prefix) const {
    std::vector<Widget> out;
    for (const auto& entry : engine->ui.Widgets()) {
      std::string path = platform::UISystem::PathOf(*entry.object);
      // An empty clip means that the widget is not clipped at all. A list row scrolled out of its
      // viewport has an empty intersection and is skipped below, and one partly inside is judged
      // by its visible part only.
      const UIRect shown = entry.clip.Empty() ? entry.rect : entry.rect.Intersect(entry.clip);
      // Searching backwards from position 0 can match only at the very start, so this is a test
      // for the prefix. Widgets that are almost transparent count as hidden.
      if (path.rfind(prefix, 0) != 0 || shown.Empty() || entry.alpha <= 0.01f) continue;
      const auto* text = entry.object->GetComponent<platform::Text>();
      const bool isText = text != nullptr && text->Enabled() && !text->text.empty();
      const bool interactive = entry.object->GetComponent<platform::Selectable>() != nullptr;
      out.push_back({std::move(path), shown, isText, interactive});
    }
    return out;
  }

  // Half a pixel of slack on each side absorbs rounding in the layout.
  void ExpectOnScreen(const std::vector<Widget>& widgets) const {
    const platform::Vector2 screen = GetParam();
    for (const Widget& w : widgets) {
      EXPECT_GE(w.rect.x, -0.5f) << w.path;
      EXPECT_GE(w.rect.y, -0.5f) << w.path;
      EXPECT_LE(w.rect.Right(), screen.x + 0.5f) << w.path;
      EXPECT_LE(w.rect.Bottom(), screen.y + 0.5f) << w.path;
    }
  }
  // Compares each pair once, and only when both are texts, so a label lying on its own button or
  // background is no overlap.
  static void ExpectNoTextOverlap(const std::vector<Widget>& widgets) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      for (std::size_t j = i + 1; j < widgets.size(); ++j) {
        if (!widgets[i].isText || !widgets[j].isText) continue;
        const UIRect both = widgets[i].rect.Intersect(widgets[j].rect);
        EXPECT_TRUE(both.Empty()) << widgets[i].path << " overlaps " << widgets[j].path;
      }
    }
  }

  // Members are destroyed from last to first: the application goes before the engine and backend
  // it refers to, and the temporary folder goes last, after the engine that holds the store opened
  // in it.
  testing_support::TempDir data;
  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Application> app;
  Main* main = nullptr;
};

TEST_P(InterfaceLayout, TheHudAndTheBottomBarFitWithReadableTouchTargets) {
  const auto widgets = Widgets("Canvas/");
  // With no widgets the loops below would pass without checking anything.
  ASSERT_FALSE(widgets.empty());
  ExpectOnScreen(widgets);
  ExpectNoTextOverlap(widgets);
  const float minTarget = 120.0f * Scale();
  const float minGap = 24.0f * Scale();
  std::vector<Widget> targets;
  for (const Widget& w : widgets) {
    if (!w.interactive) continue;
    EXPECT_GE(w.rect.width, minTarget - 0.5f) << w.path;
    EXPECT_GE(w.rect.height, minTarget - 0.5f) << w.path;
    targets.push_back(w);
  }
  EXPECT_GE(targets.size(), 6u) << "sound, settings, two worlds, crate, shop";
  for (std::size_t i = 0; i < targets.size(); ++i) {
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const UIRect& a = targets[i].rect;
      const UIRect& b = targets[j].rect;
      // Each value is the distance between facing edges and is negative when the two overlap on
      // that axis. Targets spanning x 0 to 40 and 48 to 88 in one row give a gapX of 8 and a
      // negative gapY; the larger one, 8, meets the small screen's minimum. Separation on one axis
      // is enough, and targets that truly overlap are negative on both and fail.
      const float gapX = std::max(b.x - a.Right(), a.x - b.Right());
      const float gapY = std::max(b.y - a.Bottom(), a.y - b.Bottom());
      EXPECT_GE(std::max(gapX, gapY), minGap - 0.5f) << targets[i].path << " is too close to " << targets[j].path;
    }
  }
}

TEST_P(InterfaceLayout, EveryPanelFitsTheScreenAndKeepsItsTextsApart) {
  QuenbyNavigationController* navigation = main->GetNavigationController();
  ASSERT_NE(navigation, nullptr);
  for (std::string_view id : QuenbyNavigationController::ViewTable) {
    if (id == QuenbyNavigationController::BottomPanelViewId) continue;
    // Never seen: it closes as it opens and asks through the warning panel, checked on its own.
    if (id == "prestige_panel") continue;
    SCOPED_TRACE(std::string(id));
    // Panels are opened one at a time and given thirty frames, half a second, to settle before
    // they are measured.
    navigation->PushView(id, false);
    Frames(30);
    // The closing slash keeps out other views whose id merely begins with this one, and the prefix
    // leaves out the HUD behind the panel, whose texts would otherwise count as overlapping.
    const auto widgets = Widgets("Canvas/" + std::string(id) + "/");
    EXPECT_FALSE(widgets.empty());
    ExpectOnScreen(widgets);
    ExpectNoTextOverlap(widgets);
    // The panel is closed, and a frame run, before the next id is opened.
    navigation->CloseView(id, true);
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, InterfaceLayout,
                         ::testing::Values(platform::Vector2{360, 640}, platform::Vector2{1080, 1920}),
                         [](const auto& size) {
                           // Test names may not contain a decimal point, so the sizes are cut to
                           // whole numbers, giving names such as 360x640.
                           return std::to_string(static_cast<int>(size.param.x)) + "x" +
                                  std::to_string(static_cast<int>(size.param.y));
                         });

}  // namespace
