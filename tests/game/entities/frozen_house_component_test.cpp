/*
 * Runs a table of times through FrozenHouseComponent and compares State and Process with the
 * expected pair, so the edges between cooling, freezing and frozen are pinned one tick at a time.
 */
#include "game/entities/frozen_house_component.h"

#include <gtest/gtest.h>

namespace {

// State and process are expected separately because they can disagree: with coolDown 0 the row at
// 150 is None, yet its process is (150 - 100) / (200 - 100) = 0.5.
struct StateCase {
  const char* what;
  std::int64_t coolDown, begin, end, now;
  FrozenHouseState state;
  float process;
};

TEST(FrozenHouseComponent, StateAndProcessFollowTheCycleBoundaries) {
  const StateCase cases[] = {
      {"no cool-down set", 0, 100, 200, 150, FrozenHouseState::None, 0.5f},
      {"before the cool-down", 50, 100, 200, 49, FrozenHouseState::None, 0.0f},
      {"exactly at the cool-down", 50, 100, 200, 50, FrozenHouseState::CoolDown, 0.0f},
      {"just before the begin", 50, 100, 200, 99, FrozenHouseState::CoolDown, 0.0f},
      {"at the begin", 50, 100, 200, 100, FrozenHouseState::None, 0.0f},
      {"half way", 50, 100, 200, 150, FrozenHouseState::Freezing, 0.5f},
      {"at the end", 50, 100, 200, 200, FrozenHouseState::Frozen, 1.0f},
      {"long after", 50, 100, 200, 9000, FrozenHouseState::Frozen, 1.0f},
      {"begin unset", 50, 0, 200, 150, FrozenHouseState::None, 0.0f},
      {"end unset, still cooling", 50, 100, 0, 60, FrozenHouseState::CoolDown, 0.0f},
      {"empty freeze span reached", 50, 100, 100, 100, FrozenHouseState::Frozen, 1.0f},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new component per row keeps times from leaking between rows.
    FrozenHouseComponent f;
    f.CoolDownTime = c.coolDown;
    f.BeginTime = c.begin;
    f.EndTime = c.end;
    EXPECT_EQ(f.State(c.now), c.state);
    EXPECT_FLOAT_EQ(f.Process(c.now), c.process);
  }
}

}  // namespace
