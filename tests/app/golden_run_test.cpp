// A golden run: one seeded script played at 1/60 s and at 1/30 s frames must end with exactly the
// same gold, experience and entities. What is compared is what the rules make independent of the
// frame length:
//   - crate drops: the timer counts game time and where a crate lands is drawn from the seeded
//     source only when one lands, so the same crates fall on the same cells;
//   - crate openings and merges: fixed experience by building and level;
//   - time away: the gold and the crates paid for an absence follow from the buildings, the time
//     away and the room on the grid alone.
// Live payouts are left out on purpose: one that falls due inside a frame is paid at the frame and
// the next is timed from then, so over a long run their count may differ with the frame length.
// The script therefore reads the totals before any building's first period (5 s) has run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::RunProcess;

json RunSeeded(const std::string& frameStep, const std::string& script) {
  testing_support::TempDir data;
  auto r = RunProcess(QUENBY_EXECUTABLE,
                      {"--headless", "--data-dir", data.Path().string(), "--seed", "5", "--clock",
                       "2026-12-23T10:00:00Z", "--frame-step", frameStep, "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref",
                       "Shop=bool:true", "--script", "-"},
                      script);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto start = r.out.find('{');
  if (start == std::string::npos) return json::object();
  return json::parse(r.out.substr(start, r.out.find('\n', start) - start));
}

struct Totals {
  double gold = 0;
  int experience = 0;
  std::vector<std::string> entities;  // "kind building level x y", in the dump's order
};

Totals TotalsOf(const json& dump) {
  Totals t;
  t.gold = dump["player"]["NewWorldData"][0]["Currency"].get<double>();
  t.experience = dump["player"]["NewWorldData"][0]["Exp"].get<int>();
  for (const auto& world : dump["worlds"]["worlds"]) {
    for (const auto& e : world["entities"]) {
      t.entities.push_back(e["kind"].get<std::string>() + " " + e.value("buildingId", std::string()) + " " +
                           std::to_string(e["level"].get<int>()) + " " + std::to_string(e["x"].get<int>()) + " " +
                           std::to_string(e["y"].get<int>()));
    }
  }
  return t;
}

std::string Cell(const json& entity) {
  return std::to_string(entity["x"].get<int>()) + " " + std::to_string(entity["y"].get<int>());
}

TEST(GoldenRun, ASeededScriptEndsTheSameAtSixtyAndThirtyFramesASecond) {
  // Three crates have fallen after 35 s; the seed says where.
  const json scout = RunSeeded("1/60", "advance 35\ndump worlds\n");
  const json crates = scout["worlds"]["worlds"][0]["entities"];
  ASSERT_EQ(crates.size(), 3u);
  ASSERT_EQ(crates[0]["buildingId"], crates[1]["buildingId"]) << "the first two must be able to merge";

  const auto script = [&](double frameSeconds) {
    std::string s = "advance 35\n";
    for (const auto& c : crates) s += "tap-cell 0 " + Cell(c) + "\n";
    s += "frames 10\ndrag-cell 0 " + Cell(crates[0]) + " " + Cell(crates[1]) + "\nframes 10\n";
    // The pause is handled one frame before the time away and the resume right after it, so the
    // clocks also move by one frame in between: the absence leaves that frame out, and both runs
    // are away exactly one hour (real time passing, not a clock change, which pays nothing).
    s += "pause\nframes 1\naway " + std::to_string(3600.0 - frameSeconds) + "\nresume\nframes 1\ndump\n";
    return s;
  };
  const Totals sixty = TotalsOf(RunSeeded("1/60", script(1.0 / 60)));
  const Totals thirty = TotalsOf(RunSeeded("1/30", script(1.0 / 30)));

  // The run did what it is meant to compare: crates opened and merged, an hour paid, crates for it.
  EXPECT_GT(sixty.gold, 0);
  EXPECT_GT(sixty.experience, 0);
  int levelOne = 0, waiting = 0;
  for (const std::string& e : sixty.entities) {
    if (e.rfind("building ", 0) == 0 && e.find(" 1 ") != std::string::npos) ++levelOne;
    if (e.rfind("crate ", 0) == 0) ++waiting;
  }
  EXPECT_EQ(levelOne, 1);
  EXPECT_GT(waiting, 0) << "the hour away drops crates";

  EXPECT_EQ(thirty.gold, sixty.gold);
  EXPECT_EQ(thirty.experience, sixty.experience);
  EXPECT_EQ(thirty.entities, sixty.entities);
}

}  // namespace
