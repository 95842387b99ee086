#pragma once
// GameMatcher: one matcher per component of the "Game" pool, each matching the entities that have
// that one component. Each is made on first use and lives for the run.

#include <string>

#include "platform/ecs/entity_matcher.h"

class GameMatcher {
 public:
  GameMatcher() = delete;

  static const platform::EntityMatcher& Animator();
  static const platform::EntityMatcher& Building();
  static const platform::EntityMatcher& Crate();
  static const platform::EntityMatcher& Experience();
  static const platform::EntityMatcher& FrozenHouse();
  static const platform::EntityMatcher& Grid();
  static const platform::EntityMatcher& MysteryBox();
  static const platform::EntityMatcher& PartyHouse();
  static const platform::EntityMatcher& Shake();
  static const platform::EntityMatcher& SoftCurrencyGenerator();
  static const platform::EntityMatcher& View();
  static const platform::EntityMatcher& World();

  // The matcher's label from the component names, e.g. "AllOf(Grid)".
  static std::string Label(const platform::EntityMatcher& matcher);
};
