#pragma once
// PrestigeReset: the restart of both worlds for a lasting production bonus.
//
// Run, in order: both cities are cleared (the second world's party check is stopped first), the
// player record is reset — for each world gold and experience 0, one more prestige and the bonus
// multiplied by prestige_rules::BonusFactor of the first world's real level before the reset —
// the purchase counts and the discovery list emptied, and all of it saved; the second world is
// made inactive, both grids lock their cells again and the cameras snap; the game returns to the
// first world, the world buttons and the grids-full notices are reset, and the badges shown.
//
// One save. Clearing the cities saves nothing on its own; the emptied city and the reset record
// are written together by the one write of the world manager's city save, and the badge (which may
// write the record for its hint) is published only after that. So a kill at any moment of a
// prestige leaves the stored record wholly as it was or wholly reset, and the next start never
// brings the old city back.
//
// Everything else in the record stays: diamonds, boosters, gift-box times, the party end time,
// settings, the legacy first-world mirrors.

#include <array>
#include <functional>

class CameraSizeController;
class DataProvider;
class GameDataContext;
class World;
class WorldManager;

class PrestigeReset {
 public:
  // Everything must outlive the reset. `goFirstWorld` returns the game to the first world (the
  // navigation's switch); by default the displayed world is simply set.
  PrestigeReset(std::array<World*, 2> worlds, WorldManager& worldManager, DataProvider& dataProvider,
                GameDataContext& context, CameraSizeController* cameras);

  void SetGoFirstWorld(std::function<void()> go) { goFirstWorld = std::move(go); }

  void Run();

 private:
  void ClearCity(World& world);

  std::array<World*, 2> worlds;
  WorldManager& worldManager;
  DataProvider& dataProvider;
  GameDataContext& context;
  CameraSizeController* cameras;
  std::function<void()> goFirstWorld;
};
