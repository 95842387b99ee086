/*
 * Owns scene objects in reusable slots and takes their components through Awake, OnEnable, Start,
 * the update hooks, OnDisable and OnDestroy. Destruction has two steps: callbacks run and things
 * are marked dead at once, but memory is held until FlushDestroyed, so raw pointers stay readable
 * during a pass. During a build, Awake and OnEnable wait for the outermost EndBuild. Start waits
 * for RunStart, and the update hooks skip components that have not started. The hook lists hold
 * places in components_, so whatever moves its entries must mark them stale.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/slot_list.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/core/log.h"

namespace platform {

Scene::Scene() = default;

Scene::~Scene() { DestroyAll(); }

// Retests roots_ each round, so roots created by a destroy callback are taken down too.
void Scene::DestroyAll() {
  while (!roots_.empty()) DestroyTree(roots_.back());
  FlushDestroyed();
}

// The new handle carries the slot's current generation, which is what Resolve compares. A
// destroyed parent is ignored and the object becomes a root; otherwise it takes over the parent's
// active state.
SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  std::uint32_t index = TakeSlot(slots_, freeSlots_);
  Slot& slot = slots_[index];
  slot.object.reset(new SceneObject(this, ObjectRef(this, index, slot.generation), std::move(name)));
  SceneObject& object = *slot.object;
  ++liveCount_;
  if (parent && !parent->IsDestroyed()) {
    object.parent_ = parent;
    object.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(&object);
  } else {
    AddRoot(&object);
  }
  return object;
}

// A handle issued at generation 3 gives null once the slot is at 4, even if a new object lives
// there.
SceneObject* Scene::Resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  return slot.generation == generation ? slot.object.get() : nullptr;
}

// Null, an object already destroyed and an object of another scene are ignored. The check reads
// the object itself, so the pointer must not outlive the FlushDestroyed that releases it.
void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_ || &object->GetScene() != this) return;
  DestroyTree(object);
}

// Each recursive call removes the child from children_, which is what ends the loop below.
void Scene::DestroyTree(SceneObject* object) {
  // Children first, so a component's OnDestroy still finds its parent alive.
  while (!object->children_.empty()) DestroyTree(object->children_.back());

  // Works from a copy, because the callbacks run by DestroyComponent may change components_.
  std::vector<Component*> comps;
  for (auto& c : object->components_) comps.push_back(c.get());
  for (Component* c : comps) DestroyComponent(*c);

  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  object->destroyed_ = true;
  object->activeInHierarchy_ = false;
  Slot& slot = slots_[object->ref_.Index()];
  graveyard_.push_back(std::move(slot.object));
  // Raising the generation cuts off the old handles before the index is offered for reuse.
  ++slot.generation;
  freeSlots_.push_back(object->ref_.Index());
  --liveCount_;
}

// Roots marked survivesSceneChange_ stay, with the objects below them. The others are gathered
// first because Destroy erases from roots_; one already destroyed by an earlier callback is
// skipped there.
void Scene::Clear() {
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : roots_) {
    if (!root->survivesSceneChange_) doomed.push_back(root);
  }
  // Newest first, as DestroyAll does at the end of the application: a root made after others (the
  // game's root after the views it holds) goes, and is released, before them.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) Destroy(*it);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  // An unmatched call does nothing. With builds nested two deep, the first EndBuild only lowers
  // the depth to 1 and the second handles the batch.
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Component*> batch;
  // Swapping empties pendingAwake_ first, so a build started by one of these callbacks collects
  // its own batch.
  batch.swap(pendingAwake_);
  std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  // Awake for everything first, then OnEnable: a component's OnEnable may rely on a sibling's Awake.
  for (Component* c : batch) {
    if (!c->destroyed_) AwakeComponent(*c);
  }
  for (Component* c : batch) {
    if (!c->destroyed_ && c->IsActiveAndEnabled()) NotifyEnabled(*c);
  }
}

void Scene::OnAttached(Component& component) {
  // Serials grow with each attachment and break ties between equal update orders in RunsBefore.
  component.serial_ = nextSerial_++;
  Component* c = &component;
  component.drawRole_ = dynamic_cast<Camera*>(c)           ? DrawRole::Camera
                        : dynamic_cast<SpriteRenderer*>(c) ? DrawRole::Sprite
                        : dynamic_cast<TextRenderer*>(c)   ? DrawRole::Text
                        : dynamic_cast<ParticleEffect*>(c) ? DrawRole::Particles
                                                           : DrawRole::None;
  components_.push_back(&component);
  // The append may break the sort order. RunUpdate sorts again before its walk, and until then
  // PlaceOf searches linearly.
  componentsSorted_ = false;
  updatingStale_ = true;
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&component);
    return;
  }
  AwakeComponent(component);
  if (!component.destroyed_ && component.IsActiveAndEnabled()) NotifyEnabled(component);
}

void Scene::AwakeComponent(Component& component) {
  if (component.awoken_) return;
  // Set before the call, so reaching this method again from inside Awake cannot run it twice.
  component.awoken_ = true;
  component.Awake();
}

void Scene::NotifyEnabled(Component& component) {
  if (component.enabledNotified_ || component.destroyed_) return;
  component.enabledNotified_ = true;
  if (component.updates_ || component.lateUpdates_) {
    // Inserting into a list during its walk would shift the entries. One queue lets the current
    // pass still reach the component, the other has it listed once the pass is over.
    if (inHookPass_) {
      enabledDuringPass_.push_back(&component);
      listAfterPass_.push_back(&component);
    } else {
      ListForHooks(component);
    }
  }
  if (!component.started_) pendingStart_.emplace_back(&component);
  component.OnEnable();
}

// enabledNotified_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
void Scene::NotifyDisabled(Component& component) {
  if (!component.enabledNotified_) return;
  component.enabledNotified_ = false;
  component.OnDisable();
}

// destroyed_ is set between the callbacks, so a second call from OnDestroy returns at once. A
// component never awoken, such as one destroyed before its build ended, gets no OnDestroy.
void Scene::DestroyComponent(Component& component) {
  if (component.destroyed_) return;
  NotifyDisabled(component);
  component.destroyed_ = true;
  if (component.awoken_) component.OnDestroy();
  hasDestroyedComponents_ = true;
}

void Scene::AddRoot(SceneObject* object) { roots_.push_back(object); }

void Scene::RemoveRoot(SceneObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

namespace {
// Depth first, parent before children, stopping at the first match. Unless inactive objects are
// included, an inactive one hides everything below it.
bool FindVisit(SceneObject* o, bool includeInactive, const std::function<bool(SceneObject&)>& match,
               SceneObject*& found) {
  if (!includeInactive && !o->ActiveSelf()) return false;
  if (match(*o)) {
    found = o;
    return true;
  }
  for (SceneObject* c : o->Children()) {
    if (FindVisit(c, includeInactive, match, found)) return true;
  }
  return false;
}

SceneObject* FindFirst(const std::vector<SceneObject*>& roots, bool includeInactive,
                       const std::function<bool(SceneObject&)>& match) {
  SceneObject* found = nullptr;
  for (SceneObject* r : roots) {
    if (FindVisit(r, includeInactive, match, found)) break;
  }
  return found;
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
  return FindFirst(roots_, false, [&](SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
  return FindFirst(roots_, true, [&](SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  return FindFirst(roots_, false, [&](SceneObject& o) { return o.Tag() == tag; });
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) { if (o.Tag() == tag) out.push_back(&o); }, false);
  return out;
}

// Walks copies of the root and child lists, so `visit` may add or remove objects without breaking
// the iteration. Objects added to a list already copied are not visited.
void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    if (!includeInactive && !o->ActiveSelf()) return;
    visit(*o);
    std::vector<SceneObject*> children = o->Children();
    for (SceneObject* c : children) walk(c);
  };
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) walk(r);
}

void Scene::RunStart() {
  // Starts may enable further components; those start in the same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  // Keep only those still waiting while enabled. One disabled again before its first frame is
  // listed anew by its next OnEnable, so pooled objects switched off at creation are not visited
  // every frame.
  std::erase_if(pendingStart_, [](const ComponentRef<Component>& r) {
    Component* c = r.Get();
    return !c || c->started_ || !c->enabledNotified_;
  });
}

// The update order: by each component's order, then by when it was attached.
bool Scene::RunsBefore(const Component* a, const Component* b) {
  // Serials differ, so no two components tie, and PlaceOf's binary search can land on the exact
  // one.
  if (a->UpdateOrder() != b->UpdateOrder()) return a->UpdateOrder() < b->UpdateOrder();
  return a->serial_ < b->serial_;
}

void Scene::RunUpdate() {
  if (!componentsSorted_) {
    std::stable_sort(components_.begin(), components_.end(), &Scene::RunsBefore);
    componentsSorted_ = true;
    // Sorting moves components, so the places held in the hook lists no longer fit.
    updatingStale_ = true;
  }
  RefreshHookLists();
  RunHook(updating_, &Component::updates_, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  RefreshHookLists();
  RunHook(lateUpdating_, &Component::lateUpdates_, [](Component& c) { c.LateUpdate(); });
}

// Rebuilds both lists in one walk of components_, so their places come out ascending, as RunHook
// and ListForHooks need.
void Scene::RefreshHookLists() {
  if (!updatingStale_) return;
  updatingStale_ = false;
  updating_.clear();
  lateUpdating_.clear();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i];
    if (!c->enabledNotified_ || c->destroyed_) continue;
    if (c->updates_) updating_.push_back(i);
    if (c->lateUpdates_) lateUpdating_.push_back(i);
  }
}

// Walks the listed components as a walk of every component would call them: components attached
// during the pass (appended) wait for the next frame, destroyed ones stay in memory until
// FlushDestroyed, and one switched on during the pass that is not listed yet is called at its
// place in the order when the walk has not passed it.
template <class Call>
void Scene::RunHook(std::vector<std::size_t>& list, bool Component::*listed, Call call) {
  const std::size_t count = components_.size();
  bool dropped = false;
  auto visit = [&](std::size_t at) {
    Component* c = components_[at];
    if (!c->enabledNotified_) {
      // Only noted here; the entry is erased after the walk, so the list keeps its shape
      // meanwhile.
      dropped = true;
    } else if (!c->destroyed_ && c->started_ && c->IsActiveAndEnabled()) {
      call(*c);
      dropped = dropped || !(c->*listed);
    }
  };
  std::vector<std::size_t> waiting;  // places of components switched on during the pass, ascending
  std::size_t next = 0;              // the walk has visited every place below this
  // With list {1, 4, 6}, suppose the component at 4 switches on those at 2 and 5. By then next is
  // 5, so 2 is too late for this pass, while 5 waits and is visited before 6, and called if it has
  // started.
  auto visitWaitingBefore = [&](std::size_t end) {
    while (true) {
      // Drained again each round, because the visit below may switch on more components.
      for (Component* c : enabledDuringPass_) {
        const std::size_t at = PlaceOf(c);
        if (at >= next && at < count) waiting.insert(std::upper_bound(waiting.begin(), waiting.end(), at), at);
      }
      enabledDuringPass_.clear();
      if (waiting.empty() || waiting.front() >= end) return;
      const std::size_t at = waiting.front();
      waiting.erase(waiting.begin());
      // A listed component switched off and on again can also be waiting. If the walk has already
      // visited its place, it is not visited twice.
      if (at < next) continue;
      next = at + 1;
      visit(at);
    }
  };
  enabledDuringPass_.clear();
  inHookPass_ = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::size_t at = list[i];
    if (at >= count) break;
    visitWaitingBefore(at);
    if (at < next) continue;
    next = at + 1;
    visit(at);
  }
  visitWaitingBefore(count);
  inHookPass_ = false;
  // Default hooks and components switched off leave the list; an OnEnable lists them again.
  if (dropped && !updatingStale_) {
    std::erase_if(list, [&](std::size_t at) {
      const Component* c = components_[at];
      return !(c->*listed) || !c->enabledNotified_;
    });
  }
  for (Component* c : listAfterPass_) {
    if (c->enabledNotified_ && !c->destroyed_) ListForHooks(*c);
  }
  listAfterPass_.clear();
}

// Inserts the component's place in sorted position: 5 turns {2, 7} into {2, 5, 7}. A place already
// there is left alone, so switching off and on does not list it twice.
void Scene::ListForHooks(Component& component) {
  if (updatingStale_) return;  // the next refresh lists it
  const std::size_t at = PlaceOf(&component);
  if (at >= components_.size()) return;
  auto list = [at](std::vector<std::size_t>& places) {
    const auto where = std::lower_bound(places.begin(), places.end(), at);
    if (where == places.end() || *where != at) places.insert(where, at);
  };
  if (component.updates_) list(updating_);
  if (component.lateUpdates_) list(lateUpdating_);
}

// Gives components_.size() when the component is absent, which both callers' range checks reject.
// The binary search holds only while the list is sorted.
std::size_t Scene::PlaceOf(const Component* component) const {
  if (componentsSorted_) {
    const auto found = std::lower_bound(components_.begin(), components_.end(), component, &Scene::RunsBefore);
    if (found != components_.end() && *found == component) return static_cast<std::size_t>(found - components_.begin());
  }
  const auto found = std::find(components_.begin(), components_.end(), component);
  return static_cast<std::size_t>(found - components_.begin());
}

// Delivers from a snapshot: components attached by a callback are not told, and those destroyed by
// one are still readable and skipped.
void Scene::Broadcast(const std::function<void(Component&)>& deliver) {
  std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot) {
    if (!c->destroyed_ && c->awoken_ && c->IsActiveAndEnabled()) deliver(*c);
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationFocus(bool focused) {
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::BroadcastApplicationQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

// Must run outside hook passes and broadcasts, which hold raw pointers and places. The scene's own
// lists drop their pointers to dead components first, and only then are the components and the
// graveyard's objects released.
void Scene::FlushDestroyed() {
  if (hasDestroyedComponents_) {
    hasDestroyedComponents_ = false;
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    updatingStale_ = true;  // the lists hold places in the list above
    std::erase_if(pendingAwake_, [](const Component* c) { return c->destroyed_; });
    // Components removed from live objects are released here; those of dead objects go with them.
    for (Slot& slot : slots_) {
      if (!slot.object) continue;
      std::erase_if(slot.object->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  graveyard_.clear();
}

}  // namespace platform
