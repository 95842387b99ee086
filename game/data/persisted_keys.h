#pragma once
// PersistedKeys: every key the game writes to the preferences store, in one place. These names are
// in players' saves: renaming one loses that value for every existing player, so the strings stay
// as they are even where they read oddly; the constant's name says what the key holds.
//
// The player record itself and the configuration documents are stored under their document paths
// (DataPaths), not here.

#include <string_view>

struct PersistedKeys {
  // ---- tutorial progress (bool flags, set once a step is done)
  // The first tutorial phase is done; until it is set nothing of the city is saved.
  static constexpr std::string_view FIRST_TUTORIAL_PHASE_DONE = "Stepfff";
  // The player has tapped the crate button: crates drop on their timer from then on.
  static constexpr std::string_view TAP_CRATE_STEP_DONE = "TapUICrate";
  // The shop step is done: unlock announcements and offline pop-ups may show.
  static constexpr std::string_view SHOP_STEP_DONE = "Shop";
  static constexpr std::string_view OPEN_SECOND_CRATE_STEP_DONE = "OpenSecondCrate";
  static constexpr std::string_view WELCOME_STEP_DONE = "Welcome";

  // ---- worlds and their buttons (bool flags)
  // The sunset world has opened (its "NEW AREA" pop-up was shown once).
  static constexpr std::string_view SUNSET_WORLD_UNLOCKED = "isSunsetUnlock";
  // The sunset world's button still points its arrow at the player.
  static constexpr std::string_view SUNSET_BUTTON_ARROW_SHOWN = "showSunsetButtonArrow";
  static constexpr std::string_view WINTER_BUTTON_ARROW_SHOWN = "showWinterButtonArrow";
  // The player has entered the sunset world once (the first entry shows no advert).
  static constexpr std::string_view SUNSET_FIRST_ENTER = "sunsetFirstEnter";
  // A world switch has run the advert step once (the very first run offers nothing).
  static constexpr std::string_view FIRST_CHANGED_WORLD = "FirstChangedWorld";
  // The prestige panel was opened from its button once.
  static constexpr std::string_view PRESTIGE_TUTORIAL = "prestigeTutorial";

  // ---- crates and boosters
  // Crates standing in the first world (int).
  static constexpr std::string_view CRATE_COUNT = "crate_count";
  // Seconds left on the faster-crates booster (float).
  static constexpr std::string_view FASTER_CRATES_REMAINING_SECONDS = "fasterCratesRemainingTime";
  // Seconds left on the double-production booster of the first and the winter slot (float).
  static constexpr std::string_view DOUBLE_GOLD_SECONDS_LEFT = "remainingTime";
  static constexpr std::string_view DOUBLE_GOLD_SECONDS_LEFT_WINTER = "remainingTimeWinter";
  // Special buildings may drop from crates (bool).
  static constexpr std::string_view SPECIAL_BUILDINGS_SPAWN = "spawnSpecialBuildings";

  // ---- time away
  // The local moment of the last pause, as binary date ticks in decimal text.
  static constexpr std::string_view QUIT_TIME = "quit_time";
  // The latest local moment at which the player record was saved or the game paused, in the form
  // of QUIT_TIME. It only moves forward, so a clock set back leaves it where it was.
  static constexpr std::string_view LAST_SEEN_TIME = "last_seen_time";
  // The doubled offline amount's digits and suffix, as the welcome-back panel shows them (text).
  static constexpr std::string_view OFFLINE_DOUBLED_AMOUNT_DIGITS = "newValhack";
  static constexpr std::string_view OFFLINE_DOUBLED_AMOUNT_SUFFIX = "formatCharhack";

  // ---- advertising
  static constexpr std::string_view IS_NEW_USER = "isNewUser";  // bool
  static constexpr std::string_view AD_COOLDOWN_GROUP = "ad_cooldown";  // text

  // ---- damaged saves
  // Where an unreadable stored player record is kept. A later one that differs never replaces it:
  // it goes under this key followed by "." and the universal time in ticks (then "-2", "-3", ...
  // should that be taken as well).
  static constexpr std::string_view DAMAGED_PLAYER_RECORD = "Data/defaultPlayerData.damaged";
  // Where a whole store file that could not be read was moved (a path, text). Written straight into
  // the fresh preferences store, not through the persistency service; removed once the player has
  // been told.
  static constexpr std::string_view DAMAGED_STORE_KEPT_AS = "DamagedStoreKeptAs";
};
