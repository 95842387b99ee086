// The tutorial document: any text reads or is refused without a crash, and a document that reads
// writes and reads back to the same writing.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/data/tutorial_data.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  TutorialDataRoot tutorial;
  try {
    ReadJson(ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "Data/tutorial"), tutorial);
  } catch (const JsonReadError&) {
    return 0;
  }
  fuzz_support::RoundTrip(tutorial);
  return 0;
}
