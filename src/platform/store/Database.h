#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/Statement.h"

struct sqlite3;

namespace skyhop {

// An open connection to one SQLite file. The preference store owns it; the services' stand-ins
// keep their own tables in the same file and reach them through it. Errors throw StoreError.
class Database {
public:
    // Creates the file when it is missing.
    explicit Database(const std::filesystem::path& file);
    // A database in memory only, gone when it closes.
    static Database inMemory();
    // The file as it is, only read; its folder need not take a write-ahead log's index, and a
    // log there that SQLite cannot use is passed over.
    static Database readOnly(const std::filesystem::path& file);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL without parameters (schema steps, pragmas); any rows it returns are dropped.
    void execute(const std::string& sql);
    Statement prepare(std::string_view sql);

    // Replaces everything in target with a copy of this database's tables and rows.
    void copyTo(Database& target);
    // The bytes of the database as a file holds them.
    std::string image();

    // Runs the work as one write transaction: committed whole, or rolled back when it throws.
    void transaction(const std::function<void()>& work);

    // In place of SQLite's own automatic checkpoint: after each commit, due is asked with the
    // number of frames in the write-ahead log, and when it says so the log goes into the file (a
    // passive checkpoint, which waits for nobody).
    void checkpointWhen(std::function<bool(int logFrames)> due);

    // Closing will neither checkpoint nor delete the write-ahead log, for a file that must be
    // left as it is: a damaged one moved aside with its log, in case it can still be saved by
    // hand, or one from a newer build.
    void keepLogOnClose();

    // True when SQLite could open the file for reading only (a read-only file, or a folder
    // without room for the write-ahead log's index).
    bool readOnly() const;
    const std::filesystem::path& file() const { return file_; }

private:
    Database(const std::string& name, int flags, std::filesystem::path file);
    void rollbackQuietly() noexcept;

    sqlite3* handle_ = nullptr;
    std::filesystem::path file_;
    // On the heap, so that SQLite's pointer to it survives a move.
    std::unique_ptr<std::function<bool(int)>> checkpointDue_;
};

}  // namespace skyhop
