/*
 * Checks that Resources finds texts by name without extension below its root folder, gives nothing
 * for absent or outside paths, and lists a folder's texts in order.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(Resources, ResolvesPathsWithoutExtensionAndStaysInsideTheFolder) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Data");
  std::ofstream(dir.Path() / "Data" / "gameConfig.json") << "{\"a\": 1}";
  std::ofstream(dir.Path() / "secret.txt") << "outside";
  Resources res(dir.Path() / "Data");
  EXPECT_EQ(res.LoadText("gameConfig"), "{\"a\": 1}");
  EXPECT_FALSE(res.LoadText("missing"));
  // The file does exist one level above the root, so an empty result means the path was refused,
  // not that nothing was there.
  EXPECT_FALSE(res.LoadText("../secret"));
  EXPECT_FALSE(res.LoadText("/etc/passwd"));
}

TEST(Resources, ListsTextsOfAFolderSortedAndReportsMissingFolder) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Data");
  std::ofstream(dir.Path() / "Data" / "b.json") << "2";
  std::ofstream(dir.Path() / "Data" / "a.json") << "1";
  std::ofstream(dir.Path() / "Data" / "skip.png") << "x";
  Resources res(dir.Path());
  auto all = res.LoadAllTexts("Data");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  // Names keep the folder and lose the extension; b.json was written first, so the order comes
  // from sorting.
  EXPECT_EQ((*all)[0].first, "Data/a");
  EXPECT_EQ((*all)[1].second, "2");
  EXPECT_FALSE(res.LoadAllTexts("Nope"));
}

}  // namespace
}  // namespace platform
