#pragma once
// EntityComponent: base of the data objects stored in an entity's numbered slots.
//
// A component is a plain bag of fields that the caller fills after Add or Replace. The store
// recycles component objects instead of deleting them: a removed component goes onto its pool's
// recycling stack for that slot and is handed out again, fields untouched, by the next Add or
// Replace of the same type in that slot. So a field that an add operation does not set keeps
// whatever value the object last had (a brand-new object starts from its default member values).

namespace platform {

class EntityComponent {
 public:
  EntityComponent() = default;
  virtual ~EntityComponent() = default;
  EntityComponent(const EntityComponent&) = delete;
  EntityComponent& operator=(const EntityComponent&) = delete;
};

}  // namespace platform
