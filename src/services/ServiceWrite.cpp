/*
 * Passes a service's writes to the store's writeAlongside and runs its reads directly, turning a
 * StoreError into a warning; any other exception from a read reaches the caller.
 */
#include "services/ServiceWrite.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreError.h"

#include <string>

namespace skyhop {

void writeServiceTable(PreferenceStore& store, std::string_view what, const std::function<void()>& write) {
    store.writeAlongside(what, write);
}

void readServiceTable(Log& log, std::string_view what, const std::function<void()>& read) {
    try {
        read();
    } catch (const StoreError& error) {
        log.warning(std::string(what) + " cannot be read: " + error.what());
    }
}

}  // namespace skyhop
