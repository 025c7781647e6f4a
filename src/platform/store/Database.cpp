#include "platform/store/Database.h"

#include <sqlite3.h>

#include <cstddef>
#include <utility>

#include "platform/store/StoreError.h"

namespace skyhop {

namespace {

// Another process (a second game instance, a tool reading the file) may hold the write lock for
// a moment; waiting this long beats losing a write, and is still short of a noticeable stall.
constexpr int busyTimeoutMs = 250;

extern "C" int checkpointIfDue(void* due, sqlite3* handle, const char* name, int frames) {
    if ((*static_cast<std::function<bool(int)>*>(due))(frames))
        sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

// SQLite counts its memory in use under a lock at every allocation, for figures the game never
// asks for. Turning that off must come before SQLite's first use; after it, SQLite refuses the
// change and goes on counting, which costs only time.
void skipMemoryCounts() {
    [[maybe_unused]] static const int refused = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

}  // namespace

Database::Database(const std::filesystem::path& file)
    : Database(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file) {}

Database Database::inMemory() { return Database(":memory:", SQLITE_OPEN_READWRITE, {}); }

Database Database::readOnly(const std::filesystem::path& file) {
    // The file name goes into a URI, so the characters a URI gives a meaning to are escaped.
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            uri += {'%', hex[c >> 4], hex[c & 0xf]};
        } else {
            uri += static_cast<char>(c);
        }
    }
    constexpr int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    try {
        Database database(uri + "?mode=ro", flags, file);
        // Reading a file in WAL mode needs its log's index beside it; without one, this fails.
        database.execute("SELECT count(*) FROM sqlite_schema");
        return database;
    } catch (const StoreError&) {
        // immutable: read the main file alone, with no locks and no log.
        return Database(uri + "?immutable=1", flags, file);
    }
}

Database::Database(const std::string& name, int flags, std::filesystem::path file) : file_(std::move(file)) {
    skipMemoryCounts();
    const int code = sqlite3_open_v2(name.c_str(), &handle_, flags, nullptr);
    if (code != SQLITE_OK) {
        // The handle is allocated even when opening fails, and must be closed.
        const StoreError error(file_.string() + ": " + sqlite3_errstr(code), code);
        sqlite3_close(handle_);
        throw error;
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, busyTimeoutMs);
}

Database::~Database() { sqlite3_close_v2(handle_); }

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      file_(std::move(other.file_)),
      checkpointDue_(std::move(other.checkpointDue_)) {}

Database& Database::operator=(Database&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(file_, other.file_);
    std::swap(checkpointDue_, other.checkpointDue_);
    return *this;
}

void Database::execute(const std::string& sql) {
    const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throw StoreError::fromSqlite(handle_, code);
}

Statement Database::prepare(std::string_view sql) { return Statement(handle_, sql); }

void Database::copyTo(Database& target) {
    sqlite3_backup* backup = sqlite3_backup_init(target.handle_, "main", handle_, "main");
    if (!backup) throw StoreError::fromSqlite(target.handle_, sqlite3_errcode(target.handle_));
    sqlite3_backup_step(backup, -1);
    const int code = sqlite3_backup_finish(backup);
    if (code != SQLITE_OK) throw StoreError::fromSqlite(handle_, code);
}

std::string Database::image() {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(handle_, "main", &size, 0);
    if (!bytes) throw StoreError("no room in memory for a copy of the store", SQLITE_NOMEM);
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return image;
}

void Database::transaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock first, so two processes cannot both read, then both write.
    execute("BEGIN IMMEDIATE");
    try {
        work();
        execute("COMMIT");
    } catch (...) {
        rollbackQuietly();
        throw;
    }
}

void Database::checkpointWhen(std::function<bool(int logFrames)> due) {
    checkpointDue_ = std::make_unique<std::function<bool(int)>>(std::move(due));
    sqlite3_wal_hook(handle_, checkpointIfDue, checkpointDue_.get());
}

bool Database::readOnly() const { return sqlite3_db_readonly(handle_, "main") == 1; }

void Database::keepLogOnClose() {
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::rollbackQuietly() noexcept {
    // SQLite may already have rolled back on its own after some errors.
    if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace skyhop
