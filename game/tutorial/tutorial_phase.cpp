/*
 * Reads the stored tutorial flags, with false as the default for each, and picks the phase trigger
 * to run next, testing phases in order so that an earlier unfinished one wins.
 */
#include "game/tutorial/tutorial_phase.h"

#include <string>

#include "game/data/persisted_keys.h"

TutorialFlags TutorialFlags::Read(const IPersistencyService& store) {
  auto flag = [&](std::string_view key) { return store.GetBool(std::string(key), false); };
  TutorialFlags f;
  f.welcome = flag(PersistedKeys::WELCOME_STEP_DONE);
  f.openSecondCrate = flag(PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE);
  f.stepfff = flag(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE);
  f.tapUICrate = flag(PersistedKeys::TAP_CRATE_STEP_DONE);
  f.shop = flag(PersistedKeys::SHOP_STEP_DONE);
  return f;
}

std::string_view TutorialPhase::Choose(const TutorialFlags& flags, bool discoveryWaiting) {
  if (flags.AllDone()) return {};
  if (!flags.stepfff) return Crate;
  if (!flags.tapUICrate) return CrateTimer;
  // A waiting discovery gives empty here, so the caller has to ask again later.
  if (!flags.shop && !discoveryWaiting) return Shop;
  return {};
}
