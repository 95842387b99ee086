#pragma once
// Errors of the entity store. All of them report programming errors (reading an empty slot, adding
// to a filled one, using a destroyed entity, a slot number outside the pool); callers are expected
// to test Has first where a component is optional, and nothing in the store catches them.

#include <stdexcept>
#include <string>

namespace platform {

class EntityStoreError : public std::logic_error {
 public:
  explicit EntityStoreError(const std::string& message) : std::logic_error(message) {}
};

// Get or Remove of a slot that is empty.
class MissingComponentError : public EntityStoreError {
 public:
  explicit MissingComponentError(const std::string& message) : EntityStoreError(message) {}
};

// Add to a slot that is already filled.
class DuplicateComponentError : public EntityStoreError {
 public:
  explicit DuplicateComponentError(const std::string& message) : EntityStoreError(message) {}
};

}  // namespace platform
