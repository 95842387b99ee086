// The preferences adapter's typed text ("value#T#type name"), read back from a stored string:
// any text reads as one of the five persisted types or as nothing, never as anything else, and
// what it reads as writes back to a text that reads as the same value.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/persistence/player_prefs_adapter.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<PersistencyValue> value = PlayerPrefsAdapter::DeserializeObject(text);
  if (!value) return 0;
  const std::string written = PlayerPrefsAdapter::SerializeObject(*value);
  const std::optional<PersistencyValue> again = PlayerPrefsAdapter::DeserializeObject(written);
  FUZZ_CHECK(again.has_value(), "a value's typed text does not read back");
  FUZZ_CHECK(again->index() == value->index(), "a value's typed text reads back as another type");
  FUZZ_CHECK(PlayerPrefsAdapter::SerializeObject(*again) == written, "a value's typed text reads back changed");
  return 0;
}
