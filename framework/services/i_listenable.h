/*
 * Gives an owner of listeners one virtual accessor to implement, while free templates do the
 * forwarding. Broadcaster must return the same registry each time, or a listener added through one
 * call is not there for the next.
 */
#pragma once
// Something that owns an EventBroadcaster, plus the operations every such object offers by
// forwarding to it: AddListener(target, key, callback), FireListeners, RemoveListener and
// ResetListeners.

#include <any>
#include <type_traits>
#include <utility>

#include "framework/services/event_broadcaster.h"

template <typename TEventKey, typename TData = std::any>
class IListenable {
 public:
  virtual ~IListenable() = default;

  virtual EventBroadcaster<TEventKey, TData>& Broadcaster() = 0;
};

// Only target takes part in deduction; type_identity_t lets the key convert, so a string literal
// works for a std::string key.
template <typename TEventKey, typename TData>
void AddListener(IListenable<TEventKey, TData>& target, const std::type_identity_t<TEventKey>& eventType,
                 typename EventBroadcaster<TEventKey, TData>::Callback callBack) {
  target.Broadcaster().AddListener(eventType, std::move(callBack));
}

// The data converts too: with the default TData, passing 5 wraps it in a std::any.
template <typename TEventKey, typename TData>
void FireListeners(IListenable<TEventKey, TData>& target, const std::type_identity_t<TEventKey>& eventType,
                   const std::type_identity_t<TData>& optionalData) {
  target.Broadcaster().FireListeners(eventType, optionalData);
}

// Pass a copy of the callback that was added; a fresh lambda becomes a new identity and matches
// nothing.
template <typename TEventKey, typename TData>
void RemoveListener(IListenable<TEventKey, TData>& target, const std::type_identity_t<TEventKey>& eventType,
                    const typename EventBroadcaster<TEventKey, TData>::Callback& callBack) {
  target.Broadcaster().RemoveListener(eventType, callBack);
}

template <typename TEventKey, typename TData>
void ResetListeners(IListenable<TEventKey, TData>& target) {
  target.Broadcaster().ResetListeners();
}
