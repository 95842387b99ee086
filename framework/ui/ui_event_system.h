#pragma once
// UIEventSystem: named events between views and their controllers, one per scene. A listener
// list is created on first registration; sending an unknown event does nothing. Listeners run in
// registration order, inside SendEvent, on a copy of the list (one added meanwhile is not called
// this time).
//
// Template form (registered as "UIEventSystem"): { "type": "UIEventSystem" }

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/data_value.h"
#include "framework/services/shared_callback.h"
#include "framework/ui/ui_event_data.h"
#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

// One event's listeners. Removal finds a listener by identity: keep the SharedCallback registered.
using UIEventListener = SharedCallback<void(const UIEventData&)>;
using UIEvent = std::vector<UIEventListener>;

class UIEventSystem : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "UIEventSystem";
  static void Register(platform::TemplateLibrary& templates);

  void RegisterListener(std::string_view eventName, UIEventListener listener);
  // Removes one registration (the most recent) when the event exists.
  void DeregisterListener(std::string_view eventName, const UIEventListener& listener);
  void SendEvent(std::string_view eventName, DataValue senderObj, DataValue payload);

  std::size_t ListenerCount(std::string_view eventName) const;

 private:
  std::map<std::string, UIEvent, std::less<>> eventDictionary;
};
