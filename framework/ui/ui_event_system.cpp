/*
 * Keeps a map from event name to listener list and calls the listeners synchronously when that
 * name is sent. Register makes the component available to templates.
 */
#include "framework/ui/ui_event_system.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/template_library.h"

void UIEventSystem::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json&, platform::SceneObject&, platform::TemplateContext&) {
    return std::unique_ptr<platform::Component>(std::make_unique<UIEventSystem>());
  });
}

// The lookup works on the string_view directly, so a string is built only for a new name.
// Duplicates are kept: a listener registered twice runs twice.
void UIEventSystem::RegisterListener(std::string_view eventName, UIEventListener listener) {
  auto found = eventDictionary.find(eventName);
  if (found == eventDictionary.end()) found = eventDictionary.emplace(std::string(eventName), UIEvent{}).first;
  found->second.push_back(std::move(listener));
}

void UIEventSystem::DeregisterListener(std::string_view eventName, const UIEventListener& listener) {
  const auto found = eventDictionary.find(eventName);
  if (found == eventDictionary.end()) return;
  UIEvent& listeners = found->second;
  // The reverse search finds the newest match, and stepping on once before base() turns it into a
  // forward iterator to that same element. For [A, B, A] and A this erases index 2, leaving [A,
  // B].
  const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
  if (last != listeners.rend()) listeners.erase(std::next(last).base());
}

void UIEventSystem::SendEvent(std::string_view eventName, DataValue senderObj, DataValue payload) {
  const auto found = eventDictionary.find(eventName);
  if (found == eventDictionary.end()) return;
  const UIEventData data{std::move(senderObj), std::move(payload)};
  // Listeners may register or deregister while they run, which would invalidate iteration over the
  // stored list. One removed meanwhile is still called this time.
  const UIEvent listeners = found->second;
  for (const UIEventListener& listener : listeners) listener(data);
}

std::size_t UIEventSystem::ListenerCount(std::string_view eventName) const {
  const auto found = eventDictionary.find(eventName);
  return found == eventDictionary.end() ? 0 : found->second.size();
}
