/*
 * Passes each line to the installed sink or, without one, to standard error; one mutex guards the
 * sink and the minimum level. A capture installs its own sink and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {
struct LogState {
  std::mutex mutex;
  LogSink sink;
  LogLevel minimum = std::getenv("QUENBY_DEBUG_LOG") ? LogLevel::Debug : LogLevel::Info;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& s = State();
  LogSink sink;
  {
    std::lock_guard lock(s.mutex);
    // The minimum only filters standard error: a sink receives lines of every level.
    if (level < s.minimum && !s.sink) return;
    // Copied so that it runs unlocked; a sink that logs or replaces the sink would otherwise
    // deadlock.
    sink = s.sink;
  }
  if (sink) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogSink SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogSink previous = std::move(s.sink);
  s.sink = std::move(sink);
  return previous;
}

void SetLogLevel(LogLevel minimum) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimum = minimum;
}

LogCapture::LogCapture() {
  previous_ = SetLogSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace platform
