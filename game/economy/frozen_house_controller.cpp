/*
 * Runs the freezing cycle of one world's houses, letting a new house enter it only when no other
 * is cooling down or freezing. _freezingHouse tracks the current one. At each interval Execute
 * refreshes the animations and, once the tracked house is frozen or gone, has FreezeBuilding start
 * the next, writing its times to both the component and the saved record. Merges and opened crates
 * can start a cycle between those checks.
 */
#include "game/economy/frozen_house_controller.h"

#include <algorithm>

#include "game/data/data_provider.h"
#include "game/effects/effect_flight.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace {
constexpr std::int64_t TicksPerSecond = 10'000'000;
}  // namespace

FrozenHouseController::FrozenHouseController(World& world)
    : _world(world), _dataProvider(world.WorldManager.GetDataProvider()), events(world) {}

FrozenHouseController::~FrozenHouseController() = default;

std::int64_t FrozenHouseController::Now() const { return platform::Engine::Current().clock.LocalNowTicks(); }

std::vector<GameEntity*> FrozenHouseController::BuildingEntities() const {
  std::vector<GameEntity*> out;
  for (GameEntity* e : _world.WorldManager.GetAllBuildingEntities(_world.Type)) {
    // Houses still in a crate or mystery box take no part in the cycle, neither as candidates nor
    // as the one that blocks others.
    if (e->hasFrozenHouse() && !e->hasCrate() && !e->hasMysteryBox()) out.push_back(e);
  }
  return out;
}

void FrozenHouseController::Initialize() {
  events.Subscribe([this](GameEntity& d, GameEntity& c) { OnMergeHandler(d, c); },
                   [this](GameEntity&, DovraIntVector2) { OnMoveHandler(); },
                   [this](GameEntity& b) { OnCrateOpenHandler(b); });
  // Picks up a cycle already under way, so that a start does not begin a second one beside it.
  AssignFreezingBuilding();
}

void FrozenHouseController::Execute() {
  const std::int64_t now = Now();
  // A negative last time lets the call through at once; otherwise the work waits until more than
  // the interval has passed.
  if (_lastExecuteTime >= 0 && now - _lastExecuteTime <= ExecuteIntervalTicks) return;
  _lastExecuteTime = now;
  UpdateFreezeAnimation();
  CheckForNewFreezingHouse();
}

void FrozenHouseController::AssignFreezingBuilding() {
  const std::int64_t now = Now();
  const std::vector<GameEntity*> houses = BuildingEntities();
  GameEntity* chosen = nullptr;
  for (GameEntity* e : houses) {
    const FrozenHouseState s = e->frozenHouse().State(now);
    if (s == FrozenHouseState::CoolDown || s == FrozenHouseState::Freezing) {
      chosen = e;
      break;
    }
  }
  // With no cycle running, the first house in state None is only tracked here and gets no times.
  // The next check sees that state and calls FreezeBuilding, which may choose a different house.
  if (chosen == nullptr) {
    for (GameEntity* e : houses) {
      if (e->frozenHouse().State(now) == FrozenHouseState::None) {
        chosen = e;
        break;
      }
    }
  }
  _freezingHouse = GameEntityHandle(chosen);
}

void FrozenHouseController::CheckForNewFreezingHouse() {
  GameEntity* house = _freezingHouse.Get();
  const FrozenHouseState s = house != nullptr && house->hasFrozenHouse() ? house->frozenHouse().State(Now())
                                                                          : FrozenHouseState::None;
  // Cooling down and freezing are the two states worth waiting for; any other, or a house that no
  // longer exists, makes room for the next.
  if (house == nullptr || s == FrozenHouseState::Frozen || s == FrozenHouseState::None) FreezeBuilding(Now());
}

// Picks at random among the idle houses of the lowest level that has any. For levels 1 (frozen),
// 2, 2 and 3 (all idle), the target moves from 1 to 2, both level 2 houses become candidates, and
// level 3 no longer moves it.
GameEntity* FrozenHouseController::FindNextFreezingBuilding() {
  std::vector<GameEntity*> houses = BuildingEntities();
  std::stable_sort(houses.begin(), houses.end(),
                   [](const GameEntity* a, const GameEntity* b) { return a->building().level < b->building().level; });
  const std::int64_t now = Now();
  std::vector<GameEntity*> candidates;
  int target = houses.empty() ? 0 : houses.front()->building().level;
  for (GameEntity* e : houses) {
    const FrozenHouseState s = e->frozenHouse().State(now);
    if (s == FrozenHouseState::Freezing || s == FrozenHouseState::CoolDown) {
      // Candidates may already have been collected from lower levels, so they are dropped: one
      // running cycle anywhere forbids a new one.
      candidates.clear();
      break;
    }
    if (candidates.empty() && e->building().level != target) target = e->building().level;
    if (e->building().level == target && s == FrozenHouseState::None) candidates.push_back(e);
  }
  if (candidates.empty()) return nullptr;
  // The result is used directly as an index, so this relies on Range leaving out its upper bound.
  const int at = platform::Engine::Current().random.Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(at)];
}

void FrozenHouseController::FreezeBuilding(std::int64_t now) {
  GameEntity* b = FindNextFreezingBuilding();
  if (b == nullptr) {
    // Also reached when another house is still in its cycle. The empty handle makes the periodic
    // check try again until that house is done.
    _freezingHouse = GameEntityHandle();
    return;
  }
  FrozenHouseComponent& freeze = b->frozenHouse();
  freeze.CoolDownTime = now;
  // The constant is in minutes: 2 would give 2 * 60 * 10,000,000 = 1,200,000,000 ticks after now.
  freeze.BeginTime = now + static_cast<std::int64_t>(CoolDownTime) * 60 * TicksPerSecond;
  const int entityId = b->hasView() ? b->view().entityId : -1;
  const int t = GetFreezeCooldown(entityId);
  // -1 means that no saved record or no building definition was found; the end time then stays as
  // it was and nothing is saved. Otherwise the seconds count from now and not from BeginTime, so
  // they include the cool-down.
  if (t != -1) {
    freeze.EndTime = now + static_cast<std::int64_t>(t) * TicksPerSecond;
    if (const auto& saved = _dataProvider.GetPlayerData().WorldData(_world.Type).Buildings()) {
      for (const auto& record : *saved) {
        if (!record || record->EntityId() != entityId) continue;
        record->SetFreezeCooldown(freeze.CoolDownTime);
        record->SetFreezeBegin(freeze.BeginTime);
        record->SetFreezeEnd(freeze.EndTime);
        break;
      }
    }
    _dataProvider.PersistPlayerData();
  }
  _freezingHouse = GameEntityHandle(b);
}

// Goes from the entity to its saved record and from there to the building definition. A negative
// id, as passed for a house without a view, matches nothing.
int FrozenHouseController::GetFreezeCooldown(int entityId) const {
  const auto& saved = _dataProvider.GetPlayerData().WorldData(_world.Type).Buildings();
  if (!saved || entityId < 0) return -1;
  for (const auto& record : *saved) {
    if (!record || record->EntityId() != entityId) continue;
    const BuildingVO* vo = _dataProvider.GetBuildingById(record->BuildingId());
    return vo != nullptr ? vo->freezeTime : -1;
  }
  return -1;
}

void FrozenHouseController::UpdateFreezeAnimation() {
  const std::int64_t now = Now();
  for (GameEntity* e : BuildingEntities()) {
    const float process = e->frozenHouse().Process(now);
    if (process > 0.0f && e->hasView()) e->view().UpdateFreezeAnimation(process);
  }
}

void FrozenHouseController::OnMergeHandler(GameEntity& dragged, GameEntity& collided) {
  const std::int64_t now = Now();
  auto state = [now](const GameEntity& e) {
    return e.hasFrozenHouse() ? e.frozenHouse().State(now) : FrozenHouseState::None;
  };
  // A merge of two houses outside the cycle changes nothing. If either was in it, the ice breaks
  // and a new house is sought.
  if (state(dragged) == FrozenHouseState::None && state(collided) == FrozenHouseState::None) return;
  if (collided.hasView() && collided.view().view) {
    platform::ObjectRef fx = EffectFlight::FromPools(BreakFX);
    if (platform::SceneObject* object = fx.Get()) {
      const platform::Camera* camera = _world.GetCameraSizeController().MainCamera();
      // Scales the effect with the camera's view height so it keeps its size on screen: 8 gives 1,
      // and the fallback of 5 gives 0.625.
      const float scale = (camera != nullptr ? camera->orthographicSize : 5.0f) / 8.0f;
      object->SetPosition(collided.view().view->Position());
      object->SetLocalScale({scale, scale, scale});
    }
  }
  FreezeBuilding(now);
}

void FrozenHouseController::OnCrateOpenHandler(GameEntity& building) {
  // A newly opened house starts a cycle only when none is tracked, so it does not disturb a
  // running one.
  if (building.hasFrozenHouse() && !_freezingHouse) FreezeBuilding(Now());
}
