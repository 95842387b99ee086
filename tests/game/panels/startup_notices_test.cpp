/*
 * Checks the messages a player gets at start when saved data was damaged. Show() returns how many
 * notices there are and puts the first one into the info panel; the next appears when that one is
 * closed.
 */
#include "game/panels/startup_notices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/game_data_context.h"
#include "platform/prefs/preferences_store.h"
#include "tests/game/panels/recording_panel_stack.h"

namespace {

// `info` is declared after the views and the context because it is constructed from both.
class StartupNoticesTest : public testing::Test {
 protected:
  std::string Description() { return context.GetValue<std::string>("ui.popup.info.description"); }

  RecordingPanelStack views;
  GameDataContext context;
  InfoPanelController info{views, context};
  std::unique_ptr<platform::PreferencesStore> store = platform::PreferencesStore::InMemory();
  DataProvider::PlayerDataLoadFailure failure{"message", "the stored text is empty", "Data/defaultPlayerData.damaged"};
};

TEST_F(StartupNoticesTest, NothingWrongShowsNothing) {
  EXPECT_EQ(StartupNotices::Show(info, std::nullopt, *store), 0);
  EXPECT_TRUE(views.log.empty());
}

TEST_F(StartupNoticesTest, ADamagedRecordIsToldWithSorry) {
  EXPECT_EQ(StartupNotices::Show(info, failure, *store), 1);
  EXPECT_TRUE(views.IsOpen("info_panel"));
  EXPECT_EQ(context.GetValue<std::string>("ui.popup.info.title"), "SORRY!");
  EXPECT_EQ(Description(), StartupNotices::DamagedRecord.text);
}

// The key in the store stands for the moved store and `failure` for the damaged record, so two
// notices are due, the store's first.
TEST_F(StartupNoticesTest, AMovedStoreIsToldOnceAndBothNoticesFollowEachOther) {
  store->SetString("DamagedStoreKeptAs", "/data/preferences.db.damaged-20261224T120000Z");
  EXPECT_EQ(StartupNotices::Show(info, failure, *store), 2);
  EXPECT_EQ(Description(), StartupNotices::DamagedStore.text);
  EXPECT_FALSE(store->HasKey("DamagedStoreKeptAs")) << "told once: the next start says nothing of it";
  // Closing the first notice opens the second in the same panel; closing that one leaves no
  // handler pending.
  info.OnPanelClose();
  EXPECT_TRUE(views.IsOpen("info_panel"));
  EXPECT_EQ(Description(), StartupNotices::DamagedRecord.text);
  info.OnPanelClose();
  EXPECT_FALSE(views.IsOpen("info_panel"));
  EXPECT_FALSE(info.HasPendingCloseHandler());
  // With the key removed and no failure passed, a later start has nothing to tell.
  EXPECT_EQ(StartupNotices::Show(info, std::nullopt, *store), 0);
}

}  // namespace
