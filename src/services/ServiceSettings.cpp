/*
 * Builds the service settings from TOML files applied one over another. read() runs apply() on a
 * copy for each file, so a file counts whole or not at all. apply() reads the text, looks for
 * stray non-ASCII letters, parses, then hands each key to applyKey(), which picks the field and
 * its type. File, syntax and key failures become a SettingsError, which read() turns into a
 * warning.
 */
#include "services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/TextFile.h"
#include "services/UnquotedLetter.h"

#include <toml++/toml.h>

#include <cstdlib>

namespace skyhop {

namespace {

std::string where(const std::filesystem::path& file, int line, int column) {
    return file.string() + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string where(const std::filesystem::path& file, const toml::source_region& at) {
    return where(file, static_cast<int>(at.begin.line), static_cast<int>(at.begin.column));
}

// value_exact does no conversion, so testMode = 1 is refused rather than read as true. The message
// gives the key and its position but not the value.
template <class T>
void take(const std::filesystem::path& file, const toml::node& node, std::string_view key, T& value) {
    const std::optional<T> read = node.value_exact<T>();
    if (!read) {
        constexpr const char* wanted = std::is_same_v<T, bool> ? "true or false" : "a quoted string";
        throw SettingsError(where(file, node.source()) + ": " + std::string(key) + " must be " + wanted);
    }
    value = *read;
}

// One key of a section, as section.key.
void applyKey(ServiceSettings& settings, const std::filesystem::path& file, std::string_view section, const toml::key& key,
              const toml::node& node) {
    // The joined name ties a key to its section: gameId under analytics becomes analytics.gameId
    // and ends as an unknown key.
    const std::string name = std::string(section) + "." + std::string(key.str());
    if (name == "adverts.gameId") take(file, node, key.str(), settings.advertsGameId);
    else if (name == "adverts.rewardedAdUnitId") take(file, node, key.str(), settings.rewardedAdUnitId);
    else if (name == "adverts.testMode") take(file, node, key.str(), settings.advertsTestMode);
    else if (name == "analytics.key") take(file, node, key.str(), settings.analyticsKey);
    else throw SettingsError(where(file, key.source()) + ": unknown key '" + std::string(key.str()) + "'");
}

}  // namespace

// Writes into this object key by key, so a throw partway leaves the earlier keys changed; read()
// therefore calls it on a copy.
void ServiceSettings::apply(const std::filesystem::path& file) {
    std::string text;
    try {
        text = TextFile::read(file, "settings file");
    } catch (const TextFile::Error& error) {
        throw SettingsError(where(file, error.line(), error.column()) + ": " + error.what());
    }
    // Found before the parser sees the text: it could not classify some of these letters.
    if (const std::optional<UnquotedLetter> letter = UnquotedLetter::find(text))
        throw SettingsError(where(file, letter->line, letter->column) + ": saw '" + printable(letter->text) + "' " +
                            std::string(letter->place) + "; only ASCII may stand there");
    toml::table root;
    try {
        root = toml::parse(text, file.string());
    } catch (const toml::parse_error& error) {
        const toml::source_region& at = error.source();
        if (at.begin.line == 0) throw SettingsError(file.string() + ": " + std::string(error.description()));
        throw SettingsError(where(file, at) + ": " + std::string(error.description()));
    }
    for (const auto& [section, entries] : root) {
        const toml::table* table = entries.as_table();
        // A bare top-level key such as adverts = true lands here too, because its value is not a
        // table.
        if ((section.str() != "adverts" && section.str() != "analytics") || !table)
            throw SettingsError(where(file, section.source()) + ": unknown section '" + std::string(section.str()) + "'");
        for (const auto& [key, node] : *table) applyKey(*this, file, section.str(), key, node);
    }
}

ServiceSettings ServiceSettings::read(const std::filesystem::path& shipped,
                                      const std::optional<std::filesystem::path>& user, Log& log) {
    ServiceSettings settings;
    const auto applyOrWarn = [&](const std::filesystem::path& file) {
        ServiceSettings next = settings;
        try {
            next.apply(file);
            settings = next;
        } catch (const SettingsError& error) {
            log.warning(std::string(error.what()) + "; these settings are not used");
        }
    };
    applyOrWarn(shipped);
    // A missing user file is normal and passes silently, while a missing shipped file ends in a
    // warning.
    if (user && std::filesystem::exists(*user)) applyOrWarn(*user);
    return settings;
}

std::optional<std::filesystem::path> ServiceSettings::userFile() {
    // An empty variable counts as unset; with neither set there is no user file.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "skyhop" / "settings.toml";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "skyhop" / "settings.toml";
    return std::nullopt;
}

}  // namespace skyhop
