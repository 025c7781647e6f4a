#include "services/ServiceWrite.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreError.h"

#include <string>

namespace skyhop {

void writeServiceTable(PreferenceStore& store, Log& log, std::string_view what, const std::function<void()>& write) {
    if (!store.writable()) return;
    try {
        write();
    } catch (const StoreError& error) {
        log.warning(std::string(what) + " not saved: " + error.what());
    }
}

void readServiceTable(Log& log, std::string_view what, const std::function<void()>& read) {
    try {
        read();
    } catch (const StoreError& error) {
        log.warning(std::string(what) + " cannot be read: " + error.what());
    }
}

}  // namespace skyhop
