// The driver script run on the offscreen renderer: every headless command plus screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunProcess;

TEST(ScreenshotScript, AScriptDrivesTheGameAndWritesFramesWhereItSays) {
  testing_support::TempDir data;
  auto first = data / "first.png";
  auto later = data / "later.png";
  std::string script = "frames 5\nscreenshot " + first.string() + "\ntap-screen 360 640\nframes 10\nscreenshot " +
                       later.string() + "\ndump ui\n";
  auto r = RunProcess(QUENBY_EXECUTABLE,
                      {"--screenshot-script", "-", "--size", "360x640", "--data-dir", data.Path().string(), "--seed", "3"},
                      script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The size query throws when the file is missing, so this also fails if no screenshot was
  // written. The 1000 byte floor only rules out an empty or stub file; the picture itself is not
  // compared.
  EXPECT_GT(std::filesystem::file_size(first), 1000u);
  EXPECT_GT(std::filesystem::file_size(later), 1000u);
  // The dump comes after the last screenshot, so its output also shows that the script ran to its
  // end.
  EXPECT_NE(r.out.find("\"ui\":"), std::string::npos) << r.out;
}

TEST(ScreenshotScript, AFailedCommandStopsTheRunWithItsLine) {
  testing_support::TempDir data;
  auto r = RunProcess(QUENBY_EXECUTABLE, {"--screenshot-script", "-", "--size", "360x640", "--data-dir", data.Path().string()},
                      "frames 1\ntap-ui Canvas/NoSuchWidget\nframes 1\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err;
}

// The same command that works on the offscreen renderer is a script error here, with exit code 2
// and no file left behind.
TEST(ScreenshotScript, HeadlessRunsRefuseScreenshots) {
  testing_support::TempDir data;
  auto r = RunProcess(QUENBY_EXECUTABLE, {"--headless", "--script", "-", "--data-dir", data.Path().string()},
                      "screenshot " + (data / "x.png").string() + "\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
}

}  // namespace
