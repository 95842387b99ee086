// The pacing simulator as a tuner runs it: the executable with --simulate, its tables and plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {
using testing_support::RunProcess;

struct Outcome {
  int exitCode;
  std::string summary;
  std::string world1, world2;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Outcome Simulate(const std::vector<std::string>& extra, const std::filesystem::path& out) {
  std::vector<std::string> args{"--out", out.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  auto r = RunProcess(QUENBY_EXECUTABLE, args, "");
  return {r.exitCode, r.out + r.err, Slurp(out / "world1.csv"), Slurp(out / "world2.csv")};
}

// The summary's line that starts with `prefix`.
std::string Line(const std::string& summary, const std::string& prefix) {
  const std::size_t at = summary.find(prefix);
  return at == std::string::npos ? std::string() : summary.substr(at, summary.find('\n', at) - at);
}

// Skipping quiet frames must end exactly where stepping every frame ends: the same payouts,
// crates, merges, purchases, videos and levels at the same moments, row for row.
TEST(PacingSimulator, SkippingQuietFramesEndsAsSteppingEveryFrame) {
  testing_support::TempDir dir;
  const std::vector<std::string> run{"--simulate", "0.006", "--policy", "active", "--seed", "7", "--videos", "accept"};
  Outcome skipping = Simulate(run, dir.Path() / "skip");
  std::vector<std::string> every = run;
  every.push_back("--every-frame");
  Outcome stepping = Simulate(every, dir.Path() / "every");
  ASSERT_EQ(skipping.exitCode, 0) << skipping.summary;
  ASSERT_EQ(stepping.exitCode, 0) << stepping.summary;
  EXPECT_GT(std::count(skipping.world1.begin(), skipping.world1.end(), '\n'), 3) << skipping.world1;
  EXPECT_EQ(skipping.world1, stepping.world1);
  EXPECT_EQ(skipping.world2, stepping.world2);
  const std::string videos = Line(skipping.summary, "rewarded videos watched: ");
  EXPECT_NE(videos, "") << skipping.summary;
  EXPECT_NE(videos, "rewarded videos watched: 0") << skipping.summary;
  EXPECT_EQ(videos, Line(stepping.summary, "rewarded videos watched: "));
}

// Videos are declined unless asked for: the same run watches none.
TEST(PacingSimulator, DeclinesVideosUnlessToldToAcceptThem) {
  testing_support::TempDir dir;
  Outcome r = Simulate({"--simulate", "0.004", "--policy", "active", "--seed", "7"}, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.summary;
  EXPECT_NE(r.summary.find("videos declined"), std::string::npos) << r.summary;
  EXPECT_EQ(Line(r.summary, "rewarded videos watched: "), "rewarded videos watched: 0") << r.summary;
}

// The first world's purchases in the summary's last line about it.
int FirstWorldPurchases(const std::string& summary) {
  const std::string line = Line(summary, "first world at the end:");
  const std::size_t at = line.find("purchases ");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + 10));
}

// The daily visitor spends its gold in the shop as the active player does; the casual player only
// opens and merges. The same five minutes of play.
TEST(PacingSimulator, TheIdleVisitorShopsAndTheCasualPlayerDoesNot) {
  testing_support::TempDir dir;
  struct Case {
    const char* policy;
    bool shops;
  };
  for (const Case& c : {Case{"idle", true}, Case{"casual", false}}) {
    Outcome r = Simulate({"--simulate", "0.004", "--policy", c.policy}, dir.Path() / c.policy);
    ASSERT_EQ(r.exitCode, 0) << r.summary;
    const int purchases = FirstWorldPurchases(r.summary);
    ASSERT_GE(purchases, 0) << r.summary;
    EXPECT_EQ(purchases > 0, c.shops) << c.policy << '\n' << r.summary;
  }
}

TEST(PacingSimulator, WritesTablesPlotsAndASummary) {
  testing_support::TempDir dir;
  Outcome r = Simulate({"--simulate", "0.002", "--policy", "casual"}, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.summary;
  EXPECT_EQ(r.world1.rfind("time_s,played_s,real_level,experience,gold,gold_per_second,buildings_level_0", 0), 0u);
  EXPECT_NE(r.world1.find("purchases,prestige\n"), std::string::npos);
  for (const char* plot : {"level.svg", "gold_per_second.svg", "level_wait.svg"}) {
    const std::string svg = Slurp(dir.Path() / plot);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u) << plot;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << plot;
  }
  EXPECT_NE(r.summary.find("first world real level"), std::string::npos) << r.summary;
  EXPECT_NE(r.summary.find("second world opens: not within the run"), std::string::npos) << r.summary;
}

TEST(PacingSimulator, RefusesWhatItCannotRun) {
  testing_support::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--simulate", "0"}, "--simulate takes"},
      {{"--simulate", "-1"}, "--simulate takes"},
      {{"--simulate", "400"}, "--simulate takes"},
      {{"--simulate", "abc"}, "--simulate takes"},
      {{"--simulate", "1", "--policy", "lazy"}, "--policy takes"},
      {{"--simulate", "1", "--videos", "maybe"}, "--videos takes"},
  };
  for (const Case& c : cases) {
    Outcome r = Simulate(c.args, dir.Path());
    EXPECT_EQ(r.exitCode, 2) << c.args[1];
    EXPECT_NE(r.summary.find(c.message), std::string::npos) << r.summary;
  }
  // An output path that is a file cannot take the tables.
  std::ofstream(dir.Path() / "file") << "x";
  Outcome r = Simulate({"--simulate", "0.0001"}, dir.Path() / "file");
  EXPECT_EQ(r.exitCode, 2) << r.summary;
  EXPECT_NE(r.summary.find("cannot write"), std::string::npos) << r.summary;
}

// The shipped content opens the second world (real level 7) 30 to 60 minutes into continuous
// play by an attentive player: a change of the content that moves it out fails here.
TEST(PacingSimulator, FirstWorldLevelSevenComesWithinTheHourOfActivePlay) {
  testing_support::TempDir dir;
  // The run ends once the second world opens, which real level 7 does.
  Outcome r = Simulate({"--simulate", "0.042", "--policy", "active", "--seed", "3", "--until-second-world"}, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.summary;
  // Rows: time_s first, real level third.
  std::istringstream rows(r.world1);
  std::string line;
  std::getline(rows, line);
  double reached = -1;
  while (std::getline(rows, line) && reached < 0) {
    double time = 0;
    int level = 0;
    char comma = 0;
    double played = 0;
    std::istringstream row(line);
    row >> time >> comma >> played >> comma >> level;
    if (level >= 7) reached = time;
  }
  ASSERT_GE(reached, 0) << "level 7 not reached within an hour\n" << r.summary;
  EXPECT_GE(reached, 30 * 60.0) << r.summary;
  EXPECT_LE(reached, 60 * 60.0) << r.summary;
}

}  // namespace
