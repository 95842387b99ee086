#pragma once
// TweenManager: runs started tweens. The application owns one and calls Update once per frame with
// the frame's scaled and unscaled lengths; tests make their own and step it by hand.
//
// Timing. Each step counts game time (the scaled delta) unless its options ask for unscaled time,
// so ordinary tweens freeze at time scale 0 while panels keep animating. A step waits its delay,
// reads its start value, then runs for its duration; the update in which its time is used up
// applies the exact end value and then runs the step's completion. A duration of 0 ends on the
// step's first update. Time left over in that update carries into the tween's next step when that
// step counts the same clock (otherwise the next step begins in the next update).
//
// Cancelling. Cancel leaves the target where the cancel found it and runs no completion.
// Completing (Complete, or CancelAll with `complete`) finishes every remaining step at once, in
// order: each applies its end value (a value tween's step action gets the end value) and then
// runs its completion; delays are skipped.
//
// Re-entrancy. Step actions and completions may start, cancel and complete tweens, including
// tweens on the same target and the very tween that called them.
// - A tween started during Update first advances in the next Update.
// - A tween cancelled or completed by an earlier callback of the same Update does not advance.
// - When a tween's last step completes, the tween no longer reads as active while its completion
//   runs, so the completion may start a fresh tween on the same target.
// - A value tween's step action that asks to complete its own tween while that tween is applying
//   its end value changes nothing: the finish under way completes it.
// - Exceptions leaving a callback are logged, and the other tweens go on.
// - Storage of ended tweens is released only once no callback is running.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/object_ref.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes the tween; it first advances in the next Update. An empty Tween gives a null handle.
  TweenHandle Start(Tween tween);

  // Whether it was active.
  bool Cancel(TweenHandle handle);
  // Finishes it at once (see the header comment); whether it was active.
  bool Complete(TweenHandle handle);
  // Every tween with a remaining step on `target` (a chain counts as on every object its
  // remaining steps move), in start order; how many there were. With `complete` they are
  // finished instead of left where they are. Tweens started by those completions are spared.
  std::size_t CancelAll(ObjectRef target, bool complete = false);

  bool IsActive(TweenHandle handle) const;
  // Whether some active tween has a remaining step on `target`.
  bool IsTweening(ObjectRef target) const;
  // Tweens not yet ended; one whose target died counts until the next Update ends it.
  std::size_t ActiveCount() const { return activeCount_; }
  // Seconds until the earliest moment some active tween ends a delay or a step (its own clock's
  // seconds); infinity with none active. A loop that joins frames lands on it, so every start
  // value is read and every completion runs in the frame it would have with short frames.
  double SecondsToNextStepEnd() const;

  // Advances every tween started before this call. Negative or NaN lengths count as 0. A call
  // from inside a callback is ignored (and logged).
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  struct Running {
    std::uint32_t generation = 1;
    bool active = false;
    std::vector<Tween::Step> steps;
    std::size_t current = 0;
    // The current step's progress.
    double delayLeft = 0.0;
    double elapsed = 0.0;
    bool begun = false;
    bool finishing = false;  // applying the end value; a nested Complete leaves it to that
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
  };
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  using Step = Tween::Step;

  // Whether what the step changes still exists; a value tween without a tie always does.
  static bool TargetAlive(const Step& step);
  // Reads the start value, and the end value where it depends on the start or another object.
  static void Begin(Running& running, const Step& step);
  // Applies the value at eased progress t (t = 1: the exact end value). The target is alive.
  static void Apply(Running& running, const Step& step, float t);

  bool IsCurrent(std::uint32_t index, std::uint32_t generation) const;
  bool Matches(const Running& running, ObjectRef target) const;
  // Runs one update's worth of time through the tween, step after step while time is left.
  void Advance(Entry entry, double scaledSeconds, double unscaledSeconds);
  // Applies the current step's end value and runs its completion, moving on to the next step.
  // False when the tween is over (or was ended by a callback).
  bool FinishStep(Entry entry);
  void FinishAll(Entry entry);
  void ResetStep(Running& running);
  void End(std::uint32_t index);
  void ReleaseEnded();
  void Compact();
  // The index of tweens by the objects their steps move: the key of a target, its hash.
  struct TargetKey {
    const void* scene;
    std::uint32_t index;
    std::uint32_t generation;
    bool operator==(const TargetKey&) const = default;
  };
  struct TargetKeyHash {
    std::size_t operator()(const TargetKey& k) const {
      const std::uint64_t mixed = (std::uint64_t{k.index} << 32 | k.generation) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(mixed ^ reinterpret_cast<std::uintptr_t>(k.scene));
    }
  };
  static TargetKey KeyOf(ObjectRef target);
  // Adds the entry under each distinct object its steps move.
  void IndexTargets(const Running& running, Entry entry);
  // Drops the slot's ended entries from the index, while its steps still name the targets.
  void UnindexTargets(const Running& running);

  // Handles watch this so they read as inactive once the manager is gone.
  std::shared_ptr<TweenManager> self_;
  // A deque, so that records stay where they are while callbacks start more tweens.
  std::deque<Running> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> ended_;  // ended, storage not yet released
  std::vector<Entry> order_;          // start order; stale entries are skipped and compacted
  // Per target, the entries of tweens with a step on it, in start order, so CancelAll and
  // IsTweening visit those tweens only. Entries leave when their storage is released.
  std::unordered_map<TargetKey, std::vector<Entry>, TargetKeyHash> byTarget_;
  std::size_t activeCount_ = 0;
  int callbackDepth_ = 0;             // > 0 while Update or any callback runs
  bool updating_ = false;
};

}  // namespace platform
