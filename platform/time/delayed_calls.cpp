#include "platform/time/delayed_calls.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace platform {

namespace {
// As for routine waits: a delay equal to a sum of frame lengths must not miss by a rounding error.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

DelayedCalls::DelayedCalls(const Clock& clock) : clock_(clock) {}

double DelayedCalls::Now(bool unscaled) const { return unscaled ? clock_.RealTime() : clock_.GameTime(); }

DelayedCallHandle DelayedCalls::Add(double seconds, std::function<void()> callback,
                                    DelayedCallOptions options) {
  if (!callback) {
    LogWarning("DELAYED: a call without a callback was not added");
    return {};
  }
  if (std::isnan(seconds) || seconds < 0.0) seconds = 0.0;
  Call call;
  call.id = nextId_++;
  call.due = Now(options.unscaled) + seconds;
  call.unscaled = options.unscaled;
  call.owner = options.owner;
  call.callback = std::move(callback);
  calls_.push_back(std::move(call));
  return {calls_.back().id};
}

bool DelayedCalls::Cancel(DelayedCallHandle handle) {
  if (!handle) return false;
  for (Call& call : calls_) {
    if (call.id != handle.id) continue;
    if (call.done) return false;
    call.done = true;
    call.callback = nullptr;
    RemoveDone();
    return true;
  }
  return false;
}

std::size_t DelayedCalls::CancelAll(const void* owner) {
  std::size_t count = 0;
  for (Call& call : calls_) {
    if (!call.done && call.owner == owner) {
      call.done = true;
      call.callback = nullptr;
      ++count;
    }
  }
  RemoveDone();
  return count;
}

bool DelayedCalls::IsPending(DelayedCallHandle handle) const {
  if (!handle) return false;
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.id == handle.id && !call.done; });
}

std::size_t DelayedCalls::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& call) { return !call.done; }));
}

double DelayedCalls::SecondsToNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Call& call : calls_) {
    if (!call.done) next = std::min(next, std::max(0.0, call.due - Now(call.unscaled)));
  }
  return next;
}

void DelayedCalls::Update() {
  if (updating_) {
    LogWarning("DELAYED: Update called from a delayed call; ignored");
    return;
  }
  updating_ = true;

  struct Due {
    double overdue;  // seconds since it fell due, in its own clock
    std::size_t index;
  };
  std::vector<Due> due;
  const double gameNow = Now(false);
  const double realNow = Now(true);
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& call = calls_[i];
    const double now = call.unscaled ? realNow : gameNow;
    if (!call.done && now + kTimeTolerance >= call.due) due.push_back({now - call.due, i});
  }
  // Longest overdue first; within one clock that is earliest due time first.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.overdue > b.overdue; });

  for (const Due& entry : due) {
    // Callbacks may add calls (growing the vector), so reach the call by index each time.
    Call& call = calls_[entry.index];
    if (call.done) continue;
    call.done = true;
    std::function<void()> callback = std::move(call.callback);
    call.callback = nullptr;
    try {
      callback();
    } catch (const std::exception& e) {
      LogError(std::string("DELAYED: a delayed call threw: ") + e.what());
    } catch (...) {
      LogError("DELAYED: a delayed call threw an exception of unknown type");
    }
  }

  updating_ = false;
  RemoveDone();
}

void DelayedCalls::RemoveDone() {
  // During Update the indices gathered for this pass must stay valid.
  if (updating_) return;
  std::erase_if(calls_, [](const Call& call) { return call.done; });
}

}  // namespace platform
