/*
 * Builds slot lists in one canonical form and tests entities against them; the pool relies on that
 * form to find an existing group by plain equality.
 */
#include "platform/ecs/entity_matcher.h"

#include <algorithm>

#include "platform/ecs/entity.h"

namespace platform {

EntityMatcher EntityMatcher::AllOf(std::initializer_list<int> slots) {
  return AllOf(std::span<const int>(slots.begin(), slots.size()));
}

EntityMatcher EntityMatcher::AllOf(std::span<const int> slots) {
  EntityMatcher matcher;
  matcher.slots_.assign(slots.begin(), slots.end());
  // std::unique drops only neighbouring repeats, so the sort comes first: {3, 1, 3} becomes {1, 3,
  // 3}, then {1, 3}.
  std::sort(matcher.slots_.begin(), matcher.slots_.end());
  matcher.slots_.erase(std::unique(matcher.slots_.begin(), matcher.slots_.end()), matcher.slots_.end());
  return matcher;
}

bool EntityMatcher::Matches(const Entity& entity) const { return entity.HasAll(slots_); }

std::string EntityMatcher::Describe(std::span<const std::string> slotNames) const {
  std::string text = "AllOf(";
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (i > 0) text += ", ";
    int slot = slots_[i];
    // Slots are not checked against a pool here, so a number without a name prints as digits.
    bool named = slot >= 0 && static_cast<std::size_t>(slot) < slotNames.size();
    text += named ? slotNames[static_cast<std::size_t>(slot)] : std::to_string(slot);
  }
  return text + ")";
}

}  // namespace platform
