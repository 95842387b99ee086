#pragma once
// The debug log. Lines go to standard error unless a sink is installed; tests capture them with
// LogCapture. Soft problems are logged and the flow continues; nothing here throws.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Replaces the sink; returns the previous one. An empty sink restores standard error.
LogSink SetLogSink(LogSink sink);
// Lines below this level are dropped (default: Info, or Debug when QUENBY_DEBUG_LOG is set).
void SetLogLevel(LogLevel minimum);

// Collects every line logged while it lives (and still forwards nothing to standard error).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace platform
