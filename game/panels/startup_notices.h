#pragma once
// StartupNotices: what the start-up found wrong with the saved game, told through the info panel.
// A stored player record that could not be read in full, and a whole preferences store that could
// not be read and was moved aside (the path it was moved to waits in the fresh store under
// PersistedKeys::DAMAGED_STORE_KEPT_AS). Several notices follow each other: each one's close shows
// the next. The moved-store notice is forgotten once shown, so it is told once; a damaged record is
// told at the start that found it.

#include <optional>
#include <string_view>

#include "game/data/data_provider.h"
#include "game/panels/info_panel_controller.h"

namespace platform {
class PreferencesStore;
}

namespace StartupNotices {
inline constexpr InfoPanelController::Message DamagedRecord{"SORRY!", "PART OF YOUR SAVE\nCOULD NOT BE READ.\nA COPY IS KEPT.",
                                                            "off"};
inline constexpr InfoPanelController::Message DamagedStore{"SORRY!", "YOUR SAVED GAME\nCOULD NOT BE READ.\nA NEW GAME STARTS.",
                                                           "off"};

// Shows the notices that apply; returns how many.
int Show(InfoPanelController& info, const std::optional<DataProvider::PlayerDataLoadFailure>& recordFailure,
         platform::PreferencesStore& store);
}  // namespace StartupNotices
