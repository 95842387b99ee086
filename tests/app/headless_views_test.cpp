// The game's views driven through the headless driver: every view of the scene can be opened and
// closed, and the back key closes the top one before it leaves the game.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using nlohmann::json;

// Ids the registration and animation tests loop over, so an id added here is covered by both. The
// bottom bar is left out because it never goes on the stack: closing it is answered with "is not
// open".
const std::vector<std::string> kPanels = {
    "shop_panel_view",   "shop_panel_view_Second", "info_panel",
    "new_building_panel", "accumulated_currency_panel", "doubled_panel",
    "double_gold_production_panel", "faster_crates_popup", "mystery_panel",
    "diamond_panel",     "error_panel",            "event_error_panel",
    "event_panel",       "settings_panel",         "warning_panel",
    "prestige_panel",    "prestige_accept_panel",  "prestige_info_panel",
    "transitions_panel",
};

// The data directory belongs to the fixture, so each test starts from an empty one, while several
// runs inside one test share whatever the earlier runs left there.
class HeadlessViews : public ::testing::Test {
 protected:
  // The script goes in on standard input, and the fixed seed and clock keep runs repeatable. The
  // three preferences mark tutorial phases as done. Without them a fresh directory starts in the
  // first lesson, whose overlay takes the taps and keeps the scene from being the plain game these
  // tests expect.
  testing_support::ProcessResult Run(const std::string& script) {
    return testing_support::RunProcess(QUENBY_EXECUTABLE,
                                       {"--headless", "--data-dir", data.Path().string(), "--seed", "5", "--clock",
                                        "2026-12-23T10:00:00Z", "--script", "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"},
                                       script);
  }
  // Turns a JSON list into strings so that a failed comparison prints readable ids. It throws if
  // the value is not an array of strings.
  static std::vector<std::string> Ids(const json& list) { return list.get<std::vector<std::string>>(); }

  testing_support::TempDir data;
};

TEST_F(HeadlessViews, TheSceneRegistersEveryViewAndShowsOnlyTheBottomBar) {
  auto r = Run("frames 2\ndump views\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json views = Dumps(r).at(0)["views"];
  std::set<std::string> registered;
  for (const auto& id : Ids(views["registered"])) registered.insert(id);
  for (const auto& id : kPanels) EXPECT_TRUE(registered.contains(id)) << id;
  EXPECT_TRUE(registered.contains("bottom_panel_view"));
  // The bar is registered like the panels but does not count as an open view, so an idle scene has
  // an empty stack.
  EXPECT_TRUE(views["stack"].empty());
  EXPECT_EQ(r.err.find("has no view"), std::string::npos) << r.err;
}

TEST_F(HeadlessViews, EveryPanelOpensAnimatesInAndClosesAgain) {
  // The prestige panel is never seen: it closes as it opens and asks through the warning panel.
  std::vector<std::string> panels;
  for (const auto& id : kPanels) {
    if (id != "prestige_panel") panels.push_back(id);
  }
  std::string script = "frames 2\n";
  // Each panel adds four dumps: just after the push, half a second later, just after the close,
  // and half a second after that. The dumps without an advance before them catch the animation
  // under way, the others its end. Closing each panel fully leaves an empty stack for the next
  // one.
  for (const auto& id : panels) {
    script += "push-view " + id + "\ndump views\nadvance 0.5\ndump views\nclose-view " + id +
              "\ndump views\nadvance 0.5\ndump views\n";
  }
  auto r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  // Must stop the test on a mismatch, because the loop below indexes by position: panel i owns
  // dumps 4i to 4i+3, so the third panel reads dumps 8 to 11. One missing dump would shift every
  // later panel or read past the end.
  ASSERT_EQ(dumps.size(), panels.size() * 4);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    SCOPED_TRACE(panels[i]);
    const json& pushed = dumps[i * 4]["views"];
    const json& shown = dumps[i * 4 + 1]["views"];
    const json& closing = dumps[i * 4 + 2]["views"];
    const json& closed = dumps[i * 4 + 3]["views"];
    EXPECT_EQ(Ids(pushed["stack"]), std::vector<std::string>{panels[i]});
    EXPECT_EQ(Ids(pushed["inTransition"]), std::vector<std::string>{panels[i]});
    EXPECT_EQ(Ids(shown["stack"]), std::vector<std::string>{panels[i]});
    EXPECT_TRUE(shown["inTransition"].empty());
    EXPECT_TRUE(closing["stack"].empty());  // off the stack at once, still animating out
    EXPECT_EQ(Ids(closing["inTransition"]), std::vector<std::string>{panels[i]});
    EXPECT_TRUE(closed["stack"].empty());
    EXPECT_TRUE(closed["inTransition"].empty());
  }
}

TEST_F(HeadlessViews, TheBackKeyClosesTheTopPanelFirstThenAsksBeforeLeavingTheGame) {
  // Two panels are stacked, info below settings. The first back leaves only info, escape then
  // empties the stack, and the next back finds nothing to close and so opens the exit prompt.
  auto r = Run(
      "frames 2\npush-view info_panel\npush-view settings_panel\nadvance 0.5\n"
      "key back\nadvance 0.5\ndump views\nkey escape\nadvance 0.5\ndump views\n"
      "key back\nadvance 0.5\ndump views\ntap-ui Canvas/exit_prompt_panel/Card/YesButton\nframes 600\ndump time\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  // The script holds four dump commands. The last, after the YES tap, must print nothing because
  // the game has already ended, which leaves three.
  ASSERT_EQ(dumps.size(), 3u) << "the game should have ended at the prompt's yes";
  EXPECT_EQ(Ids(dumps[0]["views"]["stack"]), std::vector<std::string>{"info_panel"});
  EXPECT_TRUE(dumps[1]["views"]["stack"].empty());
  EXPECT_EQ(Ids(dumps[2]["views"]["stack"]), std::vector<std::string>{"exit_prompt_panel"});
}

TEST_F(HeadlessViews, UnknownOrClosedViewsAreReportedAsScriptErrors) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"push-view no_such_panel\n", "no view \"no_such_panel\""},
      {"close-view info_panel\n", "\"info_panel\" is not open"},
      {"close-view bottom_panel_view\n", "\"bottom_panel_view\" is not open"},
  };
  // Each case needs its own run, since a script error ends the process with exit code 2. The last
  // case names a view that is registered, showing that registered and open are separate
  // conditions.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Run(std::string("frames 1\n") + c.script);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
