#pragma once
// Saved preferences in an SQLite database file, committed one transaction per save.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/preference_value.h"
#include "platform/prefs/preferences_storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferencesStorage final : public PreferencesStorage {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePreferencesStorage> storage;  // null when opening failed
    PreferenceMap entries;                              // the saved entries, when opened
    std::string error;                                  // what failed and where, otherwise
    bool damaged = false;  // the file is there and readable but holds no readable store
  };

  // Creates the folder and an empty store when absent. An existing file is read in full before
  // anything is written to it; one that is not a readable store is refused and left as it was, and
  // a refused open leaves no -wal or -shm file that was not there before.
  static OpenResult Open(const std::filesystem::path& path);

  ~SqlitePreferencesStorage() override;
  SqlitePreferencesStorage(const SqlitePreferencesStorage&) = delete;
  SqlitePreferencesStorage& operator=(const SqlitePreferencesStorage&) = delete;

  PreferencesLoadResult Load() override;
  bool Commit(const PreferenceChanges& changes) override;

 private:
  static OpenResult OpenUnchecked(const std::filesystem::path& path);
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SqlitePreferencesStorage(std::filesystem::path path, Connection db);
  bool Prepare();
  bool Run(sqlite3_stmt* statement);
  bool Write(std::string_view key, const PreferenceValue& value);
  bool Remove(std::string_view key);
  // After each commit: checkpoints (and empties) the log once it holds a few commits' worth of
  // pages, so the -wal file stays within a few times the largest save instead of SQLite's 4 MB.
  static int OnLogCommit(void* self, sqlite3* db, const char* schema, int framesInLog);

  std::filesystem::path path_;
  std::string lastError_;
  int framesAfterLastCommit_ = 0;
  int largestCommitFrames_ = 0;
  // Declared before the statements so that they are finalized before the connection closes.
  Connection db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
};

}  // namespace platform
