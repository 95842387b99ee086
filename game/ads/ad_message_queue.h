#pragma once
// AdMessageQueue: where the advert plug-in posts its answers. Any thread may post; the game's
// ExternalMessage receiver takes them out on the main thread, once a frame, so a callback never
// runs on the plug-in's thread. Shared between the two, so neither outlives the other's pointer.

#include <optional>
#include <string>

#include "framework/common/concurrent_queue.h"

class AdMessageQueue {
 public:
  void Post(std::string message) { messages_.Enqueue(std::move(message)); }
  std::optional<std::string> Take() { return messages_.Dequeue(); }
  std::size_t Count() const { return messages_.Count(); }

 private:
  ConcurrentQueue<std::string> messages_;
};
