// The cost of one SetFloat through the save-data facade to the real preferences store, beside one
// bare SQLite write of the same value: the same pragmas (write-ahead log, synchronous=NORMAL), the
// same table and a prepared statement. Prints the ratio (facade / bare SQLite).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "framework/savedata/SaveDataFacade.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/support/TempFolder.h"

namespace {

using VelmEngine::SaveData::SaveDataFacade;

// The value written: it changes every time, as money does.
float ValueAt(std::int64_t i) {
    return 3000.0f + static_cast<float>(i % 1000) * 0.5f;
}

void BM_SetFloat_SaveDataFacade(benchmark::State& state) {
    velm::test::TempFolder folder("velm-bench-savedata");
    if (!platform::Preferences::Open(folder.path() / "preferences.sqlite")) {
        state.SkipWithError("cannot open the preferences store");
        return;
    }
    SaveDataFacade::SetFloat("Money", 1.0f);  // the first write also stores the key list
    std::int64_t i = 0;
    for (auto _ : state)
        SaveDataFacade::SetFloat("Money", ValueAt(i++));
    if (platform::Preferences::GetFloat("Money") != ValueAt(i - 1))
        state.SkipWithError("the value was not stored");
    platform::Preferences::Close();
}
BENCHMARK(BM_SetFloat_SaveDataFacade)->UseRealTime();

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_SetFloat_BareSqlite(benchmark::State& state) {
    velm::test::TempFolder folder("velm-bench-savedata");
    sqlite3* db = nullptr;
    const std::string file = (folder.path() / "bare.sqlite").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !Exec(db, "PRAGMA journal_mode = WAL") || !Exec(db, "PRAGMA synchronous = NORMAL") ||
        !Exec(
            db,
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
            "(type IN ('int', 'float', 'string')), value NOT NULL) WITHOUT ROWID")) {
        state.SkipWithError("cannot open the bare database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* set = nullptr;
    if (sqlite3_prepare_v3(
            db,
            "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
            "UPDATE SET type = excluded.type, value = excluded.value",
            -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot prepare the statement");
        sqlite3_close(db);
        return;
    }
    std::int64_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(set, 1, "Money", -1, SQLITE_STATIC);
        sqlite3_bind_text(set, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_int64(set, 3, std::bit_cast<std::uint32_t>(ValueAt(i++)));
        if (sqlite3_step(set) != SQLITE_DONE) state.SkipWithError("the write failed");
        sqlite3_reset(set);
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
}
BENCHMARK(BM_SetFloat_BareSqlite)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // SQLite allocates and frees large buffers on every commit; with the allocator's default
    // thresholds the heap is trimmed and faulted in again now and then, which swings either side
    // by a factor of two depending on the history of the process. Fixed thresholds keep the two
    // measurements comparable.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    platform::Log::SetEchoLevel(platform::LogType::Warning);
    return velm::bench::RunComparisons(
        argc, argv, 0, {{"savedata_vs_sqlite", "BM_SetFloat_SaveDataFacade", "BM_SetFloat_BareSqlite"}},
        &velm::bench::RatioReporter::MedianReal);
}
