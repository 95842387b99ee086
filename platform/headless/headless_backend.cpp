/*
 * Passes the queued input and notifications on when a frame polls.
 */
#include "platform/headless/headless_backend.h"

namespace platform {

void HeadlessBackend::PollEvents(Input& input, ApplicationEvents& events) {
  DeliverQueued(input, events);
}

}  // namespace platform
