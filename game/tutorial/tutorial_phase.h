#pragma once
// The tutorial's progress as its five persisted flags, and the phase they select: the crate phase
// until "Stepfff", then the crate-timer phase until "TapUICrate", then the shop phase until
// "Shop" (held back while a discovery waits to be shown); none once all three are done.

#include <string_view>

#include "framework/persistence/i_persistency_service.h"

struct TutorialFlags {
  bool welcome = false;
  bool openSecondCrate = false;
  bool stepfff = false;
  bool tapUICrate = false;
  bool shop = false;

  static TutorialFlags Read(const IPersistencyService& store);
  bool AllDone() const { return stepfff && tapUICrate && shop; }
};

struct TutorialPhase {
  static constexpr std::string_view Crate = "crate_tutorial";
  static constexpr std::string_view CrateTimer = "crate_ui_tutorial";
  static constexpr std::string_view Shop = "shop_tutorial";

  // The phase trigger to add, or empty for none.
  static std::string_view Choose(const TutorialFlags& flags, bool discoveryWaiting);
};
