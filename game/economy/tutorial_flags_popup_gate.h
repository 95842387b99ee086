#pragma once
// TutorialFlagsPopupGate: pop-ups are allowed once the persisted tutorial steps "TapUICrate" and
// "Shop" are both done; never without a store.

#include <string>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/persisted_keys.h"
#include "game/economy/i_popup_gate.h"

class TutorialFlagsPopupGate final : public IPopupGate {
 public:
  // The store (null: no store) must outlive the gate.
  void SetDatabase(const IPersistencyService* store) { database = store; }

  bool CanShowPopup() const override {
    return database != nullptr && database->GetBool(std::string(PersistedKeys::TAP_CRATE_STEP_DONE), false) &&
           database->GetBool(std::string(PersistedKeys::SHOP_STEP_DONE), false);
  }

 private:
  const IPersistencyService* database = nullptr;
};
