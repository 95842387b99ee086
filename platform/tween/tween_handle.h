#pragma once
// TweenHandle: names one started tween. Null when default-constructed. A handle to a tween that
// completed, was cancelled, lost its target, or whose manager is gone stays harmless: IsActive
// reads false and Cancel does nothing. A slot's generation changes whenever its tween ends, so a
// handle never names a later tween.

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsNull() const { return generation_ == 0; }
  // Still running (or waiting out its delay) on a living target.
  bool IsActive() const;
  // Stops it where it is, without its completion; whether it was active.
  bool Cancel() const;

 private:
  friend class TweenManager;
  TweenHandle(std::weak_ptr<TweenManager> manager, std::uint32_t index, std::uint32_t generation)
      : manager_(std::move(manager)), index_(index), generation_(generation) {}

  std::weak_ptr<TweenManager> manager_;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
