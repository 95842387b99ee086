/*
 * Holds the strings under which game values reach the screens, so that the code that publishes a
 * value and the code that looks it up can share one constant. The text of a key is the contract: a
 * screen bound to a key loses its value when the spelling changes here alone. Three shapes occur:
 * complete keys, keys that take a world suffix, and shop parts that are joined with an item
 * number. Nothing here checks a key, so a mistyped one compiles and simply matches no binding.
 */
#pragma once
// GameDataKeys: every binding key the game publishes in the "gamedata" context — the contract
// between game code and the screens. Keys marked per world are published for the second world
// with ".Second" appended (GameDataContext::SetValue); the others only as written.

#include <string_view>

// Serves as a named scope with no state, so no object of it is needed. The members are constexpr
// and therefore implicitly inline, which lets many source files include the header without
// clashing definitions; each view points at a literal that lives as long as the program.
struct GameDataKeys {
  // ---- player values and the top bar
  static constexpr std::string_view PLAYER_CURR_SOFT_CURRENCY = "player.curr_soft_currency";  // per world
  // Carries no per-world mark, so it is published only as written; a binding to
  // "player.curr_hard_currency.Second" would find nothing.
  static constexpr std::string_view PLAYER_CURR_HARD_CURRENCY = "player.curr_hard_currency";
  static constexpr std::string_view PLAYER_CURR_EXPERIENCE = "player.curr_experience";  // per world
  static constexpr std::string_view PLAYER_CURR_LEVEL = "player.curr_level";            // per world
  static constexpr std::string_view PLAYER_CURR_EXP_TEXT = "player.curr_exp.text";      // per world
  static constexpr std::string_view UI_GOLD_PER_SECOND = "ui.goldpersecond";            // per world
  // The world suffix goes after the whole key: the second world's tag is
  // "ui.goldpersecond.tag.Second", not "ui.goldpersecond.Second.tag".
  static constexpr std::string_view UI_GOLD_PER_SECOND_TAG = "ui.goldpersecond.tag";    // per world
  static constexpr std::string_view PLAYER_LOCAL_NOTIFICATIONS = "player.local_notifications";
  static constexpr std::string_view GAME_SFX = "game.sfx";
  static constexpr std::string_view GAME_BG = "game.bg";
  // At start-up the navigation controller publishes a picture under this key, the on or off image
  // chosen by the record's audio setting, so a binding must expect a sprite, not a flag. It writes
  // the key as a literal there, so a rename has to change both places.
  static constexpr std::string_view UI_SETTINGS_SOUND = "ui.settings.sound";
  static constexpr std::string_view UI_SETTINGS_MUSIC = "ui.settings.music";

  // ---- crate timer and faster crates
  static constexpr std::string_view SPAWN_CRATE_TIME = "spawn.cratetime";
  // Differs from the key above by the final letter and a capital T. String comparison is
  // case-sensitive, so the two are separate bindings.
  static constexpr std::string_view SPAWN_CRATE_TIMER = "spawn.crateTimer";
  static constexpr std::string_view MAX_CRATES = "maxCrates";
  static constexpr std::string_view SHOW_TAP_HAND = "showTapHand";
  static constexpr std::string_view UI_SUNSET_CRATE_TIMER_ACTIVE = "ui.sunset.cratetimer.timer.active";
  static constexpr std::string_view UI_SUNSET_CRATE_TIMER = "ui.sunset.cratetimer.timer";
  static constexpr std::string_view UI_SUNSET_CRATE_TIMER_BUTTON_COLOR = "ui.sunset.cratetimer.button.color";
  static constexpr std::string_view UI_SUNSET_CRATE_TIMER_BUTTON_COLOR_DROP = "ui.sunset.cratetimer.button.color.drop";
  static constexpr std::string_view UI_SUNSET_CRATE_TIMER_REWARDED_ACTIVE =
      "ui.sunset.cratetimerrewarded.button.active";
  // The sunset world has a key of its own here instead of the ".Second" suffix: "topbar.position"
  // further down carries no per-world mark, so setting one leaves the other untouched.
  static constexpr std::string_view TOPBAR_SUNSET_POSITION = "topbar.sunset.position";
  static constexpr std::string_view UI_WINTER_CRATE_TIMER_ACTIVE = "ui.winter.cratetimer.timer.active";
  static constexpr std::string_view UI_WINTER_CRATE_TIMER = "ui.winter.cratetimer.timer";
  static constexpr std::string_view UI_FASTER_CRATES_2X_ICON_ACTIVE = "ui.fastercrates.2xicon.active";
  static constexpr std::string_view UI_FASTER_CRATES_SLOW = "ui.fastercrates.slow";
  static constexpr std::string_view UI_FASTER_CRATES_FAST = "ui.fastercrates.fast";

  // ---- double gold production
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_ACTIVE =
      "ui.popup.doublegoldproduction.active";  // per world
  static constexpr std::string_view TOPBAR_POSITION = "topbar.position";
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_COLOR =
      "ui.main.doublegoldproduction.color";  // per world
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_COLOR_DROP =
      "ui.main.doublegoldproduction.color.drop";  // per world
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_TIME_TEXT =
      "ui.popup.doublegoldproduction.time.text";  // per world
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_TIME_FILL =
      "ui.popup.doublegoldproduction.time.fill";  // per world
  // Unlike the time text and fill above, this has no per-world mark, so there is a single fill
  // state and no ".Second" twin.
  static constexpr std::string_view UI_DOUBLE_GOLD_FILL_STATE = "ui.doublegold.fill.state";

  // ---- world, navigation and prestige
  static constexpr std::string_view UI_WORLD_MAIN = "ui.world.main";
  static constexpr std::string_view UI_SHOP_BUTTON_GREENLAND = "ui.shop.button.greenland";
  static constexpr std::string_view UI_WORLD_SUNSET = "ui.world.sunset";
  static constexpr std::string_view UI_SHOP_BUTTON_SUNSET = "ui.shop.button.sunset";
  // World names differ between keys: these buttons say "greenland" and "sunsetland", while the
  // shop button above says "sunset". Build no key from a world name; use the constants.
  static constexpr std::string_view UI_BUTTON_WORLD_CHANGE_GREENLAND = "ui.button.world.change.greenland";
  static constexpr std::string_view UI_BUTTON_WORLD_CHANGE_SUNSETLAND = "ui.button.world.change.sunsetland";
  static constexpr std::string_view UI_BUTTON_WORLD_CHANGE_WINTER = "ui.button.world.change.winter";
  static constexpr std::string_view UI_AREA_TRANSITIONS = "ui.area.transitions";
  static constexpr std::string_view UI_TOWNSWITCH_STATES = "ui.townswitch.states";
  static constexpr std::string_view UI_WINTER_CHEST_BONUS_ACTIVE = "ui.winter_chest_bonus.active";
  static constexpr std::string_view UI_SUNSET_BUTTON_ANIMATION = "ui.sunset.button.animation";
  static constexpr std::string_view UI_WINTER_BUTTON_ANIMATION = "ui.winter.button.animation";
  static constexpr std::string_view UI_INGAME_NOTIFICATION_GREENLAND_FULL = "ui.ingame.notification.greenland.full";
  static constexpr std::string_view UI_INGAME_NOTIFICATION_SUNSET_FULL = "ui.ingame.notification.sunset.full";
  static constexpr std::string_view UI_INGAME_NOTIFICATION_WINTER_FULL = "ui.ingame.notification.winter.full";
  static constexpr std::string_view UI_BUTTON_WORLD_PRESTIGE = "ui.button.world.prestige";
  static constexpr std::string_view UI_TOPBAR_PRESTIGE_BADGE_STATE = "ui.topbar.prestige.badge.state";
  static constexpr std::string_view UI_TOPBAR_PRESTIGE_BADGE_ID = "ui.topbar.prestige.badgeId";
  static constexpr std::string_view UI_PRESTIGE_BADGE_BUTTON_ANIMATION = "ui.prestige_badge.button.animation";
  static constexpr std::string_view UI_PRESTIGE_BUTTON_ANIMATION = "ui.prestige.button.animation";
  static constexpr std::string_view UI_POPUP_PRESTIGE_BADGE_ID_INFO = "ui.popup.prestige.badgeid.info";
  static constexpr std::string_view UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT = "ui.popup.prestige.infotext_accept";
  static constexpr std::string_view UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT_2 = "ui.popup.prestige.infotext_accept_2";

  // ---- shop ("shop.building_item." + i + "." + field, "shopCost" and "state" per item)
  static constexpr std::string_view SHOP_BUILDING_ITEM = "shop.building_item";
  // Not a full key: it is the last part after the prefix and the item number, as in
  // "shop.building_item.0.shopCost" for the item with number 0.
  static constexpr std::string_view SHOP_COST = "shopCost";
  static constexpr std::string_view SHOP_STATE = "state";
  static constexpr std::string_view SHOP_ITEMS = "shop.items";
  static constexpr std::string_view UI_SHOP_NOTIFICATION_NEW_ITEM = "ui.shop.notification.newitem";
  // Prefix for the gift box record, whose members are published below it one by one; the locked
  // key that follows shares the prefix but is spelled out in full.
  static constexpr std::string_view MYSTERY_BOX = "mysteryBox";
  static constexpr std::string_view MYSTERY_BOX_LOCKED = "mysteryBox.mysteryBoxLocked";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_PURCHASE_TIME = "ui.popup.mysteryBox.purchaseTime";

  // ---- popups
  static constexpr std::string_view UI_POPUP_INFO_TITLE = "ui.popup.info.title";
  static constexpr std::string_view UI_POPUP_INFO_DESCRIPTION = "ui.popup.info.description";
  static constexpr std::string_view UI_POPUP_INFO_TITLE_IMG = "ui.popup.info.title.img";
  static constexpr std::string_view UI_POPUP_UNLOCK_IMAGE = "ui.popup.unlock.image";
  static constexpr std::string_view UI_POPUP_UNLOCK_TITLE = "ui.popup.unlock.title";
  static constexpr std::string_view UI_POPUP_ACCUMULATED_TITLE = "ui.popup.accumulated.title";
  static constexpr std::string_view UI_POPUP_ACCUMULATED_DESCRIPTION = "ui.popup.accumulated.description";
  // The three description keys nest: this one extends the plain description and is itself extended
  // by the amount key, so each is bound separately although the texts begin alike.
  static constexpr std::string_view UI_POPUP_ACCUMULATED_DESCRIPTION_DOUBLE = "ui.popup.accumulated.description.double";
  static constexpr std::string_view UI_POPUP_ACCUMULATED_DESCRIPTION_DOUBLE_AMOUNT =
      "ui.popup.accumulated.description.double.amount";
  static constexpr std::string_view UI_DOUBLE_OFFLINE_REWARDED_BUTTON_REWARDED_STATE =
      "ui.doubleOfflineRewardedButton.rewardedButton.state";
  // Shorter than the key above by the "rewardedButton" part; the constants' names are nearly
  // alike, so check the text before choosing one.
  static constexpr std::string_view UI_DOUBLE_OFFLINE_REWARDED_BUTTON_STATE = "ui.doubleOfflineRewardedButton.state";
  static constexpr std::string_view UI_DOUBLE_GOLD_PRODUCTION_REWARDED_BUTTON_STATE =
      "ui.doubleGoldProductionRewardedButton.state";
  static constexpr std::string_view UI_MYSTERY_BOX_REWARDED_BUTTON_STATE = "ui.mysteryBoxRewardedButton.state";
  static constexpr std::string_view UI_FASTER_CRATES_REWARDED_BUTTON_STATE = "ui.fasterCratesRewardedButton.state";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_IMAGE_NEW = "ui.popup.mystery_box.image_new";
  // The popup keys around here spell "mystery_box" with an underscore, while the purchase time key
  // in the shop group uses "ui.popup.mysteryBox"; a search for one form misses the other.
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_NAME = "ui.popup.mystery_box.name";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_COST = "ui.popup.mystery_box.cost";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_OPEN_TITLE = "ui.popup.mystery_box.open.title";
  // The mystery panel's parts shown: the spinner, the rolled result (picture, close button and
  // re-roll offer), the lock over the offer at the best result, and the "watch an ad" caption.
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_SPINNING = "ui.popup.mystery_box.spinning";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_RESULT = "ui.popup.mystery_box.result";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_LOCK = "ui.popup.mystery_box.lock";
  static constexpr std::string_view UI_POPUP_MYSTERY_BOX_WATCH_ADS = "ui.popup.mystery_box.watch_ads";
  static constexpr std::string_view UI_POPUP_DIAMOND_DESCRIPTION = "ui.popup.diamond.description";
  static constexpr std::string_view UI_POPUP_REWARDED_ERROR_TEXT = "ui.popup.rewarded.error.text";
  static constexpr std::string_view UI_POPUP_WARNING_TITLE = "ui.popup.warning.title";
  static constexpr std::string_view UI_POPUP_WARNING_DESCRIPTION = "ui.popup.warning.description";
  static constexpr std::string_view UI_POPUP_WARNING_ACCEPT = "ui.popup.warning.accept";
};
