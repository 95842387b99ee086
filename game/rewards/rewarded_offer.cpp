/*
 * Ties each video answer to the request that asked for it by a generation number kept in shared
 * state.
 */
#include "game/rewards/rewarded_offer.h"

#include <utility>

#include "game/ads/ads_manager.h"

bool RewardedOffer::Request(std::function<void()> grant) {
  if (!ads_->CanShowVideos()) return false;
  state_->waiting = true;
  const std::uint64_t mine = ++state_->generation;
  std::weak_ptr<State> weak = state_;
  ads_->ShowRewardedVideo([weak, mine, grant = std::move(grant)](bool watched) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state || mine != state->generation || !state->waiting) return;  // gone, replaced or cancelled
    // Cleared before grant runs, so a grant that calls Request again keeps its new waiting mark.
    state->waiting = false;
    if (watched) grant();
  });
  return true;
}
