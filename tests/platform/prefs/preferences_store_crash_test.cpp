#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "support/temp_dir.h"

namespace platform {
namespace {

constexpr int kEntriesPerGeneration = 50;

// Every entry of a generation carries its number, in each of the three types in turn, with string
// entries long enough (about 1 KiB) that a commit takes a while to write.
std::string EntryKey(int index) { return "entry." + std::to_string(index); }
std::string EntryText(int generation, int index) {
  std::string text = "generation " + std::to_string(generation) + " entry " + std::to_string(index) + " ";
  text.resize(1024, static_cast<char>('a' + index % 26));
  return text;
}

void WriteGeneration(PreferencesStore& store, int generation) {
  for (int index = 0; index < kEntriesPerGeneration; ++index) {
    switch (index % 3) {
      case 0: store.SetInt(EntryKey(index), generation); break;
      case 1: store.SetFloat(EntryKey(index), static_cast<float>(generation) + 0.25f); break;
      default: store.SetString(EntryKey(index), EntryText(generation, index)); break;
    }
  }
  store.SetInt("generation", generation);
}

// Run in the forked child: saves generation after generation, reporting each saved number on the
// pipe, until it is killed. It never returns into the test framework.
[[noreturn]] void WriteGenerationsUntilKilled(const std::filesystem::path& path, int firstGeneration,
                                              int reportFd) {
  PreferencesStore::OpenResult opened = PreferencesStore::Open(path);
  if (!opened.store) _exit(3);
  for (int generation = firstGeneration;; ++generation) {
    WriteGeneration(*opened.store, generation);
    if (!opened.store->Save()) _exit(4);
    if (::write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
  }
}

// The generation the store holds, after checking that every entry belongs to it.
int CompleteGenerationIn(const std::filesystem::path& path) {
  PreferencesStore::OpenResult opened = PreferencesStore::Open(path);
  EXPECT_TRUE(opened.store) << opened.error;
  if (!opened.store) return -1;
  const PreferencesStore& store = *opened.store;
  const int generation = store.GetInt("generation", -1);
  for (int index = 0; index < kEntriesPerGeneration; ++index) {
    SCOPED_TRACE("entry " + std::to_string(index) + " of generation " + std::to_string(generation));
    EXPECT_TRUE(store.HasKey(EntryKey(index)));
    switch (index % 3) {
      case 0: EXPECT_EQ(store.GetInt(EntryKey(index), -1), generation); break;
      case 1: EXPECT_EQ(store.GetFloat(EntryKey(index), -1.0f), static_cast<float>(generation) + 0.25f); break;
      default: EXPECT_EQ(store.GetString(EntryKey(index)), EntryText(generation, index)); break;
    }
  }
  return generation;
}

TEST(PreferencesStoreCrash, KilledWriterLeavesOneWholeSavedGeneration) {
  testing_support::TempDir dir;
  const std::filesystem::path path = dir / "prefs.db";
  std::mt19937 random(20240611);
  int nextGeneration = 1;

  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      WriteGenerationsUntilKilled(path, nextGeneration, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    // Wait for a varying number of saves, then let the child run on for a varying moment, so the
    // kill lands at different points of a generation's writes and of its commit.
    const int savesBeforeKill = std::uniform_int_distribution<int>(1, 12)(random);
    int lastReported = -1;
    for (int save = 0; save < savesBeforeKill; ++save) {
      int reported = 0;
      if (::read(pipeFds[0], &reported, sizeof reported) != sizeof reported) break;
      lastReported = reported;
    }
    const int spins = std::uniform_int_distribution<int>(0, 10'000'000)(random);
    [[maybe_unused]] volatile int spun = 0;
    for (int spin = 0; spin < spins; ++spin) spun = spin;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with exit code " << WEXITSTATUS(status);
    ASSERT_GE(lastReported, nextGeneration) << "the writer reported no save";

    const int found = CompleteGenerationIn(path);
    EXPECT_GE(found, lastReported);
    ASSERT_FALSE(HasFailure());
    nextGeneration = found + 1;
  }
}

}  // namespace
}  // namespace platform
