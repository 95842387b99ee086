/*
 * Feeds merges at chosen times to the combo controller and compares the times at which a sound was
 * heard. A manual clock sets the universal time before each OnMerge, and a recording player keeps
 * the ids it was asked to play.
 */
#include "game/economy/merge_combo_controller.h"

#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/time/date_time.h"
#include "support/recording_sound_player.h"

namespace {

struct ComboCase {
  const char* what;
  std::vector<double> mergesAt;  // seconds of universal time
  std::vector<double> soundAt;
};

TEST(MergeComboController, PlaysTheMergeSoundOncePerQuickSeriesOfMerges) {
  // A merge up to and including 3 s after the previous one stays silent. A later one sounds but
  // does not open a new combo, so after 4 and 10 the merge at 11 sounds too. A clock that went
  // back counts as late.
  const ComboCase cases[] = {
      {"a single merge", {0}, {0}},
      {"a quick series", {0, 1, 2, 3}, {0}},
      {"exactly at the timeout counts in", {0, 3}, {0}},
      {"each merge extends the combo", {0, 2, 4, 10}, {0, 10}},
      {"the merge after a late one starts afresh", {0, 2, 4, 10, 11}, {0, 10, 11}},
      {"far apart", {0, 5, 10}, {0, 5, 10}},
      {"the clock moved back an hour", {0, -3600, -3599}, {0, -3600, -3599}},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Engine engine{platform::EngineConfig{}, nullptr};
    platform::Engine::Scope scope{engine};
    const std::int64_t start = 638'000'000'000'000'000;
    auto& clock = engine.clock.UseManualDeviceClock(start);
    RecordingSoundPlayer sounds;
    MergeComboController combo(sounds);
    GameEntity dragged, collided;
    std::vector<double> heard;
    for (double t : c.mergesAt) {
      clock.SetUtcTicks(start + static_cast<std::int64_t>(t * platform::kTicksPerSecond));
      // A merge was heard if it made the list of played ids longer.
      const std::size_t before = sounds.played.size();
      combo.OnMerge(dragged, collided);
      if (sounds.played.size() > before) heard.push_back(t);
    }
    EXPECT_EQ(heard, c.soundAt);
    for (const std::string& id : sounds.played) EXPECT_EQ(id, "buildingsMerged");
  }
}

}  // namespace
