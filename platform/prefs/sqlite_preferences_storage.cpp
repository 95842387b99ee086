#include "platform/prefs/sqlite_preferences_storage.h"

#include <csignal>
#include <cstdlib>

// Sections: file format; statement helpers; reading and checking a file; opening; committing.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

// ---- File format ---------------------------------------------------------------------------------
//
// One table, one row per entry. The `type` column says how `value` holds it:
//   0 int    - an INTEGER, the value itself;
//   1 float  - an INTEGER, the float's 32 IEEE-754 bits read as an unsigned number. Bits, not REAL:
//              SQLite stores a NaN as NULL, so REAL would not give every float back; the bits do,
//              negative zero and NaN payloads included;
//   2 string - a TEXT, the bytes as given.
// `value` has no declared type, so SQLite keeps each value in the form it was bound with.
//
// The application id marks the file as a preferences store, so that another program's SQLite
// database at the same path is refused instead of being taken over; the user version numbers the
// layout above.
//
// Durability: the database runs in write-ahead-log mode with synchronous=FULL.
//  - In WAL mode a transaction exists only once its commit frame is in the log; frames carry
//    checksums, and recovery after a crash or power loss discards a torn or partial tail. The
//    database file itself is only rewritten by checkpoints, which copy frames that are already
//    synced and can be repeated if interrupted. So a reader always sees the last complete
//    commit: the old or the new state of a save, never a mix.
//  - synchronous=FULL syncs the log at every commit, so a Save() that returned true also survives
//    a power loss. NORMAL would keep the store just as consistent but could lose the last saves.
//  - A rollback journal with FULL would give the same guarantees, at two syncs or more per commit
//    against WAL's one.
//  - fullfsync asks Apple systems for a sync that reaches the medium (F_FULLFSYNC); elsewhere it
//    changes nothing.
//  - The log is checkpointed and truncated once it holds kLogCommitsBeforeCheckpoint times the
//    largest commit seen (not at SQLite's default of 1000 pages): the file stays small, and each
//    checkpoint copies every page once however many commits rewrote it, so a store rewriting
//    one large entry pays about one extra page write per few commits.
constexpr int kApplicationId = 0x51435046;  // "QCPF"
constexpr int kLayoutVersion = 1;
constexpr int kBusyTimeoutMilliseconds = 500;
constexpr int kLogCommitsBeforeCheckpoint = 4;
constexpr int kLogMinimumFramesBeforeCheckpoint = 16;

enum class EntryType : std::int64_t { Int = 0, Float = 1, String = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// ---- Statement helpers ---------------------------------------------------------------------------

struct QueryFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Query = std::unique_ptr<sqlite3_stmt, QueryFinalizer>;

Query PrepareQuery(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &statement, nullptr);
  return Query(statement);
}

// Runs a statement of constant text (no values of entries) to completion.
bool Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a pragma or query that yields one number.
bool QueryNumber(sqlite3* db, const char* sql, std::int64_t& number) {
  Query query = PrepareQuery(db, sql);
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return false;
  number = sqlite3_column_int64(query.get(), 0);
  return true;
}

bool QueryText(sqlite3* db, const char* sql, std::string& text) {
  Query query = PrepareQuery(db, sql);
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return false;
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
  text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(query.get(), 0)));
  return true;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC: the text outlives the step that reads it.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

// ---- Reading and checking a file -----------------------------------------------------------------

// Reads every entry; an empty result on success, otherwise the reason the file is not a usable store.
std::string ReadEntries(sqlite3* db, PreferenceMap& entries) {
  Query select = PrepareQuery(db, "SELECT key, type, value FROM entries");
  if (!select) return fmt::format("wrong schema: {}", sqlite3_errmsg(db));
  PreferenceMap read;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) return "damaged: an entry has no text key";
    std::string key(ColumnText(select.get(), 0));
    const int valueKind = sqlite3_column_type(select.get(), 2);
    const std::int64_t number = sqlite3_column_int64(select.get(), 2);
    const auto type = static_cast<EntryType>(sqlite3_column_int64(select.get(), 1));
    if (type == EntryType::Int && valueKind == SQLITE_INTEGER &&
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      read.emplace(std::move(key), static_cast<int>(number));
    } else if (type == EntryType::Float && valueKind == SQLITE_INTEGER && number >= 0 &&
               number <= std::numeric_limits<std::uint32_t>::max()) {
      read.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    } else if (type == EntryType::String && valueKind == SQLITE_TEXT) {
      read.emplace(std::move(key), std::string(ColumnText(select.get(), 2)));
    } else {
      return fmt::format("damaged: entry '{}' does not hold a value of its type", key);
    }
  }
  if (rc != SQLITE_DONE) return fmt::format("damaged: {}", sqlite3_errmsg(db));
  entries = std::move(read);
  return {};
}

// Checks an existing database without writing to it and reads its entries; an empty result when
// it is a store of this layout, otherwise the reason it is not.
std::string CheckAndRead(sqlite3* db, PreferenceMap& entries) {
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  if (!QueryNumber(db, "PRAGMA application_id", applicationId) ||
      !QueryNumber(db, "PRAGMA user_version", version)) {
    return sqlite3_errmsg(db);
  }
  if (applicationId != kApplicationId) {
    return "wrong schema: an SQLite database, but not a preferences store";
  }
  if (version != kLayoutVersion) {
    return fmt::format("wrong schema: store layout version {} is not supported (expected {})",
                       version, kLayoutVersion);
  }
  std::string verdict;
  if (!QueryText(db, "PRAGMA quick_check", verdict)) return fmt::format("damaged: {}", sqlite3_errmsg(db));
  if (verdict != "ok") return fmt::format("damaged: {}", verdict);
  return ReadEntries(db, entries);
}

// Applies owner-only permissions to the database and whichever of its companion files exist.
void RestrictPermissions(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = path.string() + suffix;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) continue;
    if ((info.st_mode & 0777) == kOwnerOnly) continue;
    if (::chmod(file.c_str(), kOwnerOnly) != 0) {
      LogWarning(fmt::format("PREFS: cannot make '{}' owner-only: {}", file,
                             std::error_code(errno, std::generic_category()).message()));
    }
  }
}

}  // namespace

void SqlitePreferencesStorage::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferencesStorage::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// ---- Opening -------------------------------------------------------------------------------------

SqlitePreferencesStorage::SqlitePreferencesStorage(std::filesystem::path path, Connection db)
    : path_(std::move(path)), db_(std::move(db)) {}

SqlitePreferencesStorage::~SqlitePreferencesStorage() = default;

SqlitePreferencesStorage::OpenResult SqlitePreferencesStorage::Open(const std::filesystem::path& path) {
  // SQLite makes the companion files of a write-ahead log as soon as it reads such a file; a refused
  // open must not leave them beside a file it never took on.
  std::error_code ec;
  const std::filesystem::path companions[] = {path.string() + "-wal", path.string() + "-shm"};
  bool existed[2];
  for (int i = 0; i < 2; ++i) existed[i] = std::filesystem::exists(companions[i], ec);
  OpenResult result = OpenUnchecked(path);
  if (!result.storage) {
    for (int i = 0; i < 2; ++i) {
      if (!existed[i]) std::filesystem::remove(companions[i], ec);
    }
  }
  return result;
}

SqlitePreferencesStorage::OpenResult SqlitePreferencesStorage::OpenUnchecked(const std::filesystem::path& path) {
  const auto fail = [&path](std::string_view reason, bool damaged = false) {
    OpenResult result;
    result.error = fmt::format("PREFS: cannot open '{}': {}", path.string(), reason);
    result.damaged = damaged;
    return result;
  };

  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail(fmt::format("cannot create its folder: {}", ec.message()));
  }
  // The file is created here rather than by SQLite so that it is owner-only from its first moment
  // (SQLite would apply the umask); SQLite then gives its -wal and -shm files the same mode. The
  // read-write open also turns a missing permission or a folder at the path into a plain reason.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return fail(std::error_code(errno, std::generic_category()).message());
  struct stat info {};
  const bool emptyFile = ::fstat(fd, &info) == 0 && info.st_size == 0;
  ::close(fd);

  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  Connection db(handle);  // SQLite hands out a connection to close even when opening failed
  if (rc != SQLITE_OK) return fail(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc), rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
  // Until the file is known to be a store nothing may write to it, not even the checkpoint SQLite
  // runs when the last connection to a WAL database closes.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  // No pages: a file created just now, or left by a crash before its first commit. Nothing to lose.
  std::int64_t pageCount = 0;
  if (!QueryNumber(db.get(), "PRAGMA page_count", pageCount)) {
    const int code = sqlite3_errcode(db.get()) & 0xff;
    return fail(sqlite3_errmsg(db.get()), code == SQLITE_NOTADB || code == SQLITE_CORRUPT);
  }
  // A file of a few bytes also reads as no pages, but it is something else's: only a file with no
  // bytes at all may become a store.
  if (pageCount == 0 && !emptyFile) return fail("file is not a database", true);
  const bool empty = pageCount == 0;
  PreferenceMap entries;
  if (!empty) {
    if (std::string reason = CheckAndRead(db.get(), entries); !reason.empty()) return fail(reason, true);
  }

  // The file is a store from here on.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  RestrictPermissions(path);
  std::string journalMode;
  if (!QueryText(db.get(), "PRAGMA journal_mode = WAL", journalMode) || journalMode != "wal") {
    return fail(fmt::format("cannot use a write-ahead log: {}", sqlite3_errmsg(db.get())));
  }
  if (!Execute(db.get(), "PRAGMA synchronous = FULL; PRAGMA fullfsync = ON")) {
    return fail(sqlite3_errmsg(db.get()));
  }
  if (empty) {
    const std::string create = fmt::format(
        "BEGIN IMMEDIATE; PRAGMA application_id = {}; PRAGMA user_version = {}; {}; COMMIT",
        kApplicationId, kLayoutVersion, kCreateTable);
    if (!Execute(db.get(), create.c_str())) {
      std::string reason = fmt::format("cannot create the store: {}", sqlite3_errmsg(db.get()));
      if (!sqlite3_get_autocommit(db.get())) Execute(db.get(), "ROLLBACK");
      return fail(reason);
    }
  }
  RestrictPermissions(path);  // companion files left by an earlier run, or made just now

  OpenResult result;
  result.storage.reset(new SqlitePreferencesStorage(path, std::move(db)));
  if (!result.storage->Prepare()) return fail(result.storage->lastError_);
  result.entries = std::move(entries);
  return result;
}

bool SqlitePreferencesStorage::Prepare() {
  const auto prepare = [this](Statement& statement, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_.get());
      return false;
    }
    statement.reset(raw);
    return true;
  };
  sqlite3_wal_hook(db_.get(), &SqlitePreferencesStorage::OnLogCommit, this);
  return prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
         prepare(rollback_, "ROLLBACK") &&
         prepare(upsert_, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)") &&
         prepare(delete_, "DELETE FROM entries WHERE key = ?1") &&
         prepare(deleteAll_, "DELETE FROM entries");
}

PreferencesLoadResult SqlitePreferencesStorage::Load() {
  PreferencesLoadResult result;
  if (std::string reason = ReadEntries(db_.get(), result.entries); !reason.empty()) {
    result.error = fmt::format("PREFS: cannot read '{}': {}", path_.string(), reason);
    return result;
  }
  result.ok = true;
  return result;
}

// ---- Committing ----------------------------------------------------------------------------------

int SqlitePreferencesStorage::OnLogCommit(void* self, sqlite3* db, const char* schema, int framesInLog) {
  auto& me = *static_cast<SqlitePreferencesStorage*>(self);
  me.largestCommitFrames_ = std::max(me.largestCommitFrames_, framesInLog - me.framesAfterLastCommit_);
  me.framesAfterLastCommit_ = framesInLog;
  const int budget = std::max(kLogMinimumFramesBeforeCheckpoint, kLogCommitsBeforeCheckpoint * me.largestCommitFrames_);
  if (framesInLog < budget) return SQLITE_OK;
  // The commit is already durable in the log; a checkpoint that cannot finish now (another
  // connection reading) is simply tried again after a later commit.
  int logFrames = 0;
  int copied = 0;
  if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied) == SQLITE_OK) {
    me.framesAfterLastCommit_ = 0;
  }
  return SQLITE_OK;
}

bool SqlitePreferencesStorage::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool SqlitePreferencesStorage::Write(std::string_view key, const PreferenceValue& value) {
  sqlite3_stmt* upsert = upsert_.get();
  bool bound = BindText(upsert, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    bound = bound && sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(EntryType::Int)) == SQLITE_OK &&
            sqlite3_bind_int64(upsert, 3, *number) == SQLITE_OK;
  } else if (const float* real = std::get_if<float>(&value)) {
    bound = bound && sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(EntryType::Float)) == SQLITE_OK &&
            sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*real)) == SQLITE_OK;
  } else {
    bound = bound && sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(EntryType::String)) == SQLITE_OK &&
            BindText(upsert, 3, std::get<std::string>(value));
  }
  if (!bound) {
    lastError_ = sqlite3_errmsg(db_.get());
    sqlite3_clear_bindings(upsert);
    return false;
  }
  return Run(upsert);
}

bool SqlitePreferencesStorage::Remove(std::string_view key) {
  if (!BindText(delete_.get(), 1, key)) {
    lastError_ = sqlite3_errmsg(db_.get());
    return false;
  }
  return Run(delete_.get());
}

namespace {
// The soak harness (tools/soak) sets QUENBY_SOAK_KILL_IN_COMMIT=N to have the process killed in
// the middle of its Nth commit, after the changes are written and before COMMIT, the moment a
// power cut would do most harm. Unset, nothing happens.
void KillInCommitWhenAsked() {
  static const long target = [] {
    const char* text = std::getenv("QUENBY_SOAK_KILL_IN_COMMIT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
  }();
  static long commits = 0;
  if (target > 0 && ++commits == target) std::raise(SIGKILL);
}
}  // namespace

bool SqlitePreferencesStorage::Commit(const PreferenceChanges& changes) {
  bool ok = Run(begin_.get());
  if (ok && changes.deleteAll) ok = Run(deleteAll_.get());
  for (const auto& [key, value] : changes.entries) {
    if (!ok) break;
    if (value) {
      ok = Write(key, *value);
    } else {
      ok = Remove(key);
    }
  }
  if (ok) KillInCommitWhenAsked();
  if (ok) ok = Run(commit_.get());
  if (!ok) {
    const std::string reason = lastError_;
    // A failed COMMIT can leave the transaction open; rolling back keeps the last commit on disk.
    if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
    LogError(fmt::format("PREFS: cannot save '{}': {}", path_.string(), reason));
  }
  return ok;
}

}  // namespace platform
