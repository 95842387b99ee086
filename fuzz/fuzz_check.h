#pragma once
// What every fuzz target shares: a check that reports the broken property and aborts (so the
// fuzzer keeps the input), and a quiet log, since damaged input is logged on purpose.
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

#define FUZZ_CHECK(condition, what)                                                        \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, what); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (false)

namespace fuzz_support {
inline void QuietLog() {
  static const bool once = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    return true;
  }();
  static_cast<void>(once);
}
}  // namespace fuzz_support
