/*
 * Registers three named sections with the script driver, each a callback that builds a JSON
 * snapshot when the driver asks for a dump. The party and prestige sections reach saved player
 * data through the handle to the running game, while entity data is read from the static world
 * table of Main. With no game running the sections still answer, with null, empty or missing
 * entries instead of failing. Nothing here changes game state.
 */
#include "game/bootstrap/long_game_dump.h"

#include <nlohmann/json.hpp>

#include "game/bootstrap/driver_commands.h"
#include "game/bootstrap/main.h"
#include "game/data/data_provider.h"
#include "game/economy/party_house_controller.h"
#include "game/rules/prestige_rules.h"
#include "game/worlds/world.h"
#include "game/worlds/world_dump.h"
#include "platform/app/engine.h"
#include "platform/headless/script_driver.h"

namespace {
// Gives -1 for a null entity and for one without a view, so a dump can name a missing party house
// without a separate case.
int IdOf(const GameEntity* e) { return e != nullptr && e->hasView() ? e->view().entityId : -1; }

}  // namespace

void AddLongGameDumps(platform::ScriptDriver& driver, const CurrentMain& main) {
  // The lambdas run long after this call returns, so they capture a copy of the handle and not the
  // caller's reference.
  CurrentMain m = main;
  driver.AddDumpSection("parties", [m] {
    nlohmann::json out = {{"partyEndTime", nullptr}, {"worlds", nlohmann::json::array()}};
    if (DataProvider* provider = (m ? m->GetDataProvider() : nullptr)) out["partyEndTime"] = provider->GetPlayerData().PartyEndTime();
    for (const World* world : Main::Worlds()) {
      // The table holds null entries before the worlds are made and after their game is destroyed.
      if (world == nullptr) continue;
      const PartyHouseController* party = world->PartyHouseController.Get();
      nlohmann::json partying = nlohmann::json::array();
      // The partying list comes from the flags on the entities, not from the controller, so a dump
      // shows both sides and a script can compare them.
      for (GameEntity* e : world->GetAllBuildingEntities()) {
        if (e->hasPartyHouse() && e->partyHouse().HavingFun) partying.push_back(IdOf(e));
      }
      out["worlds"].push_back({{"world", world->Type == WorldType::First ? "First" : "Second"},
                               {"partyHouse", party != nullptr ? IdOf(party->PartyHouse()) : -1},
                               {"active", party != nullptr && party->IsActive()},
                               {"abort", party != nullptr && party->Abort},
                               {"partying", partying}});
    }
    return out;
  });
  driver.AddDumpSection("prestige", [m] {
    nlohmann::json out = nlohmann::json::object();
    DataProvider* provider = (m ? m->GetDataProvider() : nullptr);
    // Without a game the section is an empty object, so a reader must test for "offered" before
    // using it.
    if (provider == nullptr) return out;
    const PlayerData& record = provider->GetPlayerData();
    // One answer for the whole game, worked out from the real levels of both worlds together.
    out["offered"] = prestige_rules::IsAvailable(provider->GetRealPlayerLevel(WorldType::First),
                                                 provider->GetRealPlayerLevel(WorldType::Second));
    out["badgeHint"] = record.PrestigeTutorial();
    for (WorldType w : {WorldType::First, WorldType::Second}) {
      const PlayerNewWorldData& d = record.WorldData(w);
      out[w == WorldType::First ? "First" : "Second"] = {{"state", d.PrestigeState()},
                                                         {"bonus", d.PrestigeBonus()},
                                                         {"oldBonus", d.OldPrestigeBonus()},
                                                         {"realLevel", provider->GetRealPlayerLevel(w)}};
    }
    return out;
  });
  driver.AddDumpSection("frozen", [] {
    nlohmann::json out = nlohmann::json::array();
    // Read once, so the state of every house in both worlds is judged at the same moment.
    const std::int64_t now = platform::Engine::Current().clock.LocalNowTicks();
    for (const World* world : Main::Worlds()) {
      if (world == nullptr) continue;
      nlohmann::json houses = nlohmann::json::array();
      for (GameEntity* e : world->GetAllBuildingEntities()) {
        // Buildings without the component are left out, so an empty list means that the world has
        // no freezable house.
        if (!e->hasFrozenHouse()) continue;
        const FrozenHouseComponent& f = e->frozenHouse();
        houses.push_back({{"id", IdOf(e)}, {"state", WorldDump::FrozenText(f.State(now))}, {"coolDownTime", f.CoolDownTime},
                          {"beginTime", f.BeginTime}, {"endTime", f.EndTime}});
      }
      out.push_back({{"world", world->Type == WorldType::First ? "First" : "Second"}, {"houses", houses}});
    }
    return out;
  });
}
