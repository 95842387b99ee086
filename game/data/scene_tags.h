#pragma once
// SceneTags: the tags the game finds scene objects by. The game scene sets the camera tags; the
// HUD's templates carry the experience bar's.

#include <string_view>

struct SceneTags {
  // ---- cameras (they share one size; only the main one moves)
  static constexpr std::string_view MAIN_CAMERA = "MainCamera";  // the world
  static constexpr std::string_view DRAG_CAMERA = "DragCamera";  // a dragged building, above the world
  static constexpr std::string_view UI_CAMERA = "UICamera";      // the controls; stands in for the UI event system

  // ---- the experience bar
  // Where experience trails fly to.
  static constexpr std::string_view EXPERIENCE_BAR_PIVOT = "ExperienceBarPivot";
  // The icon that pulses when a trail arrives.
  static constexpr std::string_view EXPERIENCE_ICON = "XpIcon";

  // ---- the currency display
  // Where bonus coins fly to; it pulses when they arrive.
  static constexpr std::string_view CURRENCY_ICON = "CurrencyIcon";
  // Where the town-switch bonus starts its flight (the bonus button's place on the HUD).
  static constexpr std::string_view TOWN_SWITCH_BONUS = "bonus";
};
