#pragma once
// The process-wide, string-keyed event dispatcher.
//
// Unlike every other listener list of the system, a dispatch calls an event's listeners from the
// newest to the oldest. Listeners may add and remove listeners while a dispatch runs; the rule is:
// - a dispatch calls the records that were registered when it began, newest first;
// - a record removed before its turn (by any listener) is skipped;
// - a record added during the dispatch is not called by it, only by later dispatches;
// - a once-record is removed by its own reference just before its callback runs, so it is called
//   at most once, even when its callback dispatches the same event again or throws.
// An error raised by a listener propagates out of DispatchEvent and skips the rest of that dispatch.
//
// Callbacks have identity (SharedCallback): RemoveEventListener(type, callback) removes the first
// record holding a copy of that very callback object. Main thread only; no locks.

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/services/event_lisener_data.h"
#include "framework/services/guid_source.h"

class EventDispatcher {
 public:
  using EventDispatchAction = ::EventDispatchAction;

  EventDispatcher() = delete;

  // The new record's unique reference, or "" (nothing registered) for an empty name or an empty
  // callback.
  static std::string AddEventListener(std::string_view i_eventType, EventDispatchAction i_dispatchCallbackAction,
                                      bool i_dispatchOnce);

  // Nothing for an empty name or an event nobody listens to.
  static void DispatchEvent(std::string_view i_eventType, const EventPayload& i_eventPayload = {});

  // Removes the first record of the event holding this callback; nothing for an empty name, an
  // unknown event or an empty callback.
  static void RemoveEventListener(std::string_view i_eventType, const EventDispatchAction& i_dispatchCallbackAction);
  // Removes the first record of the event with this reference.
  static void RemoveEventListener(std::string_view i_eventType, std::string_view i_listenerRef);

  // 0 for an empty name or an unknown event.
  static std::size_t EventListenerCountByType(std::string_view i_eventType);

  // Where listener references come from; the default (also for an empty source) is a GuidSource
  // seeded by the system.
  static void SetListenerRefSource(IdentifierSource source);
  // Forgets every listener of every event (process shutdown and test isolation).
  static void RemoveAllEventListeners();
};
