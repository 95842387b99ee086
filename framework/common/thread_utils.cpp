#include "framework/common/thread_utils.h"

#include <exception>

#include "platform/core/log.h"

std::jthread ThreadUtils::runOnThread(std::function<void()> i_action) {
  return std::jthread([action = std::move(i_action)] {
    if (!action) return;
    // An exception leaving a thread would end the process; it is logged instead.
    try {
      action();
    } catch (const std::exception& e) {
      platform::LogError(fmt::format("ThreadUtils: action failed: {}", e.what()));
    } catch (...) {
      platform::LogError("ThreadUtils: action failed");
    }
  });
}
