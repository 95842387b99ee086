#pragma once
// One listener record of the EventDispatcher: the event it listens to, its callback, the unique
// reference AddEventListener handed out for it, and whether it is removed after one call.

#include <any>
#include <string>
#include <unordered_map>
#include <utility>

#include "framework/services/shared_callback.h"

// A dispatch's named values; empty when the event carries none.
using EventPayload = std::unordered_map<std::string, std::any>;

using EventDispatchAction = SharedCallback<void(const std::string& i_eventType, const EventPayload& i_eventPayload)>;

struct EventLisenerData {
  EventLisenerData() = default;
  EventLisenerData(std::string i_eventType, EventDispatchAction i_dispatchCallback, std::string i_listenerRef,
                   bool i_dispatchOnce)
      : EventType(std::move(i_eventType)),
        DispatchCallback(std::move(i_dispatchCallback)),
        ListenerRef(std::move(i_listenerRef)),
        DispatchOnce(i_dispatchOnce) {}

  std::string EventType;
  EventDispatchAction DispatchCallback;
  std::string ListenerRef;
  bool DispatchOnce = false;
};
