/*
 * Hands out shared matchers that each test for a single component slot, and turns a matcher into
 * readable text. The named accessors pass their slot id to one lookup, which builds the whole
 * table on the first call to any of them and afterwards only indexes it.
 */
#include "game/entities/game_matcher.h"

#include <vector>

#include "game/entities/game_component_ids.h"

namespace {

// The id must lie in 0 to TotalComponents - 1, as the index is not checked. Returned references
// stay valid because the vector is const once built and cannot reallocate.
const platform::EntityMatcher& Single(int id) {
  // Function-local statics: each matcher is made on first use, thread-safely, and never freed.
  static const std::vector<platform::EntityMatcher> matchers = [] {
    std::vector<platform::EntityMatcher> all;
    // Position i holds the matcher for slot i, so Grid() asks for id 5 and gets AllOf({5}). A new
    // slot is covered once TotalComponents grows, but still needs its own accessor below.
    for (int i = 0; i < GameComponentIds::TotalComponents; ++i) all.push_back(platform::EntityMatcher::AllOf({i}));
    return all;
  }();
  return matchers[static_cast<std::size_t>(id)];
}

}  // namespace

const platform::EntityMatcher& GameMatcher::Animator() { return Single(GameComponentIds::Animator); }
const platform::EntityMatcher& GameMatcher::Building() { return Single(GameComponentIds::Building); }
const platform::EntityMatcher& GameMatcher::Crate() { return Single(GameComponentIds::Crate); }
const platform::EntityMatcher& GameMatcher::Experience() { return Single(GameComponentIds::Experience); }
const platform::EntityMatcher& GameMatcher::FrozenHouse() { return Single(GameComponentIds::FrozenHouse); }
const platform::EntityMatcher& GameMatcher::Grid() { return Single(GameComponentIds::Grid); }
const platform::EntityMatcher& GameMatcher::MysteryBox() { return Single(GameComponentIds::MysteryBox); }
const platform::EntityMatcher& GameMatcher::PartyHouse() { return Single(GameComponentIds::PartyHouse); }
const platform::EntityMatcher& GameMatcher::Shake() { return Single(GameComponentIds::Shake); }
const platform::EntityMatcher& GameMatcher::SoftCurrencyGenerator() {
  return Single(GameComponentIds::SoftCurrencyGenerator);
}
const platform::EntityMatcher& GameMatcher::View() { return Single(GameComponentIds::View); }
const platform::EntityMatcher& GameMatcher::World() { return Single(GameComponentIds::World); }

// Names are looked up by slot position, so their order must match the ids. The name list is
// rebuilt on each call, which makes this a poor fit for per-frame code.
std::string GameMatcher::Label(const platform::EntityMatcher& matcher) {
  const std::vector<std::string> names = GameComponentIds::ComponentNameList();
  return matcher.Describe(names);
}
