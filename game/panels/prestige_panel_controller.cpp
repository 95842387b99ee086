/*
 * Turns the opening of the prestige panel into a yes/no question and carries out the reset when
 * the player accepts. The panel is only a trigger: its appearance schedules ShowWarningPopup,
 * which closes it and hands OnDoIt to the warning panel as the accept action. Separately, level
 * changes lead to PublishAvailability, which also runs after a reset.
 */
#include "game/panels/prestige_panel_controller.h"

#include <string>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "game/economy/prestige_reset.h"
#include "game/ui/i_panel_views.h"
#include "game/panels/warning_panel_controller.h"
#include "game/rules/prestige_rules.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "platform/app/engine.h"

// The header repeats the level threshold as a plain constant; changing only one of the two stops
// the build here.
static_assert(PrestigePanelController::MaxLevel == prestige_rules::PrestigeLevel);

PrestigePanelController::PrestigePanelController(IPanelViews& views_, GameDataContext& context_,
                                                 DataProvider& dataProvider_, WarningPanelController& warning_,
                                                 PrestigeReset& reset_)
    : views(views_), context(context_), dataProvider(dataProvider_), warning(warning_), reset(reset_) {
  views.Register(*this, ViewId);
  // The returned handle is kept because the destructor needs it to take this listener off again.
  levelListener = dataProvider.PlayerLevelChangeHandler.Add(
      [this](int oldLevel, int level, WorldType world) { OnLevelChanged(oldLevel, level, static_cast<int>(world)); },
      this);
}

PrestigePanelController::~PrestigePanelController() {
  // The data provider outlives this controller, so a listener left behind would call through a
  // dangling pointer.
  dataProvider.PlayerLevelChangeHandler.Remove(levelListener);
  if (platform::Engine::HasCurrent()) platform::Engine::Current().delayedCalls.CancelAll(this);
}

void PrestigePanelController::OnViewAppear() {
  if (defer) {
    defer([this] { ShowWarningPopup(); });
  } else if (platform::Engine::HasCurrent()) {
    // Tagged with this as owner, so the destructor's CancelAll can drop a call that has not run
    // yet.
    platform::Engine::Current().delayedCalls.Add(0.0, [this] { ShowWarningPopup(); },
                                                 {.unscaled = true, .owner = this});
  } else {
    ShowWarningPopup();
  }
}

// The arguments are ignored because the rule depends on both worlds, whose levels
// PublishAvailability reads itself.
void PrestigePanelController::OnLevelChanged(int /*oldlevel*/, int /*level*/, int /*worldtype*/) {
  PublishAvailability();
}

void PrestigePanelController::PublishAvailability() {
  const bool eligible = prestige_rules::IsAvailable(dataProvider.GetRealPlayerLevel(WorldType::First),
                                                    dataProvider.GetRealPlayerLevel(WorldType::Second));
  context.SetValue(GameDataKeys::UI_BUTTON_WORLD_PRESTIGE, eligible);
  const auto& database = dataProvider.Database();
  // Without a database the panel counts as not yet opened, so an eligible player still gets the
  // animation.
  const bool opened = database != nullptr && database->GetBool(std::string(PrestigeTutorialKey), false);
  if (eligible && !opened) context.UpdatePrestigeButtonAnimation(true);
}

void PrestigePanelController::ShowWarningPopup() {
  views.Close(ViewId, true);
  warning.Show(WarningTitle, WarningText, WarningAccept, [this] { OnDoIt(); }, [] {});
}

void PrestigePanelController::OnDoIt() {
  views.Close(ViewId, true);
  // The reset comes first, so the availability is worked out from the levels it leaves and
  // PrestigeDone listeners find both already updated.
  reset.Run();
  PublishAvailability();
  PrestigeDone.Invoke();
}

void PrestigePanelController::OnClose() { views.Close(ViewId, true); }
