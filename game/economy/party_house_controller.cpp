/*
 * Picks the party house, decides whether its party runs and marks who takes part on entities,
 * saved records, views and grid cells. World events lead to Refresh, which remembers the old
 * house, picks the new one and then rewrites the marks around it. CheckForUpdate is a separate
 * path that starts or ends the party by time and launches notes without picking a house. Both
 * switch the party through SetIsActive, which acts only on a change. Initialize must come first,
 * since it subscribes to the events and makes the first pick.
 */
#include "game/economy/party_house_controller.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/building_data.h"
#include "game/data/data_provider.h"
#include "game/effects/effect_flight.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/time/date_time.h"

namespace {
bool IsPlainBuilding(const GameEntity& e) { return e.hasBuilding() && !e.hasCrate() && !e.hasMysteryBox(); }

float OrthographicSize(World& world) {
  const platform::Camera* camera = world.GetCameraSizeController().MainCamera();
  return camera != nullptr ? camera->orthographicSize : 5.0f;
}

// The default launch: notes rise over the party house and one flies to the neighbour.
void FlyNotes(World& world, platform::Vector3 from, platform::Vector3 to) {
  // The effects are scaled with the camera's view: a size of 5, also the fallback without a
  // camera, gives a scale of 0.5. An effect the pools cannot supply is skipped.
  const float ortho = OrthographicSize(world);
  const platform::Vector3 at{from.x, from.y, from.z};
  for (const char* id : {PartyHouseController::FloatingNotesFX, PartyHouseController::PartyMergeFX}) {
    platform::ObjectRef fx = EffectFlight::FromPools(id);
    if (platform::SceneObject* object = fx.Get()) {
      object->SetPosition(at);
      object->SetLocalScale({ortho / 10.0f, ortho / 10.0f, ortho / 10.0f});
    }
  }
  EffectFlight::FlyNote(from, to, ortho / 8.0f);
}
}  // namespace

PartyHouseController::PartyHouseController(World& world)
    : _world(world), _dataProvider(world.WorldManager.GetDataProvider()), events(world) {
  // The launcher captures this object's address, which stays good because the controller cannot be
  // copied.
  noteLauncher = [this](platform::Vector3 from, platform::Vector3 to) { FlyNotes(_world, from, to); };
  const platform::Clock& clock = platform::Engine::Current().clock;
  runStartLocal = clock.LocalNowTicks();
  runStartMonotonic = clock.MonotonicSeconds();
}

PartyHouseController::~PartyHouseController() = default;

std::int64_t PartyHouseController::LocalNow() const { return platform::Engine::Current().clock.LocalNowTicks(); }
std::int64_t PartyHouseController::PartyNow() const {
  const double real = std::max(0.0, platform::Engine::Current().clock.MonotonicSeconds() - runStartMonotonic);
  return runStartLocal + platform::TicksFromSeconds(real);
}
std::int64_t PartyHouseController::UtcNow() const { return platform::Engine::Current().clock.UtcNowTicks(); }

std::vector<GameEntity*> PartyHouseController::Buildings() const {
  return _world.WorldManager.GetAllBuildingEntities(_world.Type);
}

void PartyHouseController::Initialize() {
  events.Subscribe([this](GameEntity& d, GameEntity& c) { OnMergeHandler(d, c); },
                   [this](GameEntity&, DovraIntVector2) { OnMoveHandler(); },
                   [this](GameEntity&) { OnCrateOpenHandler(); });
  // FindPartyHouse may start the party while _partyHouse is still empty, so SetIsActive finds no
  // view to mark then; FindPartyHouse marks the new house itself.
  _partyHouse = GameEntityHandle(FindPartyHouse());
  CheckForUpdate(true);
  // A party that ended between runs leaves its marks in the save. SetIsActive(false) does nothing
  // when no party was active, so they are cleared here.
  if (!_isActive && _partyHouse) ClearPartyHouses();
  InitPartyHouses();
}

bool PartyHouseController::IsLastLevel(const GameEntity& building) const {
  // The catalogue decides: a saved record's mark is derived from it, and a building placed before
  // the city was first saved has no record yet.
  const BuildingVO* vo = _dataProvider.GetBuildingById(building.building().id);
  return vo != nullptr && IsLastLevelOfFamily(*vo);
}

GameEntity* PartyHouseController::FindPartyHouse() {
  GameEntity* best = nullptr;
  int bestLevel = 0;
  for (GameEntity* e : Buildings()) {
    if (!IsPlainBuilding(*e) || e->building().level <= bestLevel) continue;
    best = e;
    bestLevel = e->building().level;
  }
  if (best == nullptr) return nullptr;
  _isReady = true;
  // Comes before the old house is cleaned up: SetIsActive marks the view of the house still held
  // in _partyHouse, and if another house wins, the lines below take that mark off again.
  if (IsLastLevel(*best)) SetIsActive(true);
  GameEntity* old = _oldPartyHouse.Get();
  // The same house keeps its view and its HavingFun mark untouched.
  if (best == old) return best;
  if (old != nullptr) {
    if (old->hasView()) old->view().RemovePartyHouse();
    if (old->hasPartyHouse()) old->partyHouse().HavingFun = false;
  }
  if (_isActive && best->hasView()) best->view().SetPartyHouse(true);
  return best;
}

void PartyHouseController::SetIsActive(bool value) {
  if (_isActive == value) return;
  _isActive = value;
  if (value) {
    UpdatePartyHouseTimer();
  } else {
    ClearPartyHouses();
  }
  // Runs after ClearPartyHouses or the timer update, and only for the house already stored; a
  // house just being picked is marked by FindPartyHouse.
  if (GameEntity* house = _partyHouse.Get(); house != nullptr && house->hasView()) house->view().SetPartyHouse(value);
}

void PartyHouseController::CheckForUpdate(bool /*fromInit*/) {
  if (Abort) return;
  const bool before = _isActive;
  SetIsActive(ActiveAfterCheck());
  const std::int64_t now = UtcNow();
  if (_isActive != before) {
    // The wait for the first note counts from the frame in which the party started.
    _launchFireWorkTime = now;
    return;
  }
  const std::int64_t sinceLaunch = now - _launchFireWorkTime;
  if (!_isActive || (sinceLaunch >= 0 && sinceLaunch <= platform::TicksFromSeconds(NoteIntervalSeconds))) {
    return;
  }
  // Moved on even when no target is found, so a party house without partying neighbours looks
  // again only after another interval.
  _launchFireWorkTime = now;
  if (GameEntity* target = DetectTheTarget(); target != nullptr && target->hasView() && target->view().view) {
    LaunchTheFireWork(target->view().view->Position());
  }
}

bool PartyHouseController::ActiveAfterCheck() const {
  const GameEntity* house = _partyHouse.Get();
  const bool keepsParty = house != nullptr && house->hasBuilding() && house->hasPartyHouse() &&
                          _dataProvider.GetPlayerBuilding(house->building().id, _world.Type) != nullptr &&
                          IsLastLevel(*house);
  // A last-level house returns the present state, not true: it keeps a running party from ending,
  // while starting one is left to FindPartyHouse. A house without a saved record falls back to the
  // end time.
  return keepsParty ? _isActive : PartyNow() <= _dataProvider.GetPlayerData().PartyEndTime();
}

std::optional<double> PartyHouseController::SecondsToNextNote() const {
  if (Abort) return std::nullopt;
  // A party the next check starts (or ends) counts its notes from that check's frame.
  if (ActiveAfterCheck() != _isActive) return 0.0;
  if (!_isActive) return std::nullopt;
  if (UtcNow() < _launchFireWorkTime) return 0.0;  // a clock moved back: the next check launches
  // A note launched 0.5 s ago gives -0.5 + 1.5 = 1 s. The result turns negative once the wait is
  // over and no check has come yet.
  return (static_cast<double>(_launchFireWorkTime - UtcNow()) + NoteIntervalSeconds * TicksPerSecond) / TicksPerSecond;
}

std::vector<GameEntity*> PartyHouseController::GetInRangeBuildings(const std::vector<GameEntity*>& entities) const {
  std::vector<GameEntity*> inRange;
  const GameEntity* house = _partyHouse.Get();
  if (house == nullptr || !house->hasGrid()) return inRange;
  const DovraIntVector2 at = house->grid().gridPosition;
  for (GameEntity* e : entities) {
    if (e->hasCrate() || e->hasMysteryBox() || !e->hasGrid()) continue;
    const DovraIntVector2 p = e->grid().gridPosition;
    // With the party house at (4, 7), a building at (5, 8) is in range and one at (6, 7) is not.
    // The house itself is at distance zero and so is included.
    if (std::abs(p.x - at.x) <= AuraRange && std::abs(p.y - at.y) <= AuraRange) inRange.push_back(e);
  }
  return inRange;
}

void PartyHouseController::SaveHavingFun(const std::vector<GameEntity*>& inRange) {
  const auto& saved = _dataProvider.GetPlayerData().WorldData(_world.Type).Buildings();
  if (saved) {
    for (const auto& record : *saved) {
      if (!record) continue;
      // Records are matched to entities through the view's id, so a building without a view is
      // saved as not partying.
      const bool fun = std::any_of(inRange.begin(), inRange.end(), [&](const GameEntity* e) {
        return e->hasView() && e->view().entityId == record->EntityId();
      });
      record->SetHavingFun(fun);
    }
  }
  // Written even when there are no building records, which also saves an end time set just before
  // by UpdatePartyHouseTimer.
  _dataProvider.PersistPlayerData();
}

void PartyHouseController::InitPartyHouses() {
  if (_partyHouse && _isActive) {
    const std::vector<GameEntity*> all = Buildings();
    const std::vector<GameEntity*> inRange = GetInRangeBuildings(all);
    for (GameEntity* e : all) {
      if (!e->hasPartyHouse()) continue;
      const bool in = std::find(inRange.begin(), inRange.end(), e) != inRange.end();
      // Does not ask HavingFun first, unlike UpdatePartyHouses, so a building whose flag is
      // already true at start still begins to dance.
      if (in && e->hasView()) e->view().SetPartyAnimation(true);
      e->partyHouse().HavingFun = in;
    }
    SaveHavingFun(inRange);
  }
  SetPartyParticle();
}

void PartyHouseController::UpdatePartyHouses() {
  if (!_isReady || !_isActive) return;
  const std::vector<GameEntity*> all = Buildings();
  const std::vector<GameEntity*> inRange = GetInRangeBuildings(all);
  for (GameEntity* e : all) {
    if (!e->hasPartyHouse()) continue;
    const bool in = std::find(inRange.begin(), inRange.end(), e) != inRange.end();
    if (e->hasView()) {
      if (!in) e->view().SetPartyAnimation(false);
      // Only newcomers are started, so a dance under way is not restarted. This needs the old
      // HavingFun and must stay ahead of the assignment below.
      if (in && !e->partyHouse().HavingFun) e->view().SetPartyAnimation(true);
    }
    e->partyHouse().HavingFun = in;
  }
  SaveHavingFun(inRange);
  SetPartyParticle();
}

void PartyHouseController::ClearPartyHouses() {
  for (GameEntity* e : Buildings()) {
    if (!e->hasPartyHouse()) continue;
    // The flag tells which views are dancing, so it is read before it is cleared.
    if (e->partyHouse().HavingFun && e->hasView()) e->view().SetPartyAnimation(false);
    e->partyHouse().HavingFun = false;
  }
  if (const auto& saved = _dataProvider.GetPlayerData().WorldData(_world.Type).Buildings()) {
    for (const auto& record : *saved) {
      if (record) record->SetHavingFun(false);
    }
  }
  _dataProvider.PersistPlayerData();
  // Stars left over from the party would promise double gold that no longer comes.
  ShowStars(false);
}

void PartyHouseController::UpdatePartyHouseTimer() {
  PlayerData& record = _dataProvider.GetPlayerData();
  const std::int64_t now = PartyNow();
  // Three years by either clock: a later cold start reads the device clock as it then stands.
  if (record.PartyEndTime() < now) record.SetPartyEndTime(std::max(now, LocalNow()) + PartyLengthTicks);
}

void PartyHouseController::ShowStars(bool anyParty) {
  WGridController* grid = _world.GridController.Get();
  if (grid == nullptr) return;
  std::vector<Cell*> partyCells;
  const GameEntity* house = _partyHouse.Get();
  // With no party or no house the list stays empty, and the loop below then takes the stars off
  // every cell that has a controller.
  if (anyParty && house != nullptr && house->hasGrid()) partyCells = grid->GetPartyCells(AuraRange, house->grid().gridPosition);
  for (Cell& cell : grid->Cells) {
    platform::SceneObject* tile = cell.view.Get();
    auto* controller = tile != nullptr ? tile->GetComponent<GridCellController>() : nullptr;
    if (controller == nullptr) continue;
    // Cells are compared by address, so GetPartyCells has to return pointers into this same grid.
    // Writing both answers also clears the stars around a house that has moved.
    controller->SetAsPartyHouse(std::find(partyCells.begin(), partyCells.end(), &cell) != partyCells.end());
  }
}

void PartyHouseController::SetPartyParticle() {
  // Only switches stars on; switching them off is left to ClearPartyHouses.
  if (_partyHouse && _isActive) ShowStars(true);
}

GameEntity* PartyHouseController::DetectTheTarget() const {
  const GameEntity* house = _partyHouse.Get();
  if (house == nullptr) return nullptr;
  std::vector<GameEntity*> partying;
  for (GameEntity* e : Buildings()) {
    if (e != house && e->hasPartyHouse() && e->partyHouse().HavingFun) partying.push_back(e);
  }
  // Returns before the random draw, so a check without a target uses up no random number.
  if (partying.empty()) return nullptr;
  // The pick is used as an index: with three neighbours it is 0, 1 or 2.
  const int at = platform::Engine::Current().random.Range(0, static_cast<int>(partying.size()));
  return partying[static_cast<std::size_t>(at)];
}

void PartyHouseController::LaunchTheFireWork(platform::Vector3 destination) {
  const GameEntity* house = _partyHouse.Get();
  if (house == nullptr || !house->hasView() || !house->view().view || !noteLauncher) return;
  noteLauncher(house->view().view->Position(), destination);
}

void PartyHouseController::Refresh() {
  // Must precede the search, which compares its pick with _oldPartyHouse to decide whether the
  // marks move. If no house is found, the range is empty and a running party's update clears every
  // HavingFun.
  _oldPartyHouse = _partyHouse;
  _partyHouse = GameEntityHandle(FindPartyHouse());
  UpdatePartyHouses();
}

void PartyHouseController::OnMergeHandler(GameEntity& dragged, GameEntity& collided) {
  if (!_partyHouse) {
    _partyHouse = GameEntityHandle(FindPartyHouse());
    if (!_partyHouse) return;
  }
  const GameEntity* house = _partyHouse.Get();
  // Asked before Refresh, which may replace the house. The party starts first so that Refresh
  // already marks the neighbours.
  if (!_isActive && (house == &dragged || house == &collided)) SetIsActive(true);
  Refresh();
}

void PartyHouseController::OnMoveHandler() {
  if (!_partyHouse) _partyHouse = GameEntityHandle(FindPartyHouse());
  Refresh();
}

void PartyHouseController::OnCrateOpenHandler() {
  if (!_partyHouse) _partyHouse = GameEntityHandle(FindPartyHouse());
  Refresh();
}
