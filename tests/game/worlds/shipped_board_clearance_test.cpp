// The shipped board and the shipped HUD together: at every level of both worlds, the camera that
// frames the open cells leaves every one of them clear of the HUD's controls. A cell under a world
// button or an offer cannot be played: a tap there presses the widget instead (a crate that landed
// there never opens, a house there never merges).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/worlds/camera_framing.h"
#include "support/shipped_resources.h"

namespace {

using nlohmann::json;

json Load(const std::string& relative) {
  std::ifstream in(testing_support::ShippedResources() / relative);
  if (!in) throw std::runtime_error("cannot read " + relative);
  return json::parse(in);
}

// A box in reference canvas units, y up from the bottom edge.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

struct Widget {
  std::string path;
  Box box;
};

// Whether a node's own picture lets taps through (an indicator, not a control).
bool LetsTapsThrough(const json& node) {
  for (const json& component : node.value("components", json::array())) {
    const std::string type = component.value("type", "");
    if (type == "Button" || type == "Toggle") return false;
    if (type == "Image" && component.value("raycastTarget", true)) return false;
  }
  return true;
}

// The box of every control under the HUD: the first node down each branch that takes taps (a
// button, or a picture that catches them), placed in its parents' boxes (a stretched node passes
// its parent's box on). Hidden controls count: each shows at some time. Indicators that let taps
// through (the owned boosters') do not take a cell's tap.
void CollectWidgets(const json& node, const Box& parent, const std::string& path, std::vector<Widget>& out) {
  const std::string here = path + "/" + node.value("name", "?");
  Box box = parent;
  for (const json& component : node.value("components", json::array())) {
    if (component.value("type", "") != "RectTransform" || component.value("stretch", false)) continue;
    const float width = parent.right - parent.left, height = parent.top - parent.bottom;
    const json& anchor = component["anchor"];
    const json& pivot = component.contains("pivot") ? component["pivot"] : anchor;
    const float x = parent.left + anchor[0].get<float>() * width + component["position"][0].get<float>() -
                    pivot[0].get<float>() * component["size"][0].get<float>();
    const float y = parent.bottom + anchor[1].get<float>() * height + component["position"][1].get<float>() -
                    pivot[1].get<float>() * component["size"][1].get<float>();
    box = {x, y, x + component["size"][0].get<float>(), y + component["size"][1].get<float>()};
  }
  if (!LetsTapsThrough(node)) {
    out.push_back({here, box});
    return;
  }
  for (const json& child : node.value("children", json::array())) CollectWidgets(child, box, here, out);
}

struct WorldContent {
  const char* name;
  const char* config;
  const char* progression;
};

// Portrait windows from 3:4 to 9:21: the canvas matches the height (1920 units), so its width
// follows the shape (1080 at 9:16, 823 at 9:21). The edge controls keep to their edges unscaled.
class ShippedBoardClearance : public ::testing::TestWithParam<std::tuple<WorldContent, float>> {};

TEST_P(ShippedBoardClearance, NoHudControlCoversAnOpenCellAtAnyLevel) {
  const WorldContent& world = std::get<0>(GetParam());
  const float kWidth = std::get<1>(GetParam());
  const json config = Load(std::string("Data/") + world.config + ".json");
  const json levels = Load(std::string("Data/") + world.progression + ".json")["playerProgressionData"];
  const float spacing = config["cellSpacingFactor"].get<float>();
  const float startX = config["gridStartPos"]["x"].get<float>();
  const int columns = config["gridSize"]["x"].get<int>(), rows = config["gridSize"]["y"].get<int>();

  constexpr float kHeight = CameraFraming::ReferenceHeight;
  std::vector<Widget> widgets;
  for (const json& child : Load("UI/HUD.json").value("children", json::array())) {
    CollectWidgets(child, {0, 0, kWidth, kHeight}, "HUD", widgets);
  }
  for (const char* control : {"WorldFirstButton", "WorldSecondButton", "TownSwitchBonus", "FasterCrates", "DoubleGold"}) {
    ASSERT_TRUE(std::any_of(widgets.begin(), widgets.end(),
                            [&](const Widget& w) { return w.path.find(control) != std::string::npos; }))
        << control << " was not found among the HUD's controls";
  }

  auto cellBox = [&](int x, int y) {
    const float cx = startX + spacing * static_cast<float>(x), cy = spacing * static_cast<float>(y);
    return WorldBox{cx - spacing / 2, cy - spacing / 2, cx + spacing / 2, cy + spacing / 2};
  };
  auto grow = [](const std::optional<WorldBox>& a, const WorldBox& b) {
    if (!a) return b;
    return WorldBox{std::min(a->minX, b.minX), std::min(a->minY, b.minY), std::max(a->maxX, b.maxX),
                    std::max(a->maxY, b.maxY)};
  };
  std::optional<WorldBox> grid;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) grid = grow(grid, cellBox(x, y));
  }

  std::vector<std::pair<int, int>> open;
  for (const json& level : levels) {
    for (const json& cell : level["availableCells"]) open.emplace_back(cell["x"].get<int>(), cell["y"].get<int>());
    std::optional<WorldBox> area;
    for (auto [x, y] : open) area = grow(area, cellBox(x, y));
    ASSERT_TRUE(area);
    const std::optional<CameraFrame> frame = CameraFraming::Fit({*area, *grid, spacing}, {kWidth, kHeight});
    ASSERT_TRUE(frame);
    const float perUnit = kHeight * 0.5f / frame->size;
    for (auto [x, y] : open) {
      const WorldBox cell = cellBox(x, y);
      const Box onScreen{kWidth / 2 + (cell.minX - frame->x) * perUnit, kHeight / 2 + (cell.minY - frame->y) * perUnit,
                         kWidth / 2 + (cell.maxX - frame->x) * perUnit, kHeight / 2 + (cell.maxY - frame->y) * perUnit};
      for (const Widget& widget : widgets) {
        EXPECT_FALSE(onScreen.Overlaps(widget.box))
            << world.name << " at width " << kWidth << " level " << level["level"].get<int>() << ": cell (" << x << ", " << y << ") lies under "
            << widget.path;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothWorlds, ShippedBoardClearance,
    ::testing::Combine(::testing::Values(WorldContent{"first world", "gameConfig", "player_progression_data"},
                                         WorldContent{"second world", "second_world_data",
                                                      "second_player_progression_data"}),
                       // 3:4, 9:16, 9:19.5, 9:20, 9:21
                       ::testing::Values(1440.0f, 1080.0f, 886.0f, 864.0f, 823.0f)),
    [](const ::testing::TestParamInfo<std::tuple<WorldContent, float>>& param) {
      return std::string(std::get<0>(param.param).config) + "_" +
             std::to_string(static_cast<int>(std::get<1>(param.param)));
    });

}  // namespace
