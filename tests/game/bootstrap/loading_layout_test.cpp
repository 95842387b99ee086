// The loading scene at phone sizes: its title, art, spinner, bar and caption stay on screen, and
// the texts keep clear of each other and of the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bootstrap/game_scene.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

using platform::UIRect;

// The parameter is the screen size, and both the engine's config and the headless backend get it,
// so layout runs at the size the checks use. SetUp brings the loading scene to a settled state;
// the test then reads widget rectangles from the UI system.
class LoadingLayout : public ::testing::TestWithParam<platform::Vector2> {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.scenes.LoadSceneNow(LoadingSceneIndex)) << engine.scenes.LoadFailure();
    // About a sixth of a second: long enough for the bar to leave zero, short enough that the
    // loading scene is still the active one.
    for (int i = 0; i < 10; ++i) app.RunFrame(1.0 / 60.0);
  }
  UIRect RectOf(const std::string& path) const {
    for (const auto& entry : engine.ui.Widgets()) {
      if (platform::UISystem::PathOf(*entry.object) == path) return entry.rect;
    }
    // Without this failure a renamed widget would hand a default rectangle to the overlap check,
    // which could then pass unnoticed.
    ADD_FAILURE() << "no widget " << path;
    return {};
  }

  platform::HeadlessBackend backend{GetParam()};
  platform::Engine engine{platform::EngineConfig{"resources", 1, GetParam()}, nullptr};
  platform::Application app{engine, backend};
};

TEST_P(LoadingLayout, EverythingIsOnScreenAndTheTextsKeepApart) {
  const platform::Vector2 screen = GetParam();
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), LoadingSceneIndex);
  int widgets = 0;
  for (const auto& entry : engine.ui.Widgets()) {
    const std::string path = platform::UISystem::PathOf(*entry.object);
    // A prefix test: rfind from position 0 can only match at the start of the path.
    if (path.rfind("Canvas/", 0) != 0) continue;
    ++widgets;
    EXPECT_GE(entry.rect.x, -0.5f) << path;
    EXPECT_GE(entry.rect.y, -0.5f) << path;
    EXPECT_LE(entry.rect.Right(), screen.x + 0.5f) << path;
    EXPECT_LE(entry.rect.Bottom(), screen.y + 0.5f) << path;
  }
  // Keeps the loop from passing on a canvas with few or no widgets.
  EXPECT_GE(widgets, 8);
  const std::vector<std::string> apart = {"Canvas/Title", "Canvas/Bar", "Canvas/Caption", "Canvas/Spinner"};
  for (std::size_t i = 0; i < apart.size(); ++i) {
    // Starting at i + 1 compares each pair once: four widgets give six pairs.
    for (std::size_t j = i + 1; j < apart.size(); ++j) {
      EXPECT_TRUE(RectOf(apart[i]).Intersect(RectOf(apart[j])).Empty()) << apart[i] << " and " << apart[j];
    }
  }
  // The caption reads at the smallest size: at least about 12 px high.
  const auto* caption = engine.GetScene().Find("Caption")->GetComponent<platform::Text>();
  // Font sizes are relative to a height of 1920. At 640 the factor is one third, so the caption
  // needs a fontSize of at least 36.
  EXPECT_GE(caption->fontSize * screen.y / 1920.0f, 12.0f);
  // The bar is filling: the game scene loads behind it.
  const auto* bar = engine.GetScene().Find("Bar")->GetComponent<platform::Slider>();
  EXPECT_GT(bar->Value(), 0.0f);
  EXPECT_EQ(engine.scenes.PendingBuildIndex(), GameSceneIndex);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, LoadingLayout,
                         ::testing::Values(platform::Vector2{360, 640}, platform::Vector2{720, 1280},
                                           platform::Vector2{1080, 2340}),
                         [](const auto& size) {
                           return std::to_string(static_cast<int>(size.param.x)) + "x" +
                                  std::to_string(static_cast<int>(size.param.y));
                         });

}  // namespace
