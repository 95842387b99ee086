#pragma once
// PartyHouseController: the party of one world. The building of the highest level (above 0; the
// first in entity order on a tie) is the party house. While a party runs, the party house and every
// building whose anchor cell lies within one cell of it on both axes (diagonals included; crates and
// mystery boxes never) are partying: HavingFun is set on the entity and on its saved record, they
// dance, they earn double gold live (the production rules read HavingFun), and the cells around the
// party house show stars. In the second world the party house launches a note at a random partying
// neighbour every 1.5 s at most.
//
// A party starts when the party house is the last level of its family or when the player merges the
// party house; it then lasts until PlayerData::PartyEndTime (device-local ticks, shared by both
// worlds), set three years ahead when a party starts and the end time lies in the past. A party
// house at the last level of its family keeps the party running whatever the end time says.
//
// Within one run the end is compared with the device moment the run started plus the real time
// since, so a device clock set forward or back while the game runs or is paused neither ends nor
// lengthens a party; a cold start can only take the device clock as it finds it (the time away is
// then what the device says, as for offline gold). Notes wait 1.5 s of universal time, and a clock
// moved back counts as the wait being over rather than silencing them until it catches up.
//
// Driven by the world's merge, move and crate-open events; the per-frame check (CheckForUpdate)
// runs only for the second world, through IPartyRefresher from its production system. Abort stops
// the per-frame check for good (the prestige reset sets it).
//
// Entities are held by generation-checked handles: a party house destroyed by a merge reads as gone.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/economy/i_party_refresher.h"
#include "game/economy/world_event_subscription.h"
#include "game/entities/game_entity.h"
#include "platform/core/vector.h"

class DataProvider;
class World;

class PartyHouseController final : public IPartyRefresher {
 public:
  static constexpr int AuraRange = 1;
  // Three calendar years, leap day included.
  static constexpr std::int64_t PartyLengthTicks = 1096LL * 24 * 3600 * 10'000'000;
  static constexpr double NoteIntervalSeconds = 1.5;
  static constexpr const char* FloatingNotesFX = "floatingPartyNotesFX";
  static constexpr const char* PartyMergeFX = "partyMergeFX";

  // Launches a note from the party house's position to a partying neighbour's (the scene's
  // effects; tests record). The default flies the pooled note effects.
  using NoteLauncher = std::function<void(platform::Vector3 from, platform::Vector3 to)>;

  // The world (and its manager and data provider) must outlive the controller.
  explicit PartyHouseController(World& world);
  ~PartyHouseController() override;
  PartyHouseController(const PartyHouseController&) = delete;
  PartyHouseController& operator=(const PartyHouseController&) = delete;

  void SetNoteLauncher(NoteLauncher launcher) { noteLauncher = std::move(launcher); }

  // Subscribes to the world's events, finds the party house and the party state from the saved end
  // time, and sets who parties.
  void Initialize();

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool value);
  // The per-frame check: the party runs while now <= PartyEndTime (unless the party house is at the
  // last level of its family), and notes fly in a running party.
  void CheckForUpdate(bool fromInit = false);
  void RefreshParties() override { CheckForUpdate(false); }
  // Seconds of device time until the per-frame check launches a running party's next note (it
  // launches once more than NoteIntervalSeconds have passed since the last); 0 when the next check
  // starts or ends the party (its notes count from that check); nothing while no party runs or is
  // due to start. Lets a caller that joins frames end one where the note (and its random pick)
  // comes.
  std::optional<double> SecondsToNextNote() const;
  // Whether a party runs after the next per-frame check.
  bool ActiveAfterCheck() const;

  GameEntity* FindPartyHouse();
  GameEntity* PartyHouse() const { return _partyHouse.Get(); }
  std::vector<GameEntity*> GetInRangeBuildings(const std::vector<GameEntity*>& entities) const;
  void InitPartyHouses();
  void UpdatePartyHouses();
  void ClearPartyHouses();
  void UpdatePartyHouseTimer();
  void SetPartyParticle();
  GameEntity* DetectTheTarget() const;
  void LaunchTheFireWork(platform::Vector3 destination);
  void Refresh();

  void OnMergeHandler(GameEntity& dragged, GameEntity& collided);
  void OnMoveHandler();
  void OnCrateOpenHandler();

  bool Abort = false;

 private:
  bool IsLastLevel(const GameEntity& building) const;
  std::vector<GameEntity*> Buildings() const;
  void SaveHavingFun(const std::vector<GameEntity*>& inRange);
  void ShowStars(bool anyParty);
  std::int64_t LocalNow() const;
  // The device-local moment of this run's party: see the header comment.
  std::int64_t PartyNow() const;
  std::int64_t UtcNow() const;

  World& _world;
  DataProvider& _dataProvider;
  GameEntityHandle _partyHouse;
  GameEntityHandle _oldPartyHouse;
  bool _isReady = false;
  bool _isActive = false;
  std::int64_t _launchFireWorkTime = 0;
  std::int64_t runStartLocal = 0;
  double runStartMonotonic = 0.0;
  NoteLauncher noteLauncher;
  WorldEventSubscription events;
};
