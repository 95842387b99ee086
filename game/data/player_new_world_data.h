#pragma once
// PlayerNewWorldData: one world's progress in the player record (NewWorldData[WorldType]).
//
// Every setter raises ChangedEvent with the member's name when the value actually changes
// (doubles beyond Tolerance), except SetOldPrestigeBonus and SetBuildings, which raise none. A
// non-finite double is refused with a log line and the old value kept. Buildings is added to
// through PlayerData::AddPlayerBuilding, which also listens to the new entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/common/multicast_event.h"
#include "game/data/player_building.h"
#include "game/data/shared_types_json.h"

class PlayerNewWorldData {
 public:
  // Argument: the JSON name of the member that changed.
  MulticastEvent<std::string_view> ChangedEvent;

  // Null only in a record that has not been made whole (PlayerData::MakeWhole).
  const std::shared_ptr<PlayerBuildingList>& Buildings() const { return buildings; }
  double Currency() const { return currency; }
  std::int32_t Exp() const { return exp; }
  bool HasRated() const { return hasRated; }
  bool HasTownSwitchBonus() const { return hasTownSwitchBonus; }
  std::int64_t MysteryBoxTime() const { return mysteryBoxTime; }  // universal ticks
  double OldPrestigeBonus() const { return oldPrestigeBonus; }
  double PrestigeBonus() const { return prestigeBonus; }
  std::int32_t PrestigeState() const { return prestigeState; }
  const std::string& ProgressionPath() const { return progressionPath; }
  std::int32_t RewardedState() const { return rewardedState; }
  std::int64_t RewardedVideoTime() const { return rewardedVideoTime; }  // universal ticks

  void SetBuildings(std::shared_ptr<PlayerBuildingList> list) { buildings = std::move(list); }
  void SetCurrency(double value);
  void SetExp(std::int32_t value) { Assign(exp, value, "Exp"); }
  void SetHasRated(bool value) { Assign(hasRated, value, "HasRated"); }
  void SetHasTownSwitchBonus(bool value) { Assign(hasTownSwitchBonus, value, "HasTownSwitchBonus"); }
  void SetMysteryBoxTime(std::int64_t ticks) { Assign(mysteryBoxTime, ticks, "MysteryBoxTime"); }
  void SetOldPrestigeBonus(double value);
  // A real change first keeps the current bonus as OldPrestigeBonus.
  void SetPrestigeBonus(double value);
  void SetPrestigeState(std::int32_t value) { Assign(prestigeState, value, "PrestigeState"); }
  void SetProgressionPath(std::string value) { Assign(progressionPath, std::move(value), "ProgressionPath"); }
  void SetRewardedState(std::int32_t value) { Assign(rewardedState, value, "RewardedState"); }
  void SetRewardedVideoTime(std::int64_t ticks) { Assign(rewardedVideoTime, ticks, "RewardedVideoTime"); }

 private:
  friend struct JsonFields<PlayerNewWorldData>;

  template <class V>
  void Assign(V& field, V value, std::string_view member) {
    if (field == value) return;
    field = std::move(value);
    ChangedEvent.Invoke(member);
  }

  std::shared_ptr<PlayerBuildingList> buildings;
  double currency = 0.0;
  std::int32_t exp = 0;
  bool hasRated = false;
  bool hasTownSwitchBonus = false;
  std::int64_t mysteryBoxTime = 0;
  double oldPrestigeBonus = 1.0;
  double prestigeBonus = 1.0;
  std::int32_t prestigeState = 0;
  std::string progressionPath;
  std::int32_t rewardedState = 0;
  std::int64_t rewardedVideoTime = 0;
};

template <>
struct JsonFields<PlayerNewWorldData> {
  static constexpr auto fields = std::make_tuple(
      JsonField("Buildings", &PlayerNewWorldData::buildings), JsonField("Currency", &PlayerNewWorldData::currency),
      JsonField("Exp", &PlayerNewWorldData::exp), JsonField("HasRated", &PlayerNewWorldData::hasRated),
      JsonField("HasTownSwitchBonus", &PlayerNewWorldData::hasTownSwitchBonus),
      JsonField("MysteryBoxTime", &PlayerNewWorldData::mysteryBoxTime),
      JsonField("OldPrestigeBonus", &PlayerNewWorldData::oldPrestigeBonus),
      JsonField("PrestigeBonus", &PlayerNewWorldData::prestigeBonus),
      JsonField("PrestigeState", &PlayerNewWorldData::prestigeState),
      JsonField("ProgressionPath", &PlayerNewWorldData::progressionPath),
      JsonField("RewardedState", &PlayerNewWorldData::rewardedState),
      JsonField("RewardedVideoTime", &PlayerNewWorldData::rewardedVideoTime));
};
