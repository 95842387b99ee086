#pragma once
// DataDeletionController: the settings panel's "DELETE MY DATA" control. Ask shows the
// confirmation through the warning panel; only its accept button runs the deletion (which deletes
// every saved value and restarts the game as a new player, see GameRestart), and it runs it once
// however often the answer is pressed. Cancelling, or closing the panel, deletes nothing.

#include <functional>
#include <string_view>

class WarningPanelController;

class DataDeletionController {
 public:
  static constexpr std::string_view ButtonPath = "Card/DeleteDataButton";  // under "settings_panel"
  static constexpr std::string_view Title = "DELETE DATA?";
  static constexpr std::string_view Description =
      "Your city, gold and progress will be\ndeleted from this device.\nThe game then starts anew.";
  static constexpr std::string_view AcceptText = "DELETE";

  DataDeletionController(WarningPanelController& warning, std::function<void()> deleteAndRestart);

  void Ask();
  bool HasDeleted() const { return deleted; }

 private:
  WarningPanelController& warning;
  std::function<void()> deleteAndRestart;
  bool deleted = false;
};
