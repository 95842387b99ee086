/*
 * Drives a Scene through building, frames, reparenting, lookup and destruction, and compares the
 * hooks its components receive with an expected journal. Probe components append "label.Hook"
 * strings to a vector owned by the test, and RunFrame plays one frame in a fixed order of passes.
 * Most checks compare the whole journal, so a hook that is extra, absent or out of order fails the
 * test. The remaining tests cover handles to objects and components, world and local positions,
 * and the layer table.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Records every hook it sees into a shared journal, tagged with its label.
class Probe : public Component {
 public:
  // Both orders default to 0, so probes that leave them out tie, and their hooks are then expected
  // in the order they were added.
  Probe(std::vector<std::string>& journal, std::string label, int creationOrder = 0, int updateOrder = 0)
      : journal_(journal), label_(std::move(label)), creationOrder_(creationOrder), updateOrder_(updateOrder) {}
  int CreationOrder() const override { return creationOrder_; }
  int UpdateOrder() const override { return updateOrder_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The hook is noted before the callback runs, so whatever the callback triggers in other probes
  // lands after this Update in the journal.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  // Held by reference, so the vector must outlive the probe. Tests declare the log before the
  // scene because locals are destroyed in reverse order.
  std::vector<std::string>& journal_;
  std::string label_;
  int creationOrder_;
  int updateOrder_;
};

// Start comes before Update so that a component starts before its first update. Destroyed objects
// are released last, when no pass is still walking over them.
void RunFrame(Scene& scene) {
  scene.RunStart();
  scene.RunUpdate();
  scene.RunLateUpdate();
  scene.FlushDestroyed();
}

TEST(Scene, DestroyedObjectHandleReadsAsGoneAtOnce) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  ObjectRef p = parent.Ref(), c = child.Ref();
  // Destroying the parent takes the child with it. The handles and the object count change at
  // once, with no FlushDestroyed in between.
  scene.Destroy(&parent);
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  // A recycled slot does not revive old handles.
  SceneObject& fresh = scene.CreateObject("fresh");
  EXPECT_FALSE(p);
  EXPECT_EQ(fresh.Ref().Get(), &fresh);
  EXPECT_FALSE(ObjectRef{});
}

TEST(Scene, BuildRunsEveryAwakeIncludingInactiveBeforeAnyOnEnableAndRootLast) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  scene.BeginBuild();
  SceneObject& root = scene.CreateObject("Main");
  // Creation order 100 puts this probe behind the two with order 0, although its object is made
  // first.
  root.AddComponent<Probe>(log, "main", /*creationOrder=*/100);
  SceneObject& view = scene.CreateObject("view");
  // The inactive object still gets Awake at EndBuild, but it has no OnEnable in the expected
  // journal.
  view.SetActive(false);
  view.AddComponent<Probe>(log, "view");
  scene.CreateObject("hud").AddComponent<Probe>(log, "hud");
  EXPECT_TRUE(log.empty());
  scene.EndBuild();
  EXPECT_EQ(log, (std::vector<std::string>{"view.Awake", "hud.Awake", "main.Awake", "hud.OnEnable",
                                           "main.OnEnable"}));
}

TEST(Scene, HooksFollowActivityAndUpdateOrder) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.AddComponent<Probe>(log, "late", 0, 10);
  a.AddComponent<Probe>(log, "early", 0, -10);
  // Outside a build, Awake and OnEnable run as soon as a component is added. Clearing here leaves
  // only the hooks of the frame to compare.
  log.clear();
  RunFrame(scene);
  // Start follows the order of adding, late before early, while Update and LateUpdate follow
  // update order, with -10 before 10.
  EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "early.Start", "early.Update", "late.Update",
                                           "early.LateUpdate", "late.LateUpdate"}));
  log.clear();
  a.SetActive(false);
  RunFrame(scene);
  a.SetActive(true);
  // The frame run while the object was off adds nothing. Switching hooks come in the order of
  // adding, and Start does not run a second time.
  EXPECT_EQ(log, (std::vector<std::string>{"late.OnDisable", "early.OnDisable", "late.OnEnable", "early.OnEnable"}));
}

// The scene walks only enabled components that do something each frame; one switched back on by
// an earlier component's Update still runs later in the same pass, as a walk of all would run it,
// and one switched off stops until it is on again.
TEST(Scene, AComponentSwitchedOnDuringTheUpdatePassRunsAtItsPlaceInTheSameFrame) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& first = scene.CreateObject("first");
  auto& switcher = first.AddComponent<Probe>(log, "switcher", 0, -1);
  SceneObject& later = scene.CreateObject("later");
  later.AddComponent<Probe>(log, "later", 0, 1);
  scene.CreateObject("quiet").AddComponent<Component>();  // no hooks of its own: leaves the lists
  // This frame uses up both Start hooks, so they cannot appear in the journals compared below.
  RunFrame(scene);
  later.SetActive(false);
  RunFrame(scene);
  log.clear();
  // The switcher has order -1 and the other probe order 1, so the pass has not yet reached the
  // second one's place when it is switched on.
  switcher.onUpdate = [&] { later.SetActive(true); };
  RunFrame(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"switcher.Update", "later.OnEnable", "later.Update", "switcher.LateUpdate",
                                           "later.LateUpdate"}));
  log.clear();
  // Switched off ahead of its turn, the second probe gets neither Update nor LateUpdate in this
  // frame.
  switcher.onUpdate = [&] { later.SetActive(false); };
  RunFrame(scene);
  // With the callback gone, the next frame shows that the component stays off without being
  // switched off again.
  switcher.onUpdate = nullptr;
  RunFrame(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"switcher.Update", "later.OnDisable", "switcher.LateUpdate",
                                           "switcher.Update", "switcher.LateUpdate"}));
}

TEST(Scene, InactiveParentHidesChildrenAndStartWaitsForActivation) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<Probe>(log, "c");
  RunFrame(scene);
  // Awake does not wait for the parent to be active. OnEnable, Start and the frame hooks do.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  RunFrame(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST(Scene, DestroyingDuringUpdateIsSafeAndSkipsTheRest) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& victim = scene.CreateObject("victim");
  SceneObject& killer = scene.CreateObject("killer");
  // Order -1 lets the killer update before the victim, whose order is 0, even though the victim
  // was created first.
  auto& k = killer.AddComponent<Probe>(log, "killer", 0, -1);
  victim.AddComponent<Probe>(log, "victim");
  ObjectRef handle = victim.Ref();
  k.onUpdate = [&] { scene.Destroy(handle); };  // a second destroy through the stale handle is a no-op
  RunFrame(scene);
  EXPECT_EQ(std::count(log.begin(), log.end(), "victim.Update"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "victim.OnDestroy"), 1);
  RunFrame(scene);  // released memory is not touched again
}

// Activity in the hierarchy after each change, for a chain root > mid > leaf plus a loose object.
TEST(Scene, ActivityInTheHierarchyFollowsEveryChangeAlongTheChain) {
  struct Case {
    const char* change;
    // The objects are passed in the order root, mid, leaf, loose, and each row names only the ones
    // it changes.
    std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf, SceneObject& loose)> apply;
    bool mid, leaf, loose;
  };
  const std::vector<Case> cases{
      {"nothing", [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) {}, true, true, true},
      {"root off", [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) { r.SetActive(false); }, false, false,
       true},
      {"root off and on again",
       [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) {
         r.SetActive(false);
         r.SetActive(true);
       },
       true, true, true},
      {"leaf off, then root off and on: the leaf stays off",
       [](SceneObject& r, SceneObject&, SceneObject& l, SceneObject&) {
         l.SetActive(false);
         r.SetActive(false);
         r.SetActive(true);
       },
       true, false, true},
      {"mid moved under an inactive object",
       [](SceneObject&, SceneObject& m, SceneObject&, SceneObject& o) {
         o.SetActive(false);
         // Passing false keeps the local position instead of the world position. Only activity
         // matters here, and mid brings leaf along under the inactive object.
         m.SetParent(&o, false);
       },
       false, false, false},
      {"mid moved out from under an inactive root",
       [](SceneObject& r, SceneObject& m, SceneObject&, SceneObject&) {
         r.SetActive(false);
         m.SetParent(nullptr, false);
       },
       true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Each case gets its own log and scene, so no change carries over into the next row.
    std::vector<std::string> log;
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    SceneObject& loose = scene.CreateObject("loose");
    leaf.AddComponent<Probe>(log, "leaf");
    c.apply(root, mid, leaf, loose);
    EXPECT_EQ(mid.ActiveInHierarchy(), c.mid);
    EXPECT_EQ(leaf.ActiveInHierarchy(), c.leaf);
    EXPECT_EQ(loose.ActiveInHierarchy(), c.loose);
    // A child made now takes its parent's state.
    EXPECT_EQ(scene.CreateObject("new", &leaf).ActiveInHierarchy(), c.leaf);
    RunFrame(scene);
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaf.Update"), c.leaf ? 1 : 0);
    // The difference tells whether the leaf ended up enabled. Root off and on again gives two
    // OnEnable and one OnDisable, so 1; a leaf left off gives one of each, so 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaf.OnEnable") - std::count(log.begin(), log.end(), "leaf.OnDisable"),
              c.leaf ? 1 : 0);
  }
}

TEST(Scene, AComponentSwitchedOffBeforeItsFirstFrameStartsOnceWhenSwitchedOnFramesLater) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& pooled = scene.CreateObject("pooled");
  Probe& probe = pooled.AddComponent<Probe>(log, "p");
  SceneObject& other = scene.CreateObject("other");
  Probe& switched = other.AddComponent<Probe>(log, "s");
  // One probe is stopped through its object and the other through its own enabled flag, both
  // before any frame could start them. The pending start has to survive either way.
  pooled.SetActive(false);
  switched.SetEnabled(false);
  for (int i = 0; i < 3; ++i) RunFrame(scene);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Start"), 0);
  pooled.SetActive(true);
  switched.SetEnabled(true);
  pooled.SetActive(false);  // off and on again within the frame: still one start
  pooled.SetActive(true);
  RunFrame(scene);
  RunFrame(scene);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "s.Start"), 1);
  // Two frames run after the object is switched on for good, so two updates are expected beside
  // the single start.
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Update"), 2);
  // Switching the object off and on leaves the component's own enabled flag as it was.
  EXPECT_TRUE(probe.Enabled());
}

TEST(Scene, ReparentingKeepsWorldPosition) {
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.SetPosition({10, 0, 0});
  a.SetLocalScale({2, 2, 1});
  SceneObject& b = scene.CreateObject("b");
  b.SetPosition({12, 4, 1});
  b.SetParent(&a);
  EXPECT_EQ(b.Position(), (Vector3{12, 4, 1}));
  // World minus the parent's position, divided by its scale: (12 - 10) / 2 = 1, (4 - 0) / 2 = 2
  // and (1 - 0) / 1 = 1.
  EXPECT_EQ(b.LocalPosition(), (Vector3{1, 2, 1}));
  // With false the local numbers are kept, so without a parent they become the world position and
  // the object jumps from (12, 4, 1) to (1, 2, 1).
  b.SetParent(nullptr, false);
  EXPECT_EQ(b.Position(), (Vector3{1, 2, 1}));
}

TEST(Scene, FindSkipsInactiveUnlessAsked) {
  Scene scene;
  SceneObject& hidden = scene.CreateObject("target");
  hidden.SetActive(false);
  hidden.SetTag("MainCamera");
  EXPECT_EQ(scene.Find("target"), nullptr);
  EXPECT_EQ(scene.FindWithTag("MainCamera"), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive("target"), &hidden);
}

TEST(Scene, ClearKeepsObjectsThatSurviveSceneChanges) {
  Scene scene;
  SceneObject& keep = scene.CreateObject("SingletonRoot");
  keep.SetSurvivesSceneChange(true);
  // Only a handle is kept for this object, because a reference would dangle once Clear has
  // destroyed it.
  ObjectRef gone = scene.CreateObject("level").Ref();
  scene.Clear();
  EXPECT_TRUE(keep.Ref());
  EXPECT_FALSE(gone);
}

TEST(Scene, ComponentRefGoesNullWhenComponentRemoved) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports hooks
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  auto& probe = o.AddComponent<Probe>(log, "p");
  ComponentRef<Probe> ref(&probe);
  EXPECT_EQ(ref.Get(), &probe);
  o.RemoveComponent(probe);
  // The handle and GetComponent report the removal at once. The component list is checked after
  // the flush, which is when removed components are released.
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  scene.FlushDestroyed();
  EXPECT_TRUE(o.Components().empty());
}

TEST(LayerTable, NamesGetStableNumbers) {
  LayerTable layers;
  EXPECT_EQ(layers.NameToLayer("UI"), LayerTable::kUI);
  int buildings = layers.NameToLayer("Buildings");
  // A name not seen before gets a number from 8 up, and asking for it again must return the same
  // one.
  EXPECT_GE(buildings, 8);
  EXPECT_EQ(layers.NameToLayer("Buildings"), buildings);
  EXPECT_NE(layers.NameToLayer("Terrain"), buildings);
  // Find only looks a name up and gives -1 for an unknown one, whereas NameToLayer hands out a
  // number for it.
  EXPECT_EQ(layers.Find("Nope"), -1);
  EXPECT_EQ(layers.LayerToName(buildings), "Buildings");
}

}  // namespace
}  // namespace platform
