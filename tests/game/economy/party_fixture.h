#pragma once
// The worlds of world_fixture.h with a longer first-world family (residential_0 … residential_2,
// the last; commercial_0 and commercial_1, the last), the first world opened to level 8 (cells
// (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (3,1)), merge controllers on both worlds and a party-house
// controller per world whose note launches are recorded.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/party_house_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world_fixture.h"

namespace party_testing {

inline game_content_testing::ContentEdit LongerFamilies() {
  return [](std::map<std::string, std::string>& docs) {
    auto entry = [](const char* type, const char* id, int level, bool last, int world) {
      return std::string(R"({"buildingType": ")") + type + R"(", "id": ")" + id + R"(", "level": )" +
             std::to_string(level) + R"(, "prefabPath": "Prefabs/house", "softCurrencyGen": 2, "softCurrencyGenPeriod": 5,
              "expGain": 3, "freezeTime": 600, "maxMergeMult": )" + (last ? "1" : "2") +
             R"(, "dimensions": {"x": 1, "y": 1}, "worldType": )" + std::to_string(world) + "}";
    };
    docs["Data/Squishys/squishy_data"] = R"({"buildingData": [)" + entry("Residential", "residential_0", 0, false, 0) +
                                         "," + entry("Residential", "residential_1", 1, false, 0) + "," +
                                         entry("Residential", "residential_2", 2, true, 0) + "," +
                                         entry("Commercial", "commercial_0", 0, false, 0) + "," +
                                         entry("Commercial", "commercial_1", 1, true, 0) + "," +
                                         entry("Residential", "sunset_residential_0", 0, false, 1) + "," +
                                         entry("Residential", "sunset_residential_1", 1, false, 1) + "," +
                                         entry("Residential", "sunset_residential_2", 2, true, 1) + "]}";
    docs["Data/SoftCurrencyGenFactory"] = R"({"softCurrencyGen": [2, 5, 9], "softCurrencyGenSecondWorld": [3, 6, 12]})";
  };
}

struct Note {
  platform::Vector3 from;
  platform::Vector3 to;
};

class PartyFixture : public world_testing::WorldFixture {
 protected:
  PartyFixture() : WorldFixture(LongerFamilies()) {
    SetExp(WorldType::First, 800);
    SetExp(WorldType::Second, 20);
  }
  ~PartyFixture() override {
    for (auto& world : worlds) world->PartyHouseController.Reset();
  }

  // The worlds with their merge controllers; the party controllers are made by StartParties, after
  // a test has placed its buildings (as the saved city is restored before the start-up's Initialize).
  void StartGame() {
    StartWorlds();
    for (auto& world : worlds) world->GameController.Set(std::make_shared<GameController>(*world, gameData));
  }
  void StartParties() {
    for (auto& world : worlds) {
      auto party = std::make_shared<PartyHouseController>(*world);
      party->SetNoteLauncher([this](platform::Vector3 from, platform::Vector3 to) { notes.push_back({from, to}); });
      world->PartyHouseController.Set(party);
      party->Initialize();
    }
  }
  PartyHouseController& Party(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->PartyHouseController.Get();
  }
  GameController& Game(WorldType type = WorldType::First) {
    return *worlds[static_cast<std::size_t>(type)]->GameController.Get();
  }
  // A building placed and listed, as a restored or opened one is.
  GameEntity& Put(std::string_view id, int x, int y, WorldType world = WorldType::First) {
    return PlaceBuilding(id, x, y, world);
  }
  static bool Fun(const GameEntity& e) { return e.partyHouse().HavingFun; }
  std::int64_t LocalNow() const { return engine->clock.LocalNowTicks(); }
  void SaveCity() { worldManager->PersistMapChanges(); }
  bool SavedFun(const GameEntity& e) {
    for (const auto& b : *Record().WorldData(e.world().WorldType).Buildings()) {
      if (b->EntityId() == e.view().entityId) return b->HavingFun();
    }
    ADD_FAILURE() << "no saved record for entity " << e.view().entityId;
    return false;
  }

  GameDataContext gameData;
  std::vector<Note> notes;
};

}  // namespace party_testing
