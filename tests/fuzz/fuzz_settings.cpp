// Fuzzes the settings reader with a player's settings file of any content: it is applied whole or
// refused with a SettingsError at a place of the file, and reading it with the shipped file never
// throws and leaves either the player's values or the shipped ones, never a mix.
#include "FuzzChecks.h"
#include "platform/core/Log.h"
#include "services/ServiceSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using skyhop::fuzz::fault;

fs::path scratch;
fs::path shipped;

bool same(const skyhop::ServiceSettings& one, const skyhop::ServiceSettings& other) {
    return one.advertsGameId == other.advertsGameId && one.rewardedAdUnitId == other.rewardedAdUnitId &&
           one.advertsTestMode == other.advertsTestMode;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/skyhop-fuzz-settings-XXXXXX";
    if (!mkdtemp(name)) fault("no scratch folder");
    scratch = name;
    shipped = fs::path(SKYHOP_CONTENT_DIR) / "settings.toml";
    std::atexit([] { fs::remove_all(scratch); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path user = scratch / "settings.toml";
    std::ofstream(user, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));

    skyhop::ServiceSettings fromShipped;
    fromShipped.apply(shipped);
    skyhop::ServiceSettings expected = fromShipped;
    try {
        expected.apply(user);
    } catch (const skyhop::SettingsError& error) {
        const std::string_view message = error.what();
        // Only an error of the file as a whole ("FILE: message") has no line and column.
        if (message.substr(0, user.string().size() + 2) != user.string() + ": ")
            skyhop::fuzz::checkErrorPlace(message, user.string(), text);
        expected = fromShipped;
    }

    skyhop::Log log;
    log.setEcho(false);
    try {
        if (!same(skyhop::ServiceSettings::read(shipped, user, log), expected)) fault("settings mixed from two files");
    } catch (const std::exception& error) {
        fault(std::string("reading the settings threw: ") + error.what());
    }
    return 0;
}
