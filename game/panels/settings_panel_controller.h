#pragma once
// SettingsPanelController: sound, music and notification switches. Each switch flips the player
// record's setting, publishes it ("game.sfx", "game.bg", "player.local_notifications") and saves
// the record, so the choice survives a restart (once saving is allowed). The panel has no tutorial
// replay or reset entry.

#include <string_view>

#include "framework/ui/i_ui_controller.h"

class DataProvider;
class GameDataContext;
class IPanelViews;

class SettingsPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "settings_panel";

  SettingsPanelController(IPanelViews& views, GameDataContext& context, DataProvider& dataProvider);

  void OnViewAppear() override;
  void OnViewDisappear() override {}

  void ToggleSound();
  void ToggleMusic();
  void ToggleLocalNotifications(bool enabled);
  void OnPanelClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
  DataProvider& dataProvider;
};
