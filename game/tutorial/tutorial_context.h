#pragma once
// TutorialContext: the set of active tutorial triggers (phase triggers such as "crate_tutorial",
// id + "_completed" and "after_" + id of finished steps) and the two notifications that drive the
// steps. AddTrigger notifies also when the trigger was present already: a repeated phase trigger
// wakes the controller again.

#include <set>
#include <string>
#include <string_view>

#include "framework/common/multicast_event.h"

class TutorialContext {
 public:
  MulticastEvent<const std::string&> OnTriggerAdd;
  MulticastEvent<const std::string&> OnTriggerRemove;

  void AddTrigger(std::string_view triggerName);
  void RemoveTrigger(std::string_view triggerName);
  bool HasTrigger(std::string_view triggerName) const;
  const std::set<std::string, std::less<>>& ActiveTriggers() const { return activeTriggers; }
  // Forgets every trigger without notifying (a new run of the game in the same process).
  void Clear() { activeTriggers.clear(); }

 private:
  std::set<std::string, std::less<>> activeTriggers;
};
