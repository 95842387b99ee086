/*
 * Keeps one listener list per event name in a single process-wide state, in order of registration.
 * Adding appends a shared record, and a dispatch walks a copy of the list backwards, checking the
 * live list before each call. Removal by callback, by reference and of once-records goes through
 * the same first-match erase.
 */
#include "framework/services/event_dispatcher.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Record = std::shared_ptr<const EventLisenerData>;
using RecordList = std::vector<Record>;

struct DispatcherState {
  // Records are shared so that a dispatch can hold its starting list while listeners change it.
  std::unordered_map<std::string, RecordList> eventBinderMap;
  IdentifierSource listenerRefSource = GuidSource::FromRandomDevice();
};

DispatcherState& State() {
  static DispatcherState state;
  return state;
}

// Null means the event never had a listener since the last full clear. A list emptied by removals
// stays in the map, so it is found with size 0.
RecordList* ListOf(std::string_view eventType) {
  auto& map = State().eventBinderMap;
  auto found = map.find(std::string(eventType));
  return found == map.end() ? nullptr : &found->second;
}

template <typename Predicate>
void RemoveFirst(std::string_view eventType, Predicate matches) {
  RecordList* list = ListOf(eventType);
  if (!list) return;
  auto found = std::find_if(list->begin(), list->end(), [&](const Record& r) { return matches(*r); });
  if (found != list->end()) list->erase(found);
}

// Compares record pointers, not contents, and looks the list up afresh because a callback may have
// erased from it or cleared the whole map.
bool StillRegistered(std::string_view eventType, const Record& record) {
  const RecordList* list = ListOf(eventType);
  return list && std::find(list->begin(), list->end(), record) != list->end();
}

}  // namespace

std::string EventDispatcher::AddEventListener(std::string_view i_eventType, EventDispatchAction i_dispatchCallbackAction,
                                              bool i_dispatchOnce) {
  if (i_eventType.empty() || !i_dispatchCallbackAction) return {};
  DispatcherState& state = State();
  std::string ref = state.listenerRefSource();
  state.eventBinderMap[std::string(i_eventType)].push_back(std::make_shared<const EventLisenerData>(
      std::string(i_eventType), std::move(i_dispatchCallbackAction), ref, i_dispatchOnce));
  return ref;
}

void EventDispatcher::DispatchEvent(std::string_view i_eventType, const EventPayload& i_eventPayload) {
  if (i_eventType.empty()) return;
  const RecordList* live = ListOf(i_eventType);
  if (!live) return;
  // Copied before any callback runs, since a callback that adds or removes listeners can
  // reallocate the live vector. The copy also keeps a removed record alive while its own callback
  // is still running.
  const RecordList snapshot = *live;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const Record& record = *it;
    if (!StillRegistered(i_eventType, record)) continue;
    // Removal comes before the call: if the callback dispatches the same event again, the inner
    // dispatch no longer finds this record, and a throw cannot leave it registered.
    if (record->DispatchOnce) {
      RemoveFirst(i_eventType, [&](const EventLisenerData& r) { return &r == record.get(); });
    }
    if (record->DispatchCallback) record->DispatchCallback(record->EventType, i_eventPayload);
  }
}

void EventDispatcher::RemoveEventListener(std::string_view i_eventType, const EventDispatchAction& i_dispatchCallbackAction) {
  if (i_eventType.empty() || !i_dispatchCallbackAction) return;
  RemoveFirst(i_eventType, [&](const EventLisenerData& r) { return r.DispatchCallback == i_dispatchCallbackAction; });
}

void EventDispatcher::RemoveEventListener(std::string_view i_eventType, std::string_view i_listenerRef) {
  if (i_eventType.empty()) return;
  RemoveFirst(i_eventType, [&](const EventLisenerData& r) { return r.ListenerRef == i_listenerRef; });
}

std::size_t EventDispatcher::EventListenerCountByType(std::string_view i_eventType) {
  if (i_eventType.empty()) return 0;
  const RecordList* list = ListOf(i_eventType);
  return list ? list->size() : 0;
}

void EventDispatcher::SetListenerRefSource(IdentifierSource source) {
  // An empty function is replaced here because AddEventListener calls the source unchecked, and
  // calling an empty std::function throws.
  State().listenerRefSource = source ? std::move(source) : IdentifierSource(GuidSource::FromRandomDevice());
}

void EventDispatcher::RemoveAllEventListeners() { State().eventBinderMap.clear(); }

