/*
 * Asks for confirmation through the warning panel and runs the deletion callback on acceptance,
 * with one flag guarding both question and answer.
 */
#include "game/panels/data_deletion_controller.h"

#include <utility>

#include "game/panels/warning_panel_controller.h"

DataDeletionController::DataDeletionController(WarningPanelController& warning_, std::function<void()> deleteAndRestart_)
    : warning(warning_), deleteAndRestart(std::move(deleteAndRestart_)) {}

void DataDeletionController::Ask() {
  if (deleted) return;
  warning.Show(Title, Description, AcceptText,
               [this] {
                 if (deleted) return;
                 // Set before the callback runs, so a repeated accept during it does nothing.
                 deleted = true;
                 if (deleteAndRestart) deleteAndRestart();
               },
               nullptr);
}
