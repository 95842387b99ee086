/*
 * Carries out changes to the player's record and repairs a decoded one. Gold and experience go to
 * the record of the given world; for the first world they also go to older top-level fields, kept
 * as a mirror. Edits made directly to a world or building record reach the dirty flag through
 * change listeners, which are added as records are filed and removed when the city is cleared. A
 * decoded record needs MakeWhole first: it fills in the worlds that the lookups otherwise throw
 * for, then attaches the listeners.
 */
#include "game/data/player_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "game/data/data_paths.h"
#include "game/data/record_numbers.h"
#include "platform/core/log.h"

namespace {

// True means the value was refused and logged, so the caller must return before storing or adding
// it.
bool RefuseNonFinite(double value, std::string_view what) {
  if (std::isfinite(value)) return false;
  platform::LogError(fmt::format("Player record: refused a non-finite {} ({})", what, value));
  return true;
}

double SaturatedOrLogged(double a, double b, std::string_view what) {
  const auto sum = SaturatingSum(a, b);
  if (sum.saturated)
    platform::LogWarning(fmt::format("Player record: {} reached the largest amount it can hold", what));
  return sum.value;
}

// The increment is 64-bit so that a large one is not cut down before the sum: 2,000,000,000 plus
// 500,000,000 stops at 2,147,483,647.
std::int32_t SaturatedOrLogged(std::int32_t a, std::int64_t b, std::string_view what) {
  const auto sum = SaturatingAdd(a, b);
  if (sum.saturated) platform::LogWarning(fmt::format("Player record: {} stopped at {}", what, sum.value));
  return sum.value;
}

int WorldNumber(std::size_t index) { return static_cast<int>(index); }

}  // namespace

// The token holds this object's address, which stays right because the record can be neither
// copied nor moved. In the usual library implementations make_shared uses one allocation, so a
// listener's weak reference also keeps the tag address from being reused by another record.
PlayerData::PlayerData() : self(std::make_shared<PlayerData*>(this)) {}

// The token is the last member and so is destroyed first; listeners already find it expired while
// the worlds and lists are being released.
PlayerData::~PlayerData() = default;

// ---- Worlds -------------------------------------------------------------------------------------

std::size_t PlayerData::WorldIndex(::WorldType type) { return static_cast<std::size_t>(static_cast<int>(type)); }

PlayerNewWorldData& PlayerData::WorldData(::WorldType type) {
  // Goes through the const lookup so that both versions share one bounds and null check. Casting
  // const away is allowed because the list holds pointers to non-const records.
  return const_cast<PlayerNewWorldData&>(static_cast<const PlayerData&>(*this).WorldData(type));
}

const PlayerNewWorldData& PlayerData::WorldData(::WorldType type) const {
  const std::size_t index = WorldIndex(type);
  // A negative world turns into a huge unsigned index, so this one comparison rejects it as well.
  if (index >= newWorldData.size() || !newWorldData[index]) {
    throw std::out_of_range(fmt::format("The player record has no world record for world {}", static_cast<int>(type)));
  }
  return *newWorldData[index];
}

void PlayerData::AddWorldData(std::shared_ptr<PlayerNewWorldData> world) {
  if (!world) return;
  Listen(*world);
  if (world->Buildings()) {
    for (const auto& building : *world->Buildings()) {
      if (building) Listen(*building);
    }
  }
  // The new record's index is the list size before this push, so worlds must be added in WorldType
  // order. The move comes last because it empties the pointer used above.
  newWorldData.push_back(std::move(world));
  MarkDirty();
}

// ---- Gold and experience ------------------------------------------------------------------------

double PlayerData::GetPlayerCurrency(::WorldType type) const { return WorldData(type).Currency(); }

void PlayerData::SetPlayerCurrency(double value, ::WorldType type) {
  if (RefuseNonFinite(value, "gold balance")) return;
  // Looked up before anything is written: if the world is absent, the exception leaves the mirror
  // unchanged too.
  PlayerNewWorldData& world = WorldData(type);
  if (type == ::WorldType::First && DiffersBeyondTolerance(playerSoftCurrency, value)) {
    playerSoftCurrency = value;
    MarkDirty();
  }
  world.SetCurrency(value);
}

void PlayerData::IncreasePlayerCurrency(double value, ::WorldType type) {
  if (RefuseNonFinite(value, "gold change")) return;
  PlayerNewWorldData& world = WorldData(type);
  // The sum is clamped before it is stored, so the world never receives an infinite balance from
  // two finite amounts.
  world.SetCurrency(SaturatedOrLogged(world.Currency(), value, "gold"));
  if (type == ::WorldType::First) {
    // The mirror grows from its own old value and is not copied from the world. With a mirror of
    // 90 and a world at 100, adding 5 gives 95 and 105, so an earlier difference survives.
    const double mirror = SaturatedOrLogged(playerSoftCurrency, value, "gold");
    if (DiffersBeyondTolerance(playerSoftCurrency, mirror)) {
      playerSoftCurrency = mirror;
      MarkDirty();
    }
  }
  // Raised after both balances are written, so a handler that reads either one sees the new
  // amount. It is raised even when the change was zero, but not when the value was refused.
  CurrencyChangedEvent.Invoke(type, world.Currency());
}

std::int32_t PlayerData::GetExperience(::WorldType type) const { return WorldData(type).Exp(); }

void PlayerData::SetExperience(std::int32_t value, ::WorldType type) {
  PlayerNewWorldData& world = WorldData(type);
  if (type == ::WorldType::First) Assign(experience, value);
  world.SetExp(value);
}

void PlayerData::IncreaseExperience(std::int64_t value, ::WorldType type, bool /*isForced*/) {
  PlayerNewWorldData& world = WorldData(type);
  // World and mirror saturate separately, each from its own total, so one call can log the limit
  // twice.
  if (type == ::WorldType::First) Assign(experience, SaturatedOrLogged(experience, value, "experience"));
  world.SetExp(SaturatedOrLogged(world.Exp(), value, "experience"));
}

// ---- The city -----------------------------------------------------------------------------------

void PlayerData::AddPlayerBuilding(std::shared_ptr<PlayerBuilding> building) {
  if (!building) return;
  PlayerNewWorldData& world = WorldData(building->WorldType());
  // A world without a list gets its own new one here, which is then distinct from playerBuildings,
  // so a first-world building is filed in both.
  if (!world.Buildings()) world.SetBuildings(std::make_shared<PlayerBuildingList>());
  if (building->WorldType() == ::WorldType::First) {
    if (!playerBuildings) playerBuildings = std::make_shared<PlayerBuildingList>();
    // An upgraded old record keeps one list for both; appending to each would store every
    // first-world building twice and restore it twice.
    if (playerBuildings != world.Buildings()) playerBuildings->push_back(building);
  }
  // This append serves every world and also covers the case where the first world shares the
  // legacy list.
  world.Buildings()->push_back(building);
  Listen(*building);
  MarkDirty();
}

void PlayerData::ClearBuildings() {
  // Lists are emptied in place, not replaced, so a first world that shares this list goes on
  // sharing it. The loop below then simply finds it empty.
  if (playerBuildings) StopListening(*playerBuildings);
  for (const auto& world : newWorldData) {
    if (world && world->Buildings()) StopListening(*world->Buildings());
  }
  MarkDirty();
}

void PlayerData::StopListening(PlayerBuildingList& list) {
  for (const auto& building : list) {
    // Detach before the pointers are dropped: a building still held elsewhere would otherwise go
    // on marking this record dirty.
    if (building) building->ChangedEvent.RemoveOwner(self.get());
  }
  list.clear();
}

bool PlayerData::HasMaxLevelBuilding(::WorldType worldType) const {
  if (worldType != ::WorldType::Second) return false;
  const std::size_t index = WorldIndex(worldType);
  // Unlike WorldData, a missing world or list is an ordinary "no" here and does not throw.
  if (index >= newWorldData.size() || !newWorldData[index] || !newWorldData[index]->Buildings()) return false;
  const auto& list = *newWorldData[index]->Buildings();
  return std::any_of(list.begin(), list.end(), [](const std::shared_ptr<PlayerBuilding>& b) {
    return b && !b->BuildingId().empty() && b->IsMaxLevel();
  });
}

std::int64_t PlayerData::GetExtraDoubleGoldTime(::WorldType worldType) const {
  // The array has three fixed slots and does not depend on which world records exist; at() throws
  // for an index of 3 or more.
  return extraDoubleGoldTimes.at(WorldIndex(worldType));
}

void PlayerData::SetExtraDoubleGoldTime(::WorldType worldType, std::int64_t ticks) {
  extraDoubleGoldTimes.at(WorldIndex(worldType)) = ticks;
  MarkDirty();
}

// ---- Discovery and purchases --------------------------------------------------------------------

bool PlayerData::IsBuildingIdUnlocked(std::string_view buildingId) const {
  return std::find(unlockedBuildingIds.begin(), unlockedBuildingIds.end(), buildingId) != unlockedBuildingIds.end();
}

bool PlayerData::AddUnlockedBuildingId(std::string_view buildingId) {
  if (IsBuildingIdUnlocked(buildingId)) return false;
  unlockedBuildingIds.emplace_back(buildingId);
  MarkDirty();
  return true;
}

void PlayerData::ClearUnlockedBuildingIds() {
  unlockedBuildingIds.clear();
  MarkDirty();
}

std::int32_t PlayerData::GetBuildingPurchaseCount(std::string_view buildingId) const {
  // Uses find, not the index operator, so asking about an id never adds a zero entry to the saved
  // map.
  auto it = buildingPurchaseCount.find(std::string(buildingId));
  return it == buildingPurchaseCount.end() ? 0 : it->second;
}

void PlayerData::AddBuildingPurchaseCount(std::string_view buildingId, std::int64_t amount) {
  // The index operator creates an unknown id with count 0, so a first purchase of 2 gives 0 + 2 =
  // 2.
  std::int32_t& count = buildingPurchaseCount[std::string(buildingId)];
  count = SaturatedOrLogged(count, amount, fmt::format("purchase count of \"{}\"", buildingId));
  MarkDirty();
}

void PlayerData::ClearBuildingPurchaseCounts() {
  buildingPurchaseCount.clear();
  MarkDirty();
}

// ---- Plain members with rules -------------------------------------------------------------------

void PlayerData::SetPlayerHardCurrency(double value) {
  // The finite check must come first, so that NaN never reaches the comparison. Changes within the
  // tolerance are dropped without marking the record dirty.
  if (RefuseNonFinite(value, "diamond balance") || !DiffersBeyondTolerance(playerHardCurrency, value)) return;
  playerHardCurrency = value;
  MarkDirty();
}

void PlayerData::SetPrestigeTutorial(std::int32_t value) {
  // Only the upper end is limited: 5 is stored as 3, while a negative value is stored as given.
  Assign(prestigeTutorial, std::min(value, PrestigeTutorialMax));
}

void PlayerData::SetPurchasedDropIncrease4XBooster(bool value) {
  Assign(purchasedDropIncrease4XBooster, value);
  // One-way link: switching the stronger booster off leaves the plain one as it was.
  if (value) Assign(purchasedDropIncreaseBooster, true);
}

void PlayerData::SetPurchasedMoreMysteryBooster75(bool value) {
  Assign(purchasedMoreMysteryBooster75, value);
  if (value) Assign(purchasedMoreMysteryBooster, true);
}

void PlayerData::SetTotalThirdWorldCurrency(double value) {
  // The difference is measured against the stored value, so small steps add up. From 5, a set to
  // 5.00000005 is ignored, but a later set to 5.0000002 is stored.
  if (RefuseNonFinite(value, "third-world gold") || !(std::fabs(totalThirdWorldCurrency - value) > 1e-7)) return;
  totalThirdWorldCurrency = value;
  MarkDirty();
}

// ---- Listening ----------------------------------------------------------------------------------

void PlayerData::Listen(PlayerNewWorldData& world) {
  // Without this check a building that sits in two lists, or a second ListenToRecords, would add a
  // further listener.
  if (world.ChangedEvent.HasOwner(self.get())) return;
  world.ChangedEvent.Add(
      [token = std::weak_ptr<PlayerData*>(self)](std::string_view) {
        // The lock fails once this record is gone, and the notification then does nothing.
        if (auto owner = token.lock()) (*owner)->MarkDirty();
      },
      self.get());
}

void PlayerData::Listen(PlayerBuilding& building) {
  if (building.ChangedEvent.HasOwner(self.get())) return;
  building.ChangedEvent.Add(
      [token = std::weak_ptr<PlayerData*>(self)](std::string_view) {
        if (auto owner = token.lock()) (*owner)->MarkDirty();
      },
      self.get());
}

void PlayerData::ListenToRecords() {
  auto listenToList = [this](const std::shared_ptr<PlayerBuildingList>& list) {
    if (!list) return;
    for (const auto& building : *list) {
      if (building) Listen(*building);
    }
  };
  // The first world may share this list; its buildings are then visited twice but listened to
  // once.
  listenToList(playerBuildings);
  for (const auto& world : newWorldData) {
    if (!world) continue;
    Listen(*world);
    listenToList(world->Buildings());
  }
}

// ---- Repair of decoded records ------------------------------------------------------------------

std::shared_ptr<PlayerNewWorldData> PlayerData::CreateMissingWorld(std::size_t index) {
  auto world = std::make_shared<PlayerNewWorldData>();
  if (index == 0) {
    // As an old record's upgrade does: the first world takes over the legacy values and keeps
    // the legacy building list itself, not a copy.
    world->SetCurrency(playerSoftCurrency);
    world->SetExp(experience);
    world->SetProgressionPath(std::string(DataPaths::PLAYER_PROGRESSION_DATA));
    // MakeWhole creates a missing legacy list before it calls this, so the pointer shared here is
    // not null.
    world->SetBuildings(playerBuildings);
    world->SetMysteryBoxTime(mysteryBoxTime);
    world->SetRewardedState(rewardedState);
    world->SetRewardedVideoTime(rewardedVideoTime);
  } else {
    world->SetProgressionPath(std::string(DataPaths::ProgressionPathOf(static_cast<::WorldType>(index))));
    world->SetBuildings(std::make_shared<PlayerBuildingList>());
  }
  return world;
}

bool PlayerData::MakeWhole() {
  bool repaired = false;
  auto repair = [&repaired](const std::string& what) {
    platform::LogWarning("Player record: " + what);
    repaired = true;
  };
  auto dropNullEntries = [&](PlayerBuildingList& list, const std::string& name) {
    // Null entries must go first, because the length check below dereferences every entry that is
    // left.
    const auto removed = std::erase_if(list, [](const std::shared_ptr<PlayerBuilding>& b) { return !b; });
    if (removed > 0) repair(fmt::format("dropped {} empty entries of {}", removed, name));
    // An id no catalogue could hold would otherwise be carried along and rewritten at every save.
    const auto absurd = std::erase_if(list, [](const std::shared_ptr<PlayerBuilding>& b) {
      return b->BuildingId().size() > MaxIdLength || b->CrateId().size() > MaxIdLength;
    });
    if (absurd > 0) repair(fmt::format("dropped {} entries of {} with an id longer than {} bytes", absurd, name, MaxIdLength));
  };
  // Balances and counts never start below zero.
  auto notNegative = [&](auto value, const std::string& name, auto&& set) {
    if (!(value < 0)) return;
    repair(fmt::format("{} {} is negative; set to 0", name, value));
    set();
  };
  // The legacy values are corrected before any world is built from them: a balance of -50 becomes
  // 0 here, and a rebuilt first world then starts at 0.
  notNegative(playerSoftCurrency, "PlayerSoftCurrency", [&] { playerSoftCurrency = 0.0; });
  notNegative(playerHardCurrency, "PlayerHardCurrency", [&] { playerHardCurrency = 0.0; });
  notNegative(experience, "Experience", [&] { experience = 0; });
  notNegative(totalThirdWorldCurrency, "TotalThirdWorldCurrency", [&] { totalThirdWorldCurrency = 0.0; });

  if (!playerBuildings) {
    playerBuildings = std::make_shared<PlayerBuildingList>();
    repair("playerBuildings was missing; it starts empty");
  }
  dropNullEntries(*playerBuildings, "playerBuildings");

  constexpr std::size_t worldCount = static_cast<std::size_t>(::WorldType::NumOfWorlds);
  for (std::size_t i = 0; i < worldCount; ++i) {
    // An existing world is kept. A null one is replaced in its slot, and a short list grows by one
    // per step, so the push always lands at index i.
    if (i < newWorldData.size() && newWorldData[i]) continue;
    if (i >= newWorldData.size()) {
      newWorldData.push_back(CreateMissingWorld(i));
    } else {
      newWorldData[i] = CreateMissingWorld(i);
    }
    repair(fmt::format("NewWorldData[{}] was missing; it was added with the starting values", WorldNumber(i)));
  }

  for (std::size_t i = 0; i < newWorldData.size(); ++i) {
    if (!newWorldData[i]) continue;  // a world beyond the known ones: kept as read
    PlayerNewWorldData& world = *newWorldData[i];
    const std::string name = fmt::format("NewWorldData[{}]", WorldNumber(i));
    if (!world.Buildings()) {
      world.SetBuildings(std::make_shared<PlayerBuildingList>());
      repair(name + ".Buildings was missing; it starts empty");
    }
    // If the first world shares playerBuildings, that list was already cleaned above, so nothing
    // is reported twice.
    dropNullEntries(*world.Buildings(), name + ".Buildings");
    // Only known worlds have a table of their own to fall back on; an extra world keeps its path
    // but still gets the other checks.
    if (i < worldCount && !DataPaths::IsProgressionPath(world.ProgressionPath())) {
      const std::string own(DataPaths::ProgressionPathOf(static_cast<::WorldType>(i)));
      repair(fmt::format("{}.ProgressionPath \"{}\" is not a progression table; using \"{}\"", name,
                         world.ProgressionPath(), own));
      world.SetProgressionPath(own);
    }
    notNegative(world.Currency(), name + ".Currency", [&] { world.SetCurrency(0.0); });
    notNegative(world.Exp(), name + ".Exp", [&] { world.SetExp(0); });
    // Runs after missing worlds are built, so a state copied from the legacy field is checked as
    // well.
    if (world.RewardedState() < 0 || world.RewardedState() >= RewardedStateCount) {
      repair(fmt::format("{}.RewardedState {} is out of range; reset to 0", name, world.RewardedState()));
      world.SetRewardedState(0);
    }
  }

  auto repairEntityIds = [&](PlayerBuildingList& list, const std::string& name) {
    for (const auto& building : list) {
      const std::int32_t id = building->EntityId();
      // -1 is let through as "none yet". With 1000 ids, 999 stays and 1000 becomes -1.
      if (id < -1 || id >= EntityIdCount) {
        repair(fmt::format("{} holds the entity id {}, outside 0..{}; a new id will be assigned", name, id,
                           EntityIdCount - 1));
        building->SetEntityId(-1);
      }
    }
  };
  // Runs after the passes above because it dereferences lists and entries unchecked: by now each
  // world has a list and the nulls are gone. In a shared list the second visit finds the ids
  // already corrected.
  repairEntityIds(*playerBuildings, "playerBuildings");
  for (std::size_t i = 0; i < newWorldData.size(); ++i) {
    if (newWorldData[i])
      repairEntityIds(*newWorldData[i]->Buildings(), fmt::format("NewWorldData[{}].Buildings", WorldNumber(i)));
  }

  const auto longIds = std::erase_if(unlockedBuildingIds, [](const std::string& id) { return id.size() > MaxIdLength; });
  if (longIds > 0) repair(fmt::format("dropped {} ids of unlockedBuildingIds longer than {} bytes", longIds, MaxIdLength));
  for (auto it = buildingPurchaseCount.begin(); it != buildingPurchaseCount.end();) {
    if (it->first.size() > MaxIdLength) {
      repair(fmt::format("dropped a buildingPurchaseCount entry with an id longer than {} bytes", MaxIdLength));
      // Erasing invalidates the iterator, so the loop continues from the one returned and skips
      // the increment below.
      it = buildingPurchaseCount.erase(it);
      continue;
    }
    notNegative(it->second, "buildingPurchaseCount[\"" + it->first + "\"]", [&] { it->second = 0; });
    ++it;
  }

  // Filled as the ids are scanned: insert reports false for an id already present, so "a, b, a"
  // becomes "a, b". It is captured by reference because the algorithm may copy the predicate.
  std::set<std::string> seen;
  const auto duplicates =
      std::erase_if(unlockedBuildingIds, [&seen](const std::string& id) { return !seen.insert(id).second; });
  if (duplicates > 0) repair(fmt::format("dropped {} repeated ids of unlockedBuildingIds", duplicates));

  // Comes after the repairs so that rebuilt worlds and new lists are covered and dropped entries
  // are not.
  ListenToRecords();
  // The repairs above may have run before any listener was attached, so the record is marked dirty
  // explicitly.
  if (repaired) MarkDirty();
  return repaired;
}
