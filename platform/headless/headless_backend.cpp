#include "platform/headless/headless_backend.h"

namespace platform {

void HeadlessBackend::PollEvents(Input& input, ApplicationEvents& events) {
  std::vector<Event> pending;
  pending.swap(queue_);
  for (auto& e : pending) e(input, events);
}

}  // namespace platform
