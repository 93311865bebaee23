/*
 * Keeps typed preferences in a SQLite table, one transaction per change. Opening checks that the
 * log belongs to the file and that the database is sound, moves aside what is not unless access is
 * read-only, then prepares the statements used later. Setting or deleting a key runs through
 * Usable, Write, Save and Commit; a change the database refuses waits in the unsaved map, which
 * later writes, Flush and the destructor retry. Find and List consult that map too, so readers see
 * the latest value. There is no lock here, so callers must serialise access.
 */
#include "platform/prefs/PreferencesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/SqliteHandles.h"

namespace platform {

namespace {

// A column without a declared type keeps every value exactly as bound: ints and float bit
// patterns as integers, strings as text.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";
// An upsert that replaces type and value together, so a key can change from int to string without
// a stale type staying behind.
constexpr const char* SET_SQL =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* FIND_SQL = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM preferences";
// List merges the unsaved values by binary search and relies on this order, which for UTF-8 text
// is the byte order std::string compares by.
constexpr const char* LIST_SQL = "SELECT key, type, value FROM preferences ORDER BY key";

// Other processes (the game and the velm-prefs tool) may hold the file briefly: SQLite waits
// this long, then a write is tried again after 100, 200, 400 and 800 ms.
constexpr int BUSY_TIMEOUT_MS = 1000;
// Retries after the first attempt, so a statement is stepped up to five times.
constexpr int BUSY_RETRIES = 4;
constexpr int FIRST_BACK_OFF_MS = 100;
// IMMEDIATE takes the write lock at the start. A competing writer is then met at BEGIN, where
// waiting and trying again costs nothing, and not halfway through the change.
constexpr const char* BEGIN_SQL = "BEGIN IMMEDIATE";
constexpr const char* COMMIT_SQL = "COMMIT";
constexpr const char* ROLLBACK_SQL = "ROLLBACK";

// The files SQLite keeps beside the database; the journals hold data of the database they
// belong to and must never be replayed into a fresh one.
constexpr const char* JOURNAL_SUFFIXES[] = {"-wal", "-journal"};
// Kept apart from the journals because it is merely an index of the log that SQLite can rebuild,
// so it is deleted and not moved.
constexpr const char* SHARED_MEMORY_SUFFIX = "-shm";

// A std::string converts to both a view and a path, so callers holding one must name the view
// explicitly to choose between the overloads.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
std::string Quoted(const std::filesystem::path& path) {
    return Quoted(std::string_view(path.native()));
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Extended result codes carry the primary code in the low byte, so the mask is needed: 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Corrupt and ForeignLog can be cured by moving files aside and opening again; Failed covers
// problems such as permissions or a lock, where the files must stay put.
enum class OpenOutcome { Open, Corrupt, ForeignLog, Failed };

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The id in the database file's own header (application id, offset 68), as the last checkpoint
// left it; none when the file is too short or not a database.
std::optional<std::int32_t> HeaderId(const std::filesystem::path& file) {
    // Reads the file directly and not through SQLite, which would answer from the write-ahead log
    // and hide the difference TryOpen looks for.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[100] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    // The length is given explicitly because the 16-byte signature ends in a zero byte, which a
    // view built from the bare literal would drop.
    if (std::string_view(reinterpret_cast<const char*>(header), 16) !=
        std::string_view("SQLite format 3\0", 16))
        return std::nullopt;
    // The field is big-endian: bytes 0, 0, 1, 2 give 258. Assembling it by shifts makes the result
    // independent of the machine's byte order.
    const std::uint32_t id = (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                             (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]};
    return static_cast<std::int32_t>(id);
}

std::int32_t NewStoreId() {
    std::random_device device;
    // Starts at 1 because 0 is what an unstamped database reports, and TryOpen takes 0 to mean
    // that an id is still to be given.
    std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
    return pick(device);
}

// Failed may succeed later and is worth keeping; Unstorable means the value could not even be
// bound, so a retry would fail the same way.
enum class SaveOutcome { Saved, Failed, Unstorable };

// Turns one row into a typed value. The type name and SQLite's own storage class must agree, and
// numbers must fit their range; otherwise the result is none, which callers treat as an unreadable
// value and not as a database error.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, typeColumn));
    if (typeText == nullptr) return std::nullopt;
    const std::string_view type(typeText);
    const int storage = sqlite3_column_type(statement, valueColumn);
    if (type == ToString(PreferenceType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
        // SQLite integers have 64 bits. Without this check 4294967297 would be cut down to 1 and
        // pass for a real value.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PreferenceValue(std::in_place_index<0>, static_cast<std::int32_t>(value));
    }
    if (type == ToString(PreferenceType::Float) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(statement, valueColumn);
        // The bits were written from an unsigned 32-bit number, so a negative or larger integer
        // cannot be a float of ours. For example, 1069547520 is 0x3FC00000, which is 1.5f.
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return PreferenceValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    if (type == ToString(PreferenceType::String) && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
        // Asked after the text, so it is the byte length of that UTF-8 text. Using it keeps
        // strings with embedded zero bytes whole.
        const int size = sqlite3_column_bytes(statement, valueColumn);
        if (text == nullptr) return PreferenceValue(std::string());
        return PreferenceValue(std::string(text, static_cast<std::size_t>(size)));
    }
    return std::nullopt;
}

}  // namespace

// Holds the connection and the changes still waiting. A null db means the store is closed, and the
// public methods test that before they touch a statement.
struct PreferencesStore::Impl {
    std::filesystem::path file;
    Access access;
    // Statements are declared after the connection so they are finalized before it closes.
    sqlite::Connection db;
    sqlite::Statement set, find, remove, removeAll, list, begin, stamp, commit, rollback;
    // Limits the "not open" error to one log line per store, however many sets follow.
    bool reportedClosed = false;
    std::string openError;
    // Latest values (none: deleted) that could not be written yet, by key.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> unsaved;
    std::string unsavedReason;
    // Set when a retry with back-off has failed since the last new failure: closing then tries
    // once more without waiting all over again.
    bool retriesExhausted = false;

    Impl(std::filesystem::path path, Access a) : file(std::move(path)), access(a) {}

    void Open();
    OpenOutcome TryOpen(std::string& error);
    bool Execute(const char* sql, std::string& error);
    bool Prepare(sqlite::Statement& statement, const char* sql, std::string& error);
    bool MoveAside(const std::string& reason);
    bool MoveAsideForeignLog();
    void Close();

    bool Usable(std::string_view action);
    void ReportFailure(std::string_view action) const;
    int StepRetrying(sqlite3_stmt* statement, bool backOff);
    bool Commit(sqlite3_stmt* statement, bool backOff, std::string& error);
    SaveOutcome Save(std::string_view key, const std::optional<PreferenceValue>& value, bool backOff,
                     std::string& error);
    bool Write(std::string_view key, const std::optional<PreferenceValue>& value, std::string_view action);
    bool RetryUnsaved(bool backOff);
};

// Makes at most one repair of each kind. A foreign log is dealt with first, because the second
// TryOpen may then find the database itself corrupt. Whenever no attempt succeeds, the connection
// ends up closed and later calls fail quietly or through Usable.
void PreferencesStore::Impl::Open() {
    std::string error;
    OpenOutcome outcome = TryOpen(error);
    if (outcome == OpenOutcome::ForeignLog) {
        // The connection must let go of the files before they are renamed, and before a new
        // attempt replaces the handle.
        Close();
        if (access == Access::ReadOnly) {
            openError = "its write-ahead log belongs to another database";
            Log::Error(LOG_TAG,
                       "the preferences database " + Quoted(file) + ": " + openError + "; left as it is");
            return;
        }
        // With the log still in place a second attempt would meet the same mismatch, so the store
        // stays closed.
        if (!MoveAsideForeignLog()) return;
        outcome = TryOpen(error);
    }
    if (outcome == OpenOutcome::Corrupt) {
        Close();
        if (access == Access::ReadOnly) {
            openError = "it is corrupt (" + error + ")";
            Log::Error(LOG_TAG, "the preferences database " + Quoted(file) + " is corrupt (" + error +
                                    "); left as it is");
            return;
        }
        if (!MoveAside(error)) return;
        outcome = TryOpen(error);
    }
    if (outcome != OpenOutcome::Open) {
        Close();
        openError = error;
        Log::Error(LOG_TAG, "cannot open the preferences database " + Quoted(file) + ": " + error);
    }
}

// Opens and verifies in a fixed order: identity of the log, integrity, then anything that writes.
// Until the integrity check has passed nothing is changed deliberately, so a Corrupt or ForeignLog
// result leaves evidence worth moving aside. On results other than Open the caller must call
// Close().
OpenOutcome PreferencesStore::Impl::TryOpen(std::string& error) {
    sqlite3* raw = nullptr;
    // Without the CREATE flag, read-only access to a missing file fails and does not leave an
    // empty database behind.
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. Taking ownership before checking
    // the result gets it closed and keeps its error message available.
    db.reset(raw);
    if (opened != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
        return OpenOutcome::Failed;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);
    // Until the file is known to be sound, closing must leave it and its log exactly as they are
    // (no checkpoint, no removal of the log), so that a damaged store is moved aside untouched.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file that is not a database fails on its first read, here. The id seen through the
    // write-ahead log differs from the file's own when the log was written for another database
    // (each write stamps it again, so every log of ours carries it).
    sqlite::Statement idQuery;
    // SQLite may already read the file while preparing, so corruption has to be recognised here as
    // well as at the step.
    if (!Prepare(idQuery, "PRAGMA application_id", error))
        return IsCorruption(sqlite3_errcode(db.get())) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    const int idStep = sqlite3_step(idQuery.get());
    if (idStep != SQLITE_ROW) {
        error = sqlite3_errmsg(db.get());
        return IsCorruption(idStep) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    }
    std::int32_t storeId = sqlite3_column_int(idQuery.get(), 0);
    idQuery.reset();
    const std::optional<std::int32_t> fileId = HeaderId(file);
    std::error_code ignored;
    // A file id of 0 has not been stamped by a checkpoint yet and proves nothing. File id 7 with
    // id 9 seen through an existing log means the log came from elsewhere; after equal ids the log
    // is accepted.
    if (fileId && *fileId != 0 && *fileId != storeId &&
        std::filesystem::exists(WithSuffix(file, JOURNAL_SUFFIXES[0]), ignored))
        return OpenOutcome::ForeignLog;

    sqlite::Statement check;
    // The argument 1 stops the check at the first problem, which is enough to decide. A sound
    // database answers with the single row "ok".
    if (!Prepare(check, "PRAGMA quick_check(1)", error))
        return IsCorruption(sqlite3_errcode(db.get())) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    const int stepped = sqlite3_step(check.get());
    if (stepped == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            error = std::string("integrity check: ") + (verdict != nullptr ? verdict : "no answer");
            std::replace(error.begin(), error.end(), '\n', ' ');  // one problem, on one log line
            return OpenOutcome::Corrupt;
        }
    } else {
        error = sqlite3_errmsg(db.get());
        return IsCorruption(stepped) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    }
    // Finishes the read. A statement still in progress would make the switch to write-ahead
    // logging below fail.
    check.reset();
    if (access == Access::ReadOnly) {
        // Read-only access creates no table, so a database without one fails here, when the query
        // is prepared.
        if (!Prepare(find, FIND_SQL, error) || !Prepare(list, LIST_SQL, error)) return OpenOutcome::Failed;
        return OpenOutcome::Open;
    }
    // The file has proved sound, so closing may again copy the log into the database and clean it
    // up.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    sqlite::Statement journal;
    if (!Prepare(journal, "PRAGMA journal_mode = WAL", error)) return OpenOutcome::Failed;
    if (sqlite3_step(journal.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db.get());
        return OpenOutcome::Failed;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal")
        Log::Warning(LOG_TAG, "the preferences database " + Quoted(file) +
                                  " cannot use a write-ahead log; journal mode is " +
                                  (mode != nullptr ? mode : "unknown"));
    journal.reset();

    // With a write-ahead log, NORMAL does not sync at each commit, which keeps sets quick. The
    // database stays consistent after a power loss but the last commits may be gone; Flush closes
    // that gap.
    if (!Execute("PRAGMA synchronous = NORMAL", error) || !Execute(SCHEMA, error)) return OpenOutcome::Failed;
    const bool newId = storeId == 0;
    // An existing id is kept, since changing it would make the file and its log look unrelated.
    if (newId) storeId = NewStoreId();
    const std::string stampSql = "PRAGMA application_id = " + std::to_string(storeId);
    if (newId && !Execute(stampSql.c_str(), error)) return OpenOutcome::Failed;
    // Must come after the schema, because a statement naming a table that does not exist cannot be
    // prepared.
    if (!Prepare(set, SET_SQL, error) || !Prepare(find, FIND_SQL, error) ||
        !Prepare(remove, DELETE_SQL, error) || !Prepare(removeAll, DELETE_ALL_SQL, error) ||
        !Prepare(list, LIST_SQL, error) || !Prepare(begin, BEGIN_SQL, error) ||
        !Prepare(stamp, stampSql.c_str(), error) || !Prepare(commit, COMMIT_SQL, error) ||
        !Prepare(rollback, ROLLBACK_SQL, error))
        return OpenOutcome::Failed;
    return OpenOutcome::Open;
}

bool PreferencesStore::Impl::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message is allocated by SQLite and has to be copied before it is freed; freeing null
    // does nothing.
    error = message != nullptr ? message : sqlite3_errmsg(db.get());
    sqlite3_free(message);
    return false;
}

bool PreferencesStore::Impl::Prepare(sqlite::Statement& statement, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag hints that the statement will be kept for long. On failure raw is null,
    // which leaves the handle empty.
    const int result = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (result == SQLITE_OK) return true;
    error = sqlite3_errmsg(db.get());
    return false;
}

// Moves the database and its journals under one new base name, so that the copy can still be
// opened together with its log. Returning false keeps Open from creating a fresh database.
bool PreferencesStore::Impl::MoveAside(const std::string& reason) {
    const std::string problem =
        std::string(LOG_TAG) + "the preferences database " + Quoted(file) + " is corrupt (" + reason + "); ";
    std::string error;
    const auto target = MoveAsideCorrupt(file, error);
    if (!target) {
        Log::Error(problem + "cannot move it aside: " + error + "; preferences will not be saved");
        return false;
    }
    for (const char* suffix : JOURNAL_SUFFIXES) {
        const int moved = RenameNoReplace(WithSuffix(file, suffix), WithSuffix(*target, suffix));
        // A missing journal is normal. Any other failure stops here, because a leftover log beside
        // a fresh database could be taken for its own.
        if (moved != 0 && moved != ENOENT) {
            Log::Error(problem + "moved it aside to " + Quoted(*target) + " but cannot move its " + suffix +
                       " file: " + std::error_code(moved, std::generic_category()).message() +
                       "; preferences will not be saved");
            return false;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(WithSuffix(file, SHARED_MEMORY_SUFFIX), ignored);
    Log::Error(problem + "moved it aside to " + Quoted(*target) + " and started a fresh one");
    return true;
}

// Moves just the log and leaves the database where it is, since the file may be perfectly good
// without the pages that were written for another one.
bool PreferencesStore::Impl::MoveAsideForeignLog() {
    const std::filesystem::path log = WithSuffix(file, JOURNAL_SUFFIXES[0]);
    std::string error;
    const auto target = MoveAsideCorrupt(log, error);
    if (!target) {
        Log::Error(LOG_TAG, "the write-ahead log " + Quoted(log) +
                                " belongs to another database and cannot be moved aside: " + error +
                                "; preferences will not be saved");
        return false;
    }
    std::error_code ignored;
    // The index describes the log that has just gone, so it goes too; one that is missing is
    // ignored.
    std::filesystem::remove(WithSuffix(file, SHARED_MEMORY_SUFFIX), ignored);
    Log::Warning(LOG_TAG, "the write-ahead log " + Quoted(log) +
                              " belongs to another database: moved it aside to " + Quoted(*target) +
                              " and opened " + Quoted(file) + " without it");
    return true;
}

// SQLite cannot fully close a connection while statements are alive, so these go first. Repeating
// the call on empty handles does nothing.
void PreferencesStore::Impl::Close() {
    begin.reset();
    stamp.reset();
    commit.reset();
    rollback.reset();
    set.reset();
    find.reset();
    remove.reset();
    removeAll.reset();
    list.reset();
    db.reset();
}

// Gate for operations that write. The read-only refusal is logged at every call, the closed one
// just once. The action is a phrase such as "flush" that completes "cannot ...".
bool PreferencesStore::Impl::Usable(std::string_view action) {
    if (db && access == Access::ReadOnly) {
        Log::Error(LOG_TAG, "cannot " + std::string(action) + ": " + Quoted(file) + " was opened read-only");
        return false;
    }
    if (db) return true;
    if (!reportedClosed) {
        reportedClosed = true;
        Log::Error(LOG_TAG, "cannot " + std::string(action) + ": the preferences database " + Quoted(file) +
                                " is not open; changes are not saved");
    }
    return false;
}

void PreferencesStore::Impl::ReportFailure(std::string_view action) const {
    Log::Error(LOG_TAG,
               "cannot " + std::string(action) + " in " + Quoted(file) + ": " + sqlite3_errmsg(db.get()));
}

int PreferencesStore::Impl::StepRetrying(sqlite3_stmt* statement, bool backOff) {
    for (int attempt = 0;; ++attempt) {
        const int result = sqlite3_step(statement);
        // Returns the last result, whatever it is; the caller decides what it means. On the fifth
        // busy answer the attempt count equals BUSY_RETRIES and the loop ends.
        if (!IsBusy(result) || !backOff || attempt == BUSY_RETRIES) return result;
        sqlite3_reset(statement);
        // 100 << attempt gives 100, 200, 400 and 800 ms, so the pauses alone can block the calling
        // thread for 1.5 seconds, on top of SQLite's own waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(FIRST_BACK_OFF_MS << attempt));
    }
}

// One change as its own transaction, stamped with the store's id. Without `backOff` a busy
// database fails at once: values already waiting are not worth freezing the game for.
bool PreferencesStore::Impl::Commit(sqlite3_stmt* statement, bool backOff, std::string& error) {
    // Turns off SQLite's built-in wait as well, which would otherwise still block for up to a
    // second. It is put back before returning.
    if (!backOff) sqlite3_busy_timeout(db.get(), 0);
    int result = SQLITE_DONE;
    {
        sqlite::StatementUse useBegin(begin.get());
        result = StepRetrying(begin.get(), backOff);
    }
    // No retry is needed for the change itself, as BEGIN IMMEDIATE already holds the write lock.
    // Each later step runs only if the one before it finished.
    if (result == SQLITE_DONE) result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        sqlite::StatementUse useStamp(stamp.get());
        // Rewrites the id inside the same transaction, so the log carries it along with the change
        // and TryOpen can tell whose log it is.
        result = sqlite3_step(stamp.get());
    }
    if (result == SQLITE_DONE) {
        sqlite::StatementUse useCommit(commit.get());
        result = StepRetrying(commit.get(), backOff);
    }
    if (result != SQLITE_DONE) {
        // The message must be copied first, since the reset and the rollback below can replace it.
        error = sqlite3_errmsg(db.get());
        sqlite3_reset(statement);
        // Autocommit is off just while a transaction is open. If BEGIN failed, or SQLite rolled
        // back by itself, there is nothing to undo and a ROLLBACK would be an error.
        if (sqlite3_get_autocommit(db.get()) == 0) {
            sqlite::StatementUse useRollback(rollback.get());
            sqlite3_step(rollback.get());
        }
    }
    if (!backOff) sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);
    return result == SQLITE_DONE;
}

// Binds one change and commits it. An empty value stands for a deletion and needs the key alone,
// so the type and value parameters are skipped.
SaveOutcome PreferencesStore::Impl::Save(std::string_view key, const std::optional<PreferenceValue>& value,
                                         bool backOff, std::string& error) {
    sqlite3_stmt* statement = value ? set.get() : remove.get();
    sqlite::StatementUse use(statement);
    int bound = sqlite::BindText(statement, 1, key);
    if (value) {
        if (bound == SQLITE_OK) bound = sqlite::BindText(statement, 2, ToString(TypeOf(*value)));
        if (bound == SQLITE_OK) {
            // A float is stored by its bit pattern, which keeps NaN and negative zero exact. Going
            // through an unsigned type keeps it non-negative, as ReadValue expects: -1.0f becomes
            // 3212836864.
            if (const auto* number = std::get_if<std::int32_t>(&*value))
                bound = sqlite3_bind_int64(statement, 3, *number);
            else if (const auto* real = std::get_if<float>(&*value))
                bound = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
            else
                bound = sqlite::BindText(statement, 3, std::get<std::string>(*value));
        }
    }
    if (bound != SQLITE_OK) {
        error = sqlite3_errstr(bound);
        return SaveOutcome::Unstorable;
    }
    return Commit(statement, backOff, error) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// Returns true only when this change reached the database. A false result can still mean the value
// is held in memory, where Find will see it.
bool PreferencesStore::Impl::Write(std::string_view key, const std::optional<PreferenceValue>& value,
                                   std::string_view action) {
    RetryUnsaved(false);  // older values first, so a later one is never overwritten by them
    // Taken after the retry: if older values are still stuck, the database is known to be
    // unavailable. Then this write neither waits nor logs, so a run of sets against a locked file
    // pauses and reports once.
    const bool firstFailure = unsaved.empty();
    std::string error;
    const SaveOutcome outcome = Save(key, value, firstFailure, error);
    if (outcome == SaveOutcome::Saved) {
        // The older value waiting under this key is now out of date, and a later retry would write
        // it over the new one.
        if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
        return true;
    }
    if (outcome == SaveOutcome::Unstorable) {
        Log::Error(LOG_TAG, "cannot " + std::string(action) + " in " + Quoted(file) + ": " + error);
        return false;
    }
    // Replaces an earlier value for the same key, so the map holds one entry per key however often
    // it is set.
    unsaved.insert_or_assign(std::string(key), value);
    unsavedReason = error;
    retriesExhausted = false;
    if (firstFailure)
        Log::Error(LOG_TAG, "cannot " + std::string(action) + " in " + Quoted(file) + ": " + error +
                                "; keeping it in memory and trying again at the next write");
    return false;
}

// Writes the waiting changes in key order and stops at the first failure, keeping the rest. Each
// saved entry is removed at once, so progress survives a later failure. Returns true when nothing
// is left waiting.
bool PreferencesStore::Impl::RetryUnsaved(bool backOff) {
    if (unsaved.empty() || !db || access == Access::ReadOnly) return unsaved.empty();
    while (!unsaved.empty()) {
        auto it = unsaved.begin();
        std::string error;
        if (Save(it->first, it->second, backOff, error) != SaveOutcome::Saved) {
            unsavedReason = error;
            // Quick attempts do not count: they have not waited, so closing may still be worth a
            // patient try.
            retriesExhausted = retriesExhausted || backOff;
            return false;
        }
        unsaved.erase(it);
    }
    Log::Info(LOG_TAG, "saved the values that had failed before in " + Quoted(file));
    return true;
}

// Opening problems are not thrown from here but logged; callers ask IsOpen().
PreferencesStore::PreferencesStore(std::filesystem::path file, Access access)
    : impl_(std::make_unique<Impl>(std::move(file), access)) {
    impl_->Open();
}

PreferencesStore::~PreferencesStore() {
    // Runs while the connection is still alive, as impl_ is destroyed after this body. If a
    // patient retry has already failed, a single quick attempt avoids another long wait at exit.
    if (impl_->unsaved.empty() || impl_->RetryUnsaved(!impl_->retriesExhausted)) return;
    std::string keys;
    for (const auto& [key, value] : impl_->unsaved)
        keys += (keys.empty() ? "" : ", ") + Quoted(std::string_view(key));
    Log::Error(LOG_TAG,
               "closing " + Quoted(impl_->file) + " without saving " + keys + ": " + impl_->unsavedReason);
}

bool PreferencesStore::IsOpen() const {
    return impl_->db != nullptr;
}

const std::filesystem::path& PreferencesStore::File() const {
    return impl_->file;
}

bool PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, PreferenceValue(std::in_place_index<0>, value));
}

bool PreferencesStore::SetFloat(std::string_view key, float value) {
    return Set(key, PreferenceValue(value));
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, PreferenceValue(std::string(value)));
}

bool PreferencesStore::Set(std::string_view key, const PreferenceValue& value) {
    const std::string action = "set " + Quoted(key);
    if (!impl_->Usable(action)) return false;
    return impl_->Write(key, value, action);
}

// The result tells whether the lookup worked, not whether the key exists: true with an empty value
// means missing, deleted or unreadable, and false means the database could not be asked.
bool PreferencesStore::Find(std::string_view key, std::optional<PreferenceValue>& value) const {
    value.reset();
    if (!impl_->db) return false;
    // A waiting change is newer than the row in the table, and an empty one is a deletion that
    // must hide that row.
    if (auto it = impl_->unsaved.find(key); it != impl_->unsaved.end()) {
        value = it->second;
        return true;
    }
    sqlite3_stmt* statement = impl_->find.get();
    sqlite::StatementUse use(statement);
    if (sqlite::BindText(statement, 1, key) != SQLITE_OK) {
        impl_->ReportFailure("read " + Quoted(key));
        return false;
    }
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) return true;
    if (stepped != SQLITE_ROW) {
        impl_->ReportFailure("read " + Quoted(key));
        return false;
    }
    value = ReadValue(statement, 0, 1);
    if (!value)
        Log::Warning(LOG_TAG,
                     "ignoring the unreadable value of " + Quoted(key) + " in " + Quoted(impl_->file));
    return true;
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::optional<PreferenceValue> value;
    if (Find(key, value) && value)
        if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
    return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    std::optional<PreferenceValue> value;
    if (Find(key, value) && value)
        if (const auto* real = std::get_if<float>(&*value)) return *real;
    return defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<PreferenceValue> value;
    // The value is a local copy, so its text can be moved out.
    if (Find(key, value) && value)
        if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
    return std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    std::optional<PreferenceValue> value;
    return Find(key, value) && value.has_value();
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    const std::string action = "delete " + Quoted(key);
    if (!impl_->Usable(action)) return false;
    // Deleting a key that does not exist also succeeds, as the statement simply affects no row.
    return impl_->Write(key, std::nullopt, action);
}

// Goes straight to Commit with back-off. A failed attempt is not queued for later, unlike a single
// delete, and leaves the waiting values as they were.
bool PreferencesStore::DeleteAll() {
    if (!impl_->Usable("delete all keys")) return false;
    sqlite::StatementUse use(impl_->removeAll.get());
    std::string error;
    if (!impl_->Commit(impl_->removeAll.get(), true, error)) {
        Log::Error(LOG_TAG, "cannot delete all keys in " + Quoted(impl_->file) + ": " + error);
        return false;
    }
    // Values still waiting would otherwise come back at the next retry.
    impl_->unsaved.clear();
    return true;
}

// Works outwards: first the changes held in memory, then the log into the database file, then the
// folder entry. A failure at any stage returns false, so true means all three were done.
bool PreferencesStore::Flush() {
    if (!impl_->Usable("flush")) return false;
    if (!impl_->RetryUnsaved(true)) {
        Log::Error(LOG_TAG, "cannot flush " + Quoted(impl_->file) + ": " +
                                std::to_string(impl_->unsaved.size()) +
                                " values are still not saved: " + impl_->unsavedReason);
        return false;
    }
    // A full checkpoint syncs the log, copies all of it into the database file and syncs that.
    const int result =
        sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (result != SQLITE_OK) {
        impl_->ReportFailure("flush");
        return false;
    }
    // The database file's own name must reach the disk too, the first time especially.
    const std::filesystem::path folder = impl_->file.parent_path().empty() ? "." : impl_->file.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Some file systems cannot sync a folder and answer EINVAL, which is accepted. Other errors
    // count as a failed flush.
    if (descriptor < 0 || (::fsync(descriptor) != 0 && errno != EINVAL)) {
        Log::Error(LOG_TAG, "cannot flush the folder of " + Quoted(impl_->file) + ": " +
                                std::error_code(errno, std::generic_category()).message());
        if (descriptor >= 0) ::close(descriptor);
        return false;
    }
    ::close(descriptor);
    return true;
}

bool PreferencesStore::List(std::vector<PreferenceEntry>& entries) const {
    entries.clear();
    if (!impl_->db) return false;
    sqlite3_stmt* statement = impl_->list.get();
    sqlite::StatementUse use(statement);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string keyText(key != nullptr ? key : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // The key takes column 0 in this query, so type and value sit one column further on than
        // in Find.
        auto value = ReadValue(statement, 1, 2);
        if (!value) {
            Log::Warning(LOG_TAG, "ignoring the unreadable value of " + Quoted(std::string_view(keyText)) +
                                      " in " + Quoted(impl_->file));
            // One bad row does not cost the caller the rest of the list.
            continue;
        }
        entries.push_back({std::move(keyText), std::move(*value)});
    }
    if (stepped != SQLITE_DONE) {
        impl_->ReportFailure("list the keys");
        // An error partway through would leave a list that looks complete, so the rows read so far
        // are dropped.
        entries.clear();
        return false;
    }
    // What is waiting in memory is the store's latest state.
    for (const auto& [key, value] : impl_->unsaved) {
        // Merges in place and keeps the order. With a and c stored, b waiting to be set and c
        // waiting to be deleted, the result is a and b.
        auto at = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const PreferenceEntry& e, const std::string& k) { return e.key < k; });
        const bool present = at != entries.end() && at->key == key;
        if (value && present)
            at->value = *value;
        else if (value)
            entries.insert(at, {key, *value});
        else if (present)
            entries.erase(at);
    }
    return true;
}

// Includes keys whose deletion is still waiting, not just those with a new value.
std::vector<std::string> PreferencesStore::UnsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : impl_->unsaved)
        keys.push_back(key);
    return keys;
}

std::string PreferencesStore::UnsavedReason() const {
    // The stored reason outlives a successful retry, so it is reported only while something is
    // waiting.
    return impl_->unsaved.empty() ? std::string() : impl_->unsavedReason;
}

std::string PreferencesStore::OpenError() const {
    return impl_->openError;
}

}  // namespace platform
