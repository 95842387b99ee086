#pragma once
// Where the shipped resources are: $QUENBY_RESOURCES (set by CTest), else "resources" under the
// working folder (the repository root, where every test runs).

#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline std::filesystem::path ShippedResources() {
  const char* fromEnvironment = std::getenv("QUENBY_RESOURCES");
  return fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                : std::filesystem::path("resources");
}

}  // namespace testing_support
