#pragma once
// Calls made once, some seconds from now: "hide the effect 1 s after it arrives", "show the
// result after 1.5 s". The application owns one and calls Update once per frame, after the
// routines.
//
// Timing: a call is due once its clock (game time unless asked for real time) has moved on by
// its delay since Add, read from the Clock given at construction. Update runs the calls that are
// due, in order of due time and, for equal times, of addition; game and real calls due in the
// same update are ordered by how long ago each fell due.
//
// Re-entrancy: a callback may add and cancel calls. A call added during Update never runs in that
// same Update, whatever its delay (a delay of 0 runs in the next frame's), so a callback that
// re-adds itself cannot keep one Update going. A call cancelled by an earlier callback of the same
// Update does not run. An exception leaving a callback is logged and the other calls still run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/delayed_call_handle.h"

namespace platform {

struct DelayedCallOptions {
  bool unscaled = false;        // count real time, which runs on while the time scale is 0
  const void* owner = nullptr;  // for CancelAll; any address the caller chooses
};

class DelayedCalls {
 public:
  // `clock` must outlive this.
  explicit DelayedCalls(const Clock& clock);
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Negative or NaN delays count as 0; an infinite one never comes due. An empty callback adds
  // nothing and gives a null handle.
  DelayedCallHandle Add(double seconds, std::function<void()> callback,
                        DelayedCallOptions options = {});
  // Whether it was still pending.
  bool Cancel(DelayedCallHandle handle);
  // How many were pending.
  std::size_t CancelAll(const void* owner);
  bool IsPending(DelayedCallHandle handle) const;
  std::size_t PendingCount() const;
  // Seconds (on each call's own clock) until the earliest pending call falls due, 0 for one
  // overdue; infinity with none pending. A loop that joins frames lands on it.
  double SecondsToNextDue() const;

  void Update();

 private:
  struct Call {
    std::uint64_t id = 0;
    double due = 0.0;  // in game or real seconds, by `unscaled`
    bool unscaled = false;
    const void* owner = nullptr;
    std::function<void()> callback;
    bool done = false;  // ran or cancelled
  };

  double Now(bool unscaled) const;
  void RemoveDone();

  const Clock& clock_;
  std::vector<Call> calls_;  // addition order
  std::uint64_t nextId_ = 1;
  bool updating_ = false;
};

}  // namespace platform
