#pragma once
// ThreadUtils: runs an action on a thread of its own.

#include <functional>
#include <thread>

class ThreadUtils {
 public:
  // Starts a thread of normal priority running `i_action` and returns it. The returned thread
  // joins when it is destroyed, so an action never outlives what its owner keeps alive; detach it
  // explicitly to let it run on alone.
  static std::jthread runOnThread(std::function<void()> i_action);
};
