/*
 * Remembers which keys and tables could not be written and why, so that one warning covers a run
 * of refusals and notSaved() can list the losses. The note methods add names, while forget() and a
 * successful retry remove them.
 */
#include "platform/store/WriteRefusals.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StoreCache.h"

namespace skyhop {

WriteRefusals::WriteRefusals(std::filesystem::path file) : file_(std::move(file)) {}

void WriteRefusals::noteUnsaved(std::string_view key, const StoreError& error, Log& log) {
    noteRefused(inQuotes(key), error, log);
    unsaved_.emplace(key);
}

void WriteRefusals::noteTableRefused(std::string_view what, const StoreError& error, Log& log) {
    noteRefused(what, error, log);
    refusedTables_.emplace(what);
}

// Warns only on the first refusal; refusing_ then silences the rest until retryUnsaved() gets
// through. The reason is still updated each time, so notSaved() reports the latest one.
void WriteRefusals::noteRefused(std::string_view what, const StoreError& error, Log& log) {
    if (!refusing_) {
        log.warning("cannot save preferences to " + file_.string() + " (" + std::string(what) + ": " + error.what() +
                    "); the game goes on, and what changes is lost at quit unless saving works again");
    }
    refusing_ = true;
    lastRefusal_ = error.what();
}

void WriteRefusals::forget(Names& names, std::string_view name) {
    // Looked up first: a write that lands must not build a string only to find nothing to erase.
    if (const auto entry = names.find(name); entry != names.end()) names.erase(entry);
}

void WriteRefusals::retryUnsaved(const std::function<bool(const std::string& key)>& save, Log& log) {
    // A key is erased only after its save succeeds. The first failure returns with that key and
    // those after it still listed, and refusing_ unchanged.
    for (auto key = unsaved_.begin(); key != unsaved_.end(); key = unsaved_.erase(key)) {
        if (!save(*key)) return;
    }
    refusing_ = false;
    log.info("preferences are saved to " + file_.string() + " again");
}

std::string WriteRefusals::notSaved() const {
    if (unsaved_.empty() && refusedTables_.empty()) return {};
    std::vector<std::string> lost;
    for (const std::string& key : unsaved_) lost.push_back(inQuotes(key));
    lost.insert(lost.end(), refusedTables_.begin(), refusedTables_.end());
    std::string list;
    // Three names get "", ", " and " and " in front, giving "a", "b" and c; two are joined by "
    // and " alone.
    for (std::size_t i = 0; i < lost.size(); ++i) list += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
    return "not saved to " + file_.string() + " (" + lastRefusal_ + "): " + list;
}

}  // namespace skyhop
