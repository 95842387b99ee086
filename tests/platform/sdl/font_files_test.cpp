/*
 * Checks which regular and bold font files FindFontFiles picks from a resource folder and a list
 * of system fonts. Fonts in the folder come first, then the system pairs in list order. Tests that
 * need an installed font skip themselves where it is absent.
 */
#include "platform/sdl/font_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(FontFiles, FontsShippedWithTheGameWinAndTheBoldOneServesBoldText) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "Fonts");
  // The files hold just "x", so the choice has to rest on their names, and the text file must be
  // passed over.
  for (const char* name : {"Rounded-Bold.ttf", "Rounded-Regular.ttf", "notes.txt"}) std::ofstream(dir / "Fonts" / name) << "x";
  FontFiles files = FindFontFiles(dir.Path());
  EXPECT_EQ(files.regular, dir / "Fonts" / "Rounded-Regular.ttf");
  EXPECT_EQ(files.bold, dir / "Fonts" / "Rounded-Bold.ttf");
}

TEST(FontFiles, WithoutShippedFontsTheSystemDejaVuIsUsed) {
  testing_support::TempDir dir;
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // The rounded face missing: DejaVu is the fallback.
  std::vector<FontFiles> system = DefaultSystemFonts();
  // Pointing the first pair at files that do not exist makes the search move on to the next one.
  system.front() = {dir / "absent" / "Rounded.ttf", dir / "absent" / "Rounded-Bold.ttf"};
  FontFiles files = FindFontFiles(dir.Path(), system);
  EXPECT_EQ(files.regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(files.bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST(FontFiles, TheRoundedSystemFaceWinsOverDejaVu) {
  testing_support::TempDir dir;
  if (!std::filesystem::exists("/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf")) GTEST_SKIP() << "fonts-quicksand is not installed";
  FontFiles files = FindFontFiles(dir.Path());
  EXPECT_EQ(files.regular, "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf");
  EXPECT_EQ(files.bold, "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
}

TEST(FontFiles, ASystemFaceWithoutItsBoldFileIsEmboldened) {
  testing_support::TempDir dir;
  std::ofstream(dir / "Face.ttf") << "x";
  // The "resources" folder is not created, so the search must also cope with a missing folder.
  // Only the regular face exists, which leaves the bold path empty.
  FontFiles files = FindFontFiles(dir / "resources", {{dir / "Face.ttf", dir / "Face-Bold.ttf"}});
  EXPECT_EQ(files.regular, dir / "Face.ttf");
  EXPECT_TRUE(files.bold.empty());
  EXPECT_TRUE(FindFontFiles(dir / "resources", {}).regular.empty());
}

}  // namespace
}  // namespace platform
