#pragma once
// Where a saved mystery box came from; only consulted when restoring an old box without a crate id.
// Values are stored in the player record: never renumber.

enum class MysteryType : int {
  Spawn = 0,  // dropped on the grid
  Shop = 1,   // the shop's gift box
};
