#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/StoreError.h"

namespace skyhop {

class Log;

// The spell of writes the store's file refuses (a read-only file, a full disk): which values and
// which of the stand-ins' tables missed the file, and why. A spell warns once, not once a frame.
class WriteRefusals {
public:
    explicit WriteRefusals(std::filesystem::path file);

    // The file refused the key's value: it is written again once the file takes writes.
    void noteUnsaved(std::string_view key, const StoreError& error, Log& log);
    // The file refused a write of a stand-in's table (what names it).
    void noteTableRefused(std::string_view what, const StoreError& error, Log& log);
    void keySaved(std::string_view key) { forget(unsaved_, key); }
    void tableSaved(std::string_view what) { forget(refusedTables_, what); }
    // The folder refuses the file altogether, so the store is kept in memory.
    void folderRefused(const StoreError& error) { lastRefusal_ = error.what(); }

    // Saves the unsaved keys one by one with save, until one is refused again. When all are
    // saved the spell ends, and the log says that saving works again.
    void retryUnsaved(const std::function<bool(const std::string& key)>& save, Log& log);
    // The player's fresh start forgets the values, and so what they missed.
    void forgetUnsaved() { unsaved_.clear(); }

    // The file refused the last write, of a value or of a stand-in's table.
    bool refusing() const { return refusing_; }
    bool anyUnsaved() const { return !unsaved_.empty(); }
    // Why, in SQLite's or the file system's words.
    const std::string& lastRefusal() const { return lastRefusal_; }
    // 'not saved to <file> (<why>): "key", "key" and table'; empty when nothing is missing.
    std::string notSaved() const;

private:
    using Names = std::set<std::string, std::less<>>;

    static void forget(Names& names, std::string_view name);
    void noteRefused(std::string_view what, const StoreError& error, Log& log);

    std::filesystem::path file_;
    // Keys whose last write the file refused.
    Names unsaved_;
    // The stand-ins' tables whose last write the file refused.
    Names refusedTables_;
    bool refusing_ = false;
    std::string lastRefusal_;
};

}  // namespace skyhop
