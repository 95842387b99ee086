/*
 * Checks that a PreferencesStore gives back what was saved, and how it treats files it cannot use.
 * One parameterised suite runs the same checks on each entry of kBackends, where a backend
 * supplies both the store and its own meaning of a restart. A second suite makes one unusable file
 * per entry of kUnreadableFiles and expects Open to report it and leave it alone. The remaining
 * tests cover the file itself: permissions, log size, failed commits and two stores on one path.
 * Changes live in the store until Save, so a restart without Save must bring back the last saved
 * state.
 */
#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// The variant holds exactly one type, so one of the three setters runs. The type of the value thus
// decides the type of the stored entry.
void Write(PreferencesStore& store, const std::string& key, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
  if (const float* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
  if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Floats compare by their bits, so NaN and negative zero must come back exactly too.
void ExpectHolds(const PreferencesStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key " + key);
  // A fatal failure returns from this helper only, so the caller's loop still goes on to the next
  // key.
  ASSERT_TRUE(store.HasKey(key));
  // The defaults 12345, 123.0f and "<default>" differ from the values under test, so a getter that
  // falls back to its default fails the comparison.
  if (const int* number = std::get_if<int>(&value)) {
    EXPECT_EQ(store.GetInt(key, 12345), *number);
  }
  if (const float* real = std::get_if<float>(&value)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 123.0f)),
              std::bit_cast<std::uint32_t>(*real));
  }
  if (const std::string* text = std::get_if<std::string>(&value)) {
    EXPECT_EQ(store.GetString(key, "<default>"), *text);
  }
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// ASSERT macros need a void function, so a failed open is recorded without stopping the test and
// null is returned. Callers that go on to use the store assert on it first.
std::unique_ptr<PreferencesStore> OpenOrFail(const fs::path& path) {
  PreferencesStore::OpenResult opened = PreferencesStore::Open(path);
  EXPECT_TRUE(opened.store) << opened.error;
  return std::move(opened.store);
}

// Runs SQL on the file directly, as another program (or a damaged disk) would.
void ExecuteDirectly(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the table of unusable files gets another
  // program's database.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // SQLite allocates the message, so it has to go back through sqlite3_free, which accepts null
  // when there was no error.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// ---- Behaviour shared by every kind of store, each with its own meaning of a restart ----------

struct Backend {
  const char* name;
  // Both functions hand over ownership. A restart consumes the old store and returns the one to go
  // on with, which may be the same object.
  std::function<std::unique_ptr<PreferencesStore>(const fs::path& dir)> create;
  // What the next run of the process sees.
  std::function<std::unique_ptr<PreferencesStore>(std::unique_ptr<PreferencesStore>, const fs::path& dir)>
      restart;
};

const Backend kBackends[] = {
    {"InMemory", [](const fs::path&) { return PreferencesStore::InMemory(); },
     [](std::unique_ptr<PreferencesStore> store, const fs::path&) {
       store->SimulateRestart();
       return store;
     }},
    {"FileReopened", [](const fs::path& dir) { return OpenOrFail(dir / "prefs.db"); },
     [](std::unique_ptr<PreferencesStore> store, const fs::path& dir) {
       // The old store must be gone before the file is opened again. Otherwise it would live until
       // the lambda returns, and two stores would overlap on one file.
       store.reset();
       return OpenOrFail(dir / "prefs.db");
     }},
    {"FileRestarted", [](const fs::path& dir) { return OpenOrFail(dir / "prefs.db"); },
     [](std::unique_ptr<PreferencesStore> store, const fs::path&) {
       store->SimulateRestart();
       return store;
     }},
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; without
// it the struct would be printed as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// GoogleTest builds a new fixture for each test and backend, so no folder or store is shared
// between them. If SetUp fails fatally the test body is skipped, which lets Store() dereference
// without a check.
class PreferencesStoreAcrossRestarts : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store_ = GetParam().create(dir_.Path());
    ASSERT_TRUE(store_);
  }
  PreferencesStore& Store() { return *store_; }
  // May destroy the current store, as FileReopened does, so references obtained earlier must not
  // be used afterwards. Tests continue with the returned reference.
  PreferencesStore& Restart() {
    store_ = GetParam().restart(std::move(store_), dir_.Path());
    return *store_;
  }

  // Declared before store_ so that it is destroyed after it: the store closes its file while the
  // folder object still exists.
  testing_support::TempDir dir_;
  std::unique_ptr<PreferencesStore> store_;
};

TEST_P(PreferencesStoreAcrossRestarts, SavedValuesOfEveryTypeComeBackExactly) {
  // Values at the edges of each type, where a detour through text or a wider type could lose
  // something. The NaN 0x7fc12345 carries 0x12345 below its quiet bit, and the long string ends in
  // "end" after 1048576 letters, so a cut-off tail would show.
  const std::vector<std::pair<std::string, Value>> entries = {
      {"int.zero", 0},
      {"int.negative", -1},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"float.tenth", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.smallestSubnormal", std::numeric_limits<float>::denorm_min()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.nanWithPayload", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
      {"string.empty", std::string()},
      {"string.utf8", std::string("Grüße aus 東京 🏙️")},
      {"string.sqlish", std::string("it's'); DROP TABLE entries; --")},
      {"string.oneMebibyte", std::string(1 << 20, 'q') + "end"},
      {"key with 'quotes' and ; -- in it", 7},
      {"", std::string("an empty key is a key like any other")},
  };
  for (const auto& [key, value] : entries) Write(Store(), key, value);
  ASSERT_TRUE(Store().Save());

  PreferencesStore& restarted = Restart();
  for (const auto& [key, value] : entries) ExpectHolds(restarted, key, value);
}

TEST_P(PreferencesStoreAcrossRestarts, ReadingUnderAnotherTypeGivesTheDefault) {
  Store().SetInt("count", 5);
  Store().SetFloat("ratio", 2.5f);
  Store().SetString("name", "quenby");
  Store().SetInt("retyped", 1);
  Store().SetString("retyped", "one");  // one entry per key: the newer type replaces the older
  ASSERT_TRUE(Store().Save());

  // Run before and after the restart, since values just set and values read back from storage must
  // follow the same type rules. No number is converted: "count" holds 5, yet reading it as a float
  // gives the default 9.75 and not 5.0.
  const auto expectDefaultsUnderOtherTypes = [](const PreferencesStore& store) {
    for (const char* key : {"count", "ratio", "name", "retyped"}) EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetFloat("count", 9.75f), 9.75f);
    EXPECT_EQ(store.GetString("count", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("ratio", -7), -7);
    EXPECT_EQ(store.GetString("ratio", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("name", -7), -7);
    EXPECT_EQ(store.GetFloat("name", 9.75f), 9.75f);
    EXPECT_EQ(store.GetInt("retyped", -7), -7);
    EXPECT_EQ(store.GetString("retyped"), "one");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", -7), -7);
  };
  {
    // The braces end this trace before the next one starts, so a later failure is not labelled
    // with both.
    SCOPED_TRACE("before restart");
    expectDefaultsUnderOtherTypes(Store());
  }
  SCOPED_TRACE("after restart");
  expectDefaultsUnderOtherTypes(Restart());
}

TEST_P(PreferencesStoreAcrossRestarts, TryGetTellsAnEntryOfTheDefaultsValueFromNoEntryOfThatType) {
  // The values a reader would pass as defaults: only TryGet can tell them from a missing entry.
  Store().SetInt("zero", 0);
  Store().SetFloat("floatZero", 0.0f);
  Store().SetString("empty", "");
  ASSERT_TRUE(Store().Save());

  const auto expectTypedReads = [](const PreferencesStore& store) {
    // An absent result does not compare equal to 0, so these lines check presence and value at
    // once.
    EXPECT_EQ(store.TryGetInt("zero"), 0);
    EXPECT_EQ(store.TryGetFloat("floatZero"), 0.0f);
    EXPECT_EQ(store.TryGetString("empty"), std::string());
    EXPECT_FALSE(store.TryGetFloat("zero")) << "an int is no float";
    EXPECT_FALSE(store.TryGetString("zero"));
    EXPECT_FALSE(store.TryGetInt("floatZero"));
    EXPECT_FALSE(store.TryGetInt("empty"));
    EXPECT_FALSE(store.TryGetInt("missing"));
    EXPECT_FALSE(store.TryGetFloat("missing"));
    EXPECT_FALSE(store.TryGetString("missing"));
  };
  {
    SCOPED_TRACE("before restart");
    expectTypedReads(Store());
  }
  SCOPED_TRACE("after restart");
  expectTypedReads(Restart());
}

TEST_P(PreferencesStoreAcrossRestarts, UnsavedChangesAreLostOnRestart) {
  Store().SetInt("level", 1);
  Store().SetString("name", "kept");
  ASSERT_TRUE(Store().Save());

  // One overwrite, one new key and one deletion, all without Save: the restart has to undo each
  // kind of change.
  Store().SetInt("level", 2);
  Store().SetString("fresh", "never saved");
  Store().DeleteKey("name");
  PreferencesStore& first = Restart();
  EXPECT_EQ(first.GetInt("level"), 1);
  EXPECT_EQ(first.GetString("name"), "kept");
  EXPECT_FALSE(first.HasKey("fresh"));

  // A wipe is a pending change like any other, so without Save both old entries must return.
  first.DeleteAll();
  first.SetInt("afterWipe", 1);
  PreferencesStore& second = Restart();
  EXPECT_EQ(second.GetInt("level"), 1);
  EXPECT_EQ(second.GetString("name"), "kept");
  EXPECT_FALSE(second.HasKey("afterWipe"));
}

TEST_P(PreferencesStoreAcrossRestarts, DeletionsAreCommittedBySave) {
  Store().SetInt("a", 1);
  Store().SetInt("b", 2);
  Store().SetInt("c", 3);
  ASSERT_TRUE(Store().Save());
  Store().DeleteKey("a");
  Store().DeleteKey("b");
  Store().SetString("b", "again");  // deleted, then written anew before the save
  Store().SetInt("d", 4);
  Store().DeleteKey("d");  // never saved, so never on disk either
  ASSERT_TRUE(Store().Save());

  PreferencesStore& afterDelete = Restart();
  EXPECT_FALSE(afterDelete.HasKey("a"));
  EXPECT_EQ(afterDelete.GetString("b"), "again");
  EXPECT_EQ(afterDelete.GetInt("c"), 3);
  EXPECT_FALSE(afterDelete.HasKey("d"));

  // Order matters here: the wipe covers what came before it, while the entry set afterwards has to
  // survive the same Save.
  afterDelete.DeleteAll();
  afterDelete.SetInt("afterWipe", 5);
  ASSERT_TRUE(afterDelete.Save());
  PreferencesStore& afterWipe = Restart();
  for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(afterWipe.HasKey(key)) << key;
  EXPECT_EQ(afterWipe.GetInt("afterWipe"), 5);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so new entries in kBackends must keep to that.
std::string BackendName(const ::testing::TestParamInfo<Backend>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryStore, PreferencesStoreAcrossRestarts, ::testing::ValuesIn(kBackends),
                         BackendName);

// ---- The file ---------------------------------------------------------------------------------

mode_t PermissionsOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mode also holds the file type, which the mask removes: 0100600 becomes 0600.
  return info.st_mode & 0777;
}

// With no umask a file created with the default mode would be world-readable.
class NoUmask {
 public:
  // The umask belongs to the whole process, so the old one is kept and put back on destruction. A
  // copy would restore it a second time, hence no copying.
  NoUmask() : previous_(::umask(0)) {}
  ~NoUmask() { ::umask(previous_); }
  NoUmask(const NoUmask&) = delete;
  NoUmask& operator=(const NoUmask&) = delete;

 private:
  mode_t previous_;
};

TEST(PreferencesStoreFile, FileAndItsCompanionFilesAreOwnerOnlyWhateverTheUmask) {
  testing_support::TempDir dir;
  const fs::path path = dir / "nested/folders/prefs.db";
  NoUmask noUmask;
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    store->SetString("secret", "value");
    ASSERT_TRUE(store->Save());
    // Checked while the store is still open, because SQLite normally removes its companion files
    // on the last close. Which of them exist depends on the journal mode, so absent ones are
    // passed over.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      const fs::path file = path.string() + suffix;
      if (fs::exists(file)) {
        EXPECT_EQ(PermissionsOf(file), 0600u) << file;
      }
    }
  }
  // A store file that was loosened by hand is tightened again on open.
  fs::permissions(path, fs::perms(0644));
  EXPECT_TRUE(OpenOrFail(path));
  EXPECT_EQ(PermissionsOf(path), 0600u);
}

// A game rewrites its one large record many times a minute: the log beside the file must stay
// within a few saves' worth instead of growing to megabytes, and every save must still come back.
TEST(PreferencesStoreFile, TheLogStaysWithinAFewSavesOfALargeEntryAndEverySaveComesBack) {
  testing_support::TempDir dir;
  const fs::path path = dir / "prefs.db";
  const fs::path log = path.string() + "-wal";
  constexpr std::size_t kRecordBytes = 40 * 1024;
  std::uintmax_t largestLog = 0;
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (int save = 0; save < 60; ++save) {
      std::string record = std::to_string(save) + ":";
      // Letter and prefix change with each save, so a stale record is noticed: save 0 is filled
      // with 'a', save 59 with 'h'.
      record.resize(kRecordBytes, static_cast<char>('a' + save % 26));
      store->SetString("record", record);
      store->SetInt("small", save);
      ASSERT_TRUE(store->Save());
      if (fs::exists(log)) largestLog = std::max(largestLog, fs::file_size(log));
      store->SimulateRestart();  // reads the file back
      const std::string prefix = std::to_string(save) + ":";
      EXPECT_EQ(store->GetString("record").substr(0, prefix.size()), prefix);
    }
  }
  EXPECT_GT(largestLog, kRecordBytes);  // the saves did go through the log
  // The limit is 6 * 40960 = 245760 bytes, while 60 records appended without reusing the log would
  // take at least 2457600.
  EXPECT_LE(largestLog, 6 * kRecordBytes);
  auto reopened = OpenOrFail(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("small"), 59);
  EXPECT_EQ(reopened->GetString("record").substr(0, 3), "59:");
}

TEST(PreferencesStoreFile, AnEmptyFileBecomesAnEmptyStore) {
  testing_support::TempDir dir;
  WriteBytes(dir / "prefs.db", "");  // what a crash before the first commit leaves
  auto store = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(store);
  store->SetInt("n", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(OpenOrFail(dir / "prefs.db")->GetInt("n"), 1);
}

struct UnreadableFile {
  const char* what;
  // An assertion that fails in here leaves only this function, so the test has to look at
  // HasFatalFailure before it goes on.
  std::function<void(const fs::path&)> make;
  const char* reason;  // expected in the error
  bool damaged;        // may be moved aside (readable, but no store), unlike an access failure
  bool needsPermissionChecks = false;
};

// A sound store holding "level" = 3, to be damaged afterwards.
void SaveStoreWithOneEntry(const fs::path& path) {
  // The store closes on return, so callers change a file that nobody holds open.
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  store->SetInt("level", 3);
  ASSERT_TRUE(store->Save());
}

const UnreadableFile kUnreadableFiles[] = {
    {"random bytes",
     [](const fs::path& path) {
       // The fixed seed gives the same 4096 bytes on each run.
       std::mt19937 random(31337);
       std::string bytes(4096, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteBytes(path, bytes);
     },
     "file is not a database", true},
    {"a short text", [](const fs::path& path) { WriteBytes(path, "not a database at all\n"); },
     "file is not a database", true},
    {"a single byte", [](const fs::path& path) { WriteBytes(path, "x"); }, "file is not a database", true},
    {"another program's database",
     [](const fs::path& path) {
       // This is a sound SQLite file, so it must be refused for its tables and not for its format.
       ExecuteDirectly(path, "CREATE TABLE scores (name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES ('someone', 10)");
     },
     "not a preferences store", true},
    {"a store with an entry of the wrong kind",
     [](const fs::path& path) {
       SaveStoreWithOneEntry(path);
       if (::testing::Test::HasFatalFailure()) return;
       ExecuteDirectly(path, "UPDATE entries SET value = 'three' WHERE key = 'level'");
     },
     "entry 'level'", true},
    {"a folder", [](const fs::path& path) { fs::create_directories(path / "inside"); },
     "Is a directory", false},
    {"a store without read permission",
     [](const fs::path& path) {
       ASSERT_TRUE(OpenOrFail(path));
       fs::permissions(path, fs::perms::none);
     },
     "Permission denied", false, true},
    {"a damaged write-ahead store",
     [](const fs::path& path) {
       SaveStoreWithOneEntry(path);
       std::string bytes = ReadBytes(path);
       // The first 100 bytes are SQLite's file header. Keeping them lets the file still pass as a
       // database, so the damage comes to light only when its pages are read.
       for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(path, bytes);
     },
     "malformed", true},
};

void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.what; }

class PreferencesStoreUnreadableFile : public ::testing::TestWithParam<UnreadableFile> {};

TEST_P(PreferencesStoreUnreadableFile, IsReportedWithPathAndReasonAndLeftUntouched) {
  if (GetParam().needsPermissionChecks && ::geteuid() == 0) {
    GTEST_SKIP() << "file permissions do not bind the superuser";
  }
  testing_support::TempDir dir;
  const fs::path path = dir / "prefs.db";
  GetParam().make(path);
  if (HasFatalFailure()) return;
  const bool isFile = fs::is_regular_file(path);
  const fs::perms permissions = fs::status(path).permissions();
  // A file without read permission has to be opened up to record its bytes. The original mode is
  // put back before Open, which would otherwise not meet the access failure under test.
  if (isFile) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const std::string before = isFile ? ReadBytes(path) : std::string();
  if (isFile) fs::permissions(path, permissions);

  PreferencesStore::OpenResult opened = PreferencesStore::Open(path);

  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find("'" + path.string() + "'"), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find(GetParam().reason), std::string::npos) << opened.error;
  EXPECT_EQ(opened.damaged, GetParam().damaged) << opened.error;
  for (const char* companion : {"-wal", "-shm"}) {
    EXPECT_FALSE(fs::exists(path.string() + companion)) << companion << " left behind";
  }
  if (isFile) {
    // Must come before the next line changes the mode. A refused file keeps its permissions,
    // unlike a sound store, which is tightened on open.
    EXPECT_EQ(fs::status(path).permissions(), permissions);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Compares inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(ReadBytes(path) == before) << "the file was modified";
  }
}

// Drops what GoogleTest does not allow in a name: "a short text" becomes "ashorttext".
// Descriptions must stay distinct after that.
std::string UnreadableFileName(const ::testing::TestParamInfo<UnreadableFile>& param) {
  std::string name;
  for (char c : std::string(param.param.what)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferencesStoreUnreadableFile, ::testing::ValuesIn(kUnreadableFiles),
                         UnreadableFileName);

TEST(PreferencesStoreFile, FailedSaveKeepsTheSavedStateAndRetriesTheChangesLater) {
  testing_support::TempDir dir;
  const fs::path path = dir / "prefs.db";
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  store->SetInt("level", 1);
  ASSERT_TRUE(store->Save());

  // Another connection holding the write lock makes the commit fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write, and the
  // Save below could succeed.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("level", 2);
  store->SetString("name", "pending");
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains("PREFS: cannot save '" + path.string() + "'"));
  }
  {
    // Opened while the lock is still held: reading must work and show the last commit, with
    // neither pending change.
    auto reader = OpenOrFail(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetInt("level"), 1);
    EXPECT_FALSE(reader->HasKey("name"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again, so this succeeds only if the failed Save kept both changes pending.
  ASSERT_TRUE(store->Save());
  store.reset();
  auto reopened = OpenOrFail(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("level"), 2);
  EXPECT_EQ(reopened->GetString("name"), "pending");
}

TEST(PreferencesStoreFile, SimulateRestartReadsWhatTheFileHoldsNow) {
  testing_support::TempDir dir;
  // Both stores open before either saves, so "theirs" can reach the first one only by a fresh read
  // of the file.
  auto mine = OpenOrFail(dir / "prefs.db");
  auto theirs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(mine && theirs);
  mine->SetInt("mine", 1);
  theirs->SetInt("theirs", 2);
  ASSERT_TRUE(theirs->Save());

  mine->SimulateRestart();

  EXPECT_FALSE(mine->HasKey("mine"));
  EXPECT_EQ(mine->GetInt("theirs"), 2);
}

}  // namespace
}  // namespace platform
