/*
 * Both notifications go out after the set has changed, so a listener calling HasTrigger sees the
 * new state; removing an absent name still notifies.
 */
#include "game/tutorial/tutorial_context.h"

void TutorialContext::AddTrigger(std::string_view triggerName) {
  std::string name(triggerName);
  activeTriggers.insert(name);
  OnTriggerAdd.Invoke(name);
}

void TutorialContext::RemoveTrigger(std::string_view triggerName) {
  std::string name(triggerName);
  if (auto it = activeTriggers.find(name); it != activeTriggers.end()) activeTriggers.erase(it);
  OnTriggerRemove.Invoke(name);
}

bool TutorialContext::HasTrigger(std::string_view triggerName) const { return activeTriggers.contains(triggerName); }
