#pragma once

#include <functional>
#include <string_view>

namespace skyhop {

class Log;
class PreferenceStore;

// Runs one write of a service's own table. A store that must not be written (a file from a
// newer build) is left alone, and a write that cannot reach the file joins the store's spell of
// refused writes, warned about once (PreferenceStore::writeAlongside); either way the service goes
// on with what it holds in memory.
void writeServiceTable(PreferenceStore& store, std::string_view what, const std::function<void()>& write);

// Runs one read of a service's own table; a read that fails is a warning, and the service
// starts from nothing.
void readServiceTable(Log& log, std::string_view what, const std::function<void()>& read);

}  // namespace skyhop
