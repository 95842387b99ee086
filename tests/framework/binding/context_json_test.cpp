/*
 * Checks the export of a context to one flat JSON object whose keys are full dotted paths. Values
 * of different kinds are published first, and the result is compared whole, so a surplus key fails
 * as surely as a missing one.
 */
#include "framework/binding/context_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Its ToString supplies the exported text, so Cell{1, 2} becomes "cell 1,2".
struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
  std::string ToString() const { return "cell " + std::to_string(x) + "," + std::to_string(y); }
};

TEST(ContextToJson, ExportsEveryPublishedValueUnderItsFullPath) {
  Context context("gamedata");
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->path = "Sprites/sound_on";
  context.SetValue("player.curr_soft_currency", "1.5k");
  context.SetValue("player.curr_soft_currency", "20", "Second");
  context.SetValue("game.sfx", true);
  context.SetValue("player.curr_level", 3);
  // Must export as 0.1, the float's shortest form; plain widening to double would give about
  // 0.100000001 and fail the comparison.
  context.SetValue("player.curr_experience", 0.1f);
  context.SetValue("ui.goldpersecond.rate", 2.5);
  context.SetValue("ui.main.doublegoldproduction.color", platform::Color32{3, 202, 46, 255});
  context.SetValue("ui.settings.sound", sprite);
  context.SetValue("shop.building_item.0.gridPosition", DataValue::FromRecord(Cell{1, 2}));
  // Neither this path nor the one looked up next is given a value, so neither may appear in the
  // export.
  context.RegisterListener("listened.only", [](const DataValue&) {});
  context.GetValue("looked.up");

  const nlohmann::json expected = {
      {"player.curr_soft_currency", "1.5k"},
      {"player.curr_soft_currency.Second", "20"},
      {"game.sfx", true},
      {"player.curr_level", 3},
      {"player.curr_experience", 0.1},
      {"ui.goldpersecond.rate", 2.5},
      {"ui.main.doublegoldproduction.color", {3, 202, 46, 255}},
      {"ui.settings.sound", "Sprites/sound_on"},
      {"shop.building_item.0.gridPosition", "cell 1,2"},
  };
  EXPECT_EQ(ContextToJson(context), expected);
}

TEST(ContextToJson, AnEmptyContextIsAnEmptyObject) {
  Context context("empty");
  EXPECT_EQ(ContextToJson(context), nlohmann::json::object());
}

// JSON has no notation for infinity or NaN, hence null. The 64-bit whole number must stay a number
// with its value intact.
TEST(ContextToJson, NonFiniteNumbersBecomeNull) {
  EXPECT_TRUE(DataValueToJson(std::numeric_limits<double>::infinity()).is_null());
  EXPECT_TRUE(DataValueToJson(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_EQ(DataValueToJson(std::int64_t{621355968000000000}), nlohmann::json(621355968000000000));
}

}  // namespace
