/*
 * Checks that the settings panel's switches change the published value and the stored player
 * record together, and that the new-building panel reports whether it is on screen. Each
 * controller is built on the recording stack, so pushing a view id reaches the controller's appear
 * step.
 */
#include "game/panels/settings_panel_controller.h"

#include <gtest/gtest.h>

#include "game/panels/simple_panel_controllers.h"
#include "game/ui/game_data_context.h"
#include "tests/game/entities/game_content_fixture.h"
#include "tests/game/panels/recording_panel_stack.h"

namespace {

class SettingsPanelTest : public game_content_testing::GameContentFixture {
 protected:
  // False also stands for a key that holds no bool, so the sound flag is first seen true after the
  // push.
  bool Published(const char* key) {
    const DataValue v = context.GetValue(key);
    const bool* b = v.TryGet<bool>();
    return b != nullptr && *b;
  }
  RecordingPanelStack views;
  GameDataContext context;
};

// Sound is switched twice to show that the toggle goes back as well as forth, in the context and
// in the stored record.
TEST_F(SettingsPanelTest, EachSwitchFlipsPublishesAndStoresItsSetting) {
  OpenSaveGate();
  SettingsPanelController settings(views, context, *provider);
  views.Push("settings_panel");
  EXPECT_TRUE(Published("game.sfx"));
  settings.ToggleSound();
  settings.ToggleMusic();
  settings.ToggleLocalNotifications(false);
  EXPECT_FALSE(Published("game.sfx"));
  EXPECT_FALSE(Published("game.bg"));
  EXPECT_FALSE(Published("player.local_notifications"));
  const nlohmann::json stored = StoredPlayerJson();
  EXPECT_EQ(stored["AudioEnabled"], false);
  EXPECT_EQ(stored["MusicEnabled"], false);
  EXPECT_EQ(stored["LocalNotifications"], false);
  settings.ToggleSound();
  EXPECT_TRUE(Published("game.sfx"));
  EXPECT_EQ(StoredPlayerJson()["AudioEnabled"], true);
  settings.OnPanelClose();
  EXPECT_FALSE(views.IsOpen("settings_panel"));
}

// The flag follows the view: false on construction, true after the push, false once closed.
TEST_F(SettingsPanelTest, TheNewBuildingPanelSaysWhileItIsShown) {
  NewBuildingPanelController discovered(views);
  EXPECT_FALSE(discovered.HasDiscover);
  views.Push("new_building_panel");
  EXPECT_TRUE(discovered.HasDiscover);
  discovered.OnPanelClose();
  EXPECT_FALSE(discovered.HasDiscover);
}

}  // namespace
