#pragma once
// A per-key listener registry: callbacks registered for one key are called, oldest first, when that
// key is fired, and no others.
//
// Callbacks have identity (SharedCallback): adding a callback already registered for the key does
// nothing, and removal finds it again by that identity. Listeners may add and remove listeners
// while the key is being fired: a firing calls the callbacks registered when it began, skipping any
// removed before their turn; callbacks added meanwhile are called from the next firing on.

#include <algorithm>
#include <any>
#include <map>
#include <utility>
#include <vector>

#include "framework/services/shared_callback.h"

template <typename TEventKey, typename TData = std::any>
class EventBroadcaster {
 public:
  using Callback = SharedCallback<void(const TEventKey& key, const TData& data)>;

  // Appends the callback to the key's list unless it is already in it; an empty callback is ignored.
  void AddListener(const TEventKey& eventType, Callback callBack) {
    if (!callBack) return;
    std::vector<Callback>& list = _listeners[eventType];
    if (std::find(list.begin(), list.end(), callBack) == list.end()) list.push_back(std::move(callBack));
  }

  void FireListeners(const TEventKey& eventType, const TData& optionalData) {
    auto found = _listeners.find(eventType);
    if (found == _listeners.end()) return;
    const std::vector<Callback> snapshot = found->second;
    for (const Callback& callBack : snapshot) {
      if (IsRegistered(eventType, callBack)) callBack(eventType, optionalData);
    }
  }

  void RemoveListener(const TEventKey& eventType, const Callback& callBack) {
    auto found = _listeners.find(eventType);
    if (found == _listeners.end()) return;
    auto position = std::find(found->second.begin(), found->second.end(), callBack);
    if (position != found->second.end()) found->second.erase(position);
  }

  void ResetListeners() { _listeners.clear(); }

 private:
  bool IsRegistered(const TEventKey& eventType, const Callback& callBack) const {
    auto found = _listeners.find(eventType);
    return found != _listeners.end() &&
           std::find(found->second.begin(), found->second.end(), callBack) != found->second.end();
  }

  std::map<TEventKey, std::vector<Callback>> _listeners;
};
