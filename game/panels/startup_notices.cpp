/*
 * Collects the notices that apply at start-up and shows them one after another, each from the
 * close handler of the one before.
 */
#include "game/panels/startup_notices.h"

#include <functional>
#include <string>
#include <vector>

#include "game/data/persisted_keys.h"
#include "platform/prefs/preferences_store.h"

namespace StartupNotices {
namespace {
// The handler copies the list, since the caller's vector is gone by the time a panel closes; info
// is held by reference and must still exist then. With two messages, index 0 gets a handler that
// shows index 1, which gets none and ends the chain.
void ShowFrom(InfoPanelController& info, const std::vector<InfoPanelController::Message>& messages, std::size_t at) {
  if (at >= messages.size()) return;
  info.Show(messages[at], at + 1 < messages.size()
                              ? InfoPanelController::CloseEventHandler([&info, messages, at] { ShowFrom(info, messages, at + 1); })
                              : InfoPanelController::CloseEventHandler());
}
}  // namespace

int Show(InfoPanelController& info, const std::optional<DataProvider::PlayerDataLoadFailure>& recordFailure,
         platform::PreferencesStore& store) {
  std::vector<InfoPanelController::Message> messages;
  if (store.HasKey(PersistedKeys::DAMAGED_STORE_KEPT_AS)) {
    messages.push_back(DamagedStore);
    store.DeleteKey(PersistedKeys::DAMAGED_STORE_KEPT_AS);
    store.Save();
  }
  if (recordFailure) messages.push_back(DamagedRecord);
  ShowFrom(info, messages, 0);
  // Counts the notices queued; only the first has been shown by now.
  return static_cast<int>(messages.size());
}
}  // namespace StartupNotices
