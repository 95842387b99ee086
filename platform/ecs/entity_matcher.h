#pragma once
// EntityMatcher: which entities a group holds. "All of" a set of slots: an entity matches when every
// listed slot is filled.

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Entity;

class EntityMatcher {
 public:
  // The slots are kept sorted and without repeats, so matchers listing the same slots are equal.
  static EntityMatcher AllOf(std::initializer_list<int> slots);
  static EntityMatcher AllOf(std::span<const int> slots);

  const std::vector<int>& Slots() const { return slots_; }
  bool Matches(const Entity& entity) const;
  // "AllOf(Grid, View)" with the given slot names; a slot without a name shows its number.
  std::string Describe(std::span<const std::string> slotNames) const;

  bool operator==(const EntityMatcher&) const = default;

 private:
  std::vector<int> slots_;
};

}  // namespace platform
