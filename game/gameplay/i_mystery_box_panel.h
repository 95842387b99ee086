#pragma once
// IMysteryBoxPanel: the panel that lets the player pick what a tapped mystery box opens into. The
// crate opener hands it the box (still a crate: counted and saved as one), the box's world and the
// callback that finishes the opening, which turns the crate into the chosen building. A panel that
// closes without calling back leaves the box a closed box on its cell. While no panel is available
// (NoMysteryBoxPanel) the opener opens a tapped box at once into the building its weight table
// rolls, so boxes never pile up.

#include <functional>
#include <string>

#include "game/data/building_data.h"

class GameEntity;
class World;

class IMysteryBoxPanel {
 public:
  // Finishes a mystery box: (wasPurchasedOrMystery, chosen building, the box's entity, fx id).
  using OpenCallback = std::function<void(bool, const BuildingVO&, GameEntity&, const std::string&)>;

  virtual ~IMysteryBoxPanel() = default;

  // Whether Open may be called; asked before the box is touched.
  virtual bool IsAvailable() const = 0;
  virtual void Open(GameEntity& box, World& world, OpenCallback done) = 0;
};
