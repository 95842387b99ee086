/*
 * Keeps three switches in step with the player record. Appearing only publishes the stored
 * settings; a toggle changes the record first and then publishes, so the switches follow the
 * record and hold no state of their own here.
 */
#include "game/panels/settings_panel_controller.h"

#include "game/data/data_provider.h"
#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"

SettingsPanelController::SettingsPanelController(IPanelViews& views_, GameDataContext& context_,
                                                 DataProvider& dataProvider_)
    : views(views_), context(context_), dataProvider(dataProvider_) {
  views.Register(*this, ViewId);
}

void SettingsPanelController::OnViewAppear() {
  // The switches show the record as it is now (the heads-up display's sound button changes it too).
  const PlayerData& record = dataProvider.GetPlayerData();
  context.SetSFXEnabled(record.AudioEnabled());
  context.SetBGEnabled(record.MusicEnabled());
  context.SetLocalNotificationsEnabled(record.LocalNotifications());
}

void SettingsPanelController::ToggleSound() {
  PlayerData& record = dataProvider.GetPlayerData();
  // Flips whatever the record holds now, not what the switch shows. The new value is read back
  // from the record for publishing, so the two agree.
  record.SetAudioEnabled(!record.AudioEnabled());
  record.SetIsDirty(true);
  context.SetSFXEnabled(record.AudioEnabled());
  dataProvider.PersistPlayerData();
}

void SettingsPanelController::ToggleMusic() {
  PlayerData& record = dataProvider.GetPlayerData();
  record.SetMusicEnabled(!record.MusicEnabled());
  record.SetIsDirty(true);
  context.SetBGEnabled(record.MusicEnabled());
  dataProvider.PersistPlayerData();
}

// Takes the wanted state instead of flipping, so repeating a call with the same value asks for the
// same setting. The write goes through the data provider, not through the record directly.
void SettingsPanelController::ToggleLocalNotifications(bool enabled) {
  dataProvider.SetLocalNotificationsEnabled(enabled);
  context.SetLocalNotificationsEnabled(enabled);
}

void SettingsPanelController::OnPanelClose() { views.Close(ViewId); }
