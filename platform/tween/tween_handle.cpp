/*
 * Locks the weak manager pointer for the length of one call, so a vanished manager gives false,
 * not a dangling access.
 */
#include "platform/tween/tween_handle.h"

#include "platform/tween/tween_manager.h"

namespace platform {

bool TweenHandle::IsActive() const {
  const std::shared_ptr<TweenManager> manager = manager_.lock();
  return manager && manager->IsActive(*this);
}

bool TweenHandle::Cancel() const {
  const std::shared_ptr<TweenManager> manager = manager_.lock();
  return manager && manager->Cancel(*this);
}

}  // namespace platform
