#pragma once
// UIEvent: listeners called in the order they were added. A listener may add or remove listeners
// (itself included) while the event runs; those changes apply from the next invocation.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id AddListener(Listener listener) {
    Id id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(Id id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    // A copy, so listeners may edit the list while it runs.
    auto snapshot = listeners_;
    for (auto& entry : snapshot) entry.call(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener call;
  };
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
};

}  // namespace platform
