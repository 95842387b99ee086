#pragma once
// A document that reads must write, and what it writes must read back to the same writing.
#include <nlohmann/json.hpp>

#include "framework/common/json_fields.h"
#include "fuzz_check.h"

namespace fuzz_support {

template <class T>
void RoundTrip(const T& value) {
  nlohmann::json once;
  try {
    once = ToJson(value);
  } catch (const JsonWriteError&) {
    FUZZ_CHECK(false, "a document that reads cannot be written");
  }
  T again{};
  try {
    ReadJson(once, again);
  } catch (const JsonReadError&) {
    FUZZ_CHECK(false, "a written document does not read back");
  }
  FUZZ_CHECK(ToJson(again) == once, "a written document reads back to another");
}

}  // namespace fuzz_support
