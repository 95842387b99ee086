#pragma once
// RewardedOffer: one panel's rewarded-video offer. Request asks the ads manager for a video and
// runs `grant` only when that very request is answered with a watched video; a failed video runs
// nothing and leaves the offer usable again. An answer to an older request of the same offer, or
// any answer after Cancel, grants nothing, so a late or repeated answer can never pay twice. A
// press while a request waits asks again and supersedes it (a plug-in that never answered must not
// lock the offer).

#include <cstdint>
#include <functional>
#include <memory>

class AdsManager;

class RewardedOffer {
 public:
  // The offer may die before the answer comes: the answer then finds nothing to grant.
  explicit RewardedOffer(AdsManager& ads) : ads_(&ads), state_(std::make_shared<State>()) {}

  // False when videos cannot be shown at all.
  bool Request(std::function<void()> grant);
  // Forgets the waiting request: its answer will grant nothing.
  void Cancel() {
    ++state_->generation;
    state_->waiting = false;
  }
  bool IsWaiting() const { return state_->waiting; }

 private:
  struct State {
    std::uint64_t generation = 0;
    bool waiting = false;
  };
  AdsManager* ads_;
  std::shared_ptr<State> state_;
};
