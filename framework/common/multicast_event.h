#pragma once
// MulticastEvent: a list of listeners called synchronously, in registration order, by Invoke.
//
// Listeners may add or remove listeners (themselves included) while the event runs: a listener
// removed during a run is not called later in that run, one added during a run is first called by
// the next run. A copied event starts with no listeners, so copying a record never copies who is
// listening to it; a moved event takes its listeners along.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class MulticastEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  MulticastEvent() = default;
  MulticastEvent(const MulticastEvent&) noexcept {}
  MulticastEvent& operator=(const MulticastEvent&) noexcept { return *this; }
  MulticastEvent(MulticastEvent&&) noexcept = default;
  MulticastEvent& operator=(MulticastEvent&&) noexcept = default;
  ~MulticastEvent() = default;

  // `owner` is an optional tag that lets one party find or drop all of its listeners at once.
  ListenerId Add(Callback callback, const void* owner = nullptr) {
    if (!callback) return 0;
    const ListenerId id = ++lastId_;
    listeners_.push_back({id, owner, std::move(callback)});
    return id;
  }

  bool Remove(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }

  std::size_t RemoveOwner(const void* owner) {
    const auto before = listeners_.size();
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
    return before - listeners_.size();
  }

  bool HasOwner(const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [owner](const Listener& l) { return l.owner == owner; });
  }

  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const Listener& l : listeners_) ids.push_back(l.id);
    for (ListenerId id : ids) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
      if (it == listeners_.end()) continue;
      Callback callback = it->callback;  // the listener may remove itself while it runs
      callback(args...);
    }
  }

 private:
  struct Listener {
    ListenerId id;
    const void* owner;
    Callback callback;
  };

  std::vector<Listener> listeners_;
  ListenerId lastId_ = 0;
};
