#include "state/PreferenceKeys.h"

#include "platform/store/PreferenceStore.h"

namespace skyhop {

float read(const PreferenceStore& store, const FloatKey& key) { return store.getFloat(key.name, key.defaultValue); }
int read(const PreferenceStore& store, const IntKey& key) { return store.getInt(key.name, key.defaultValue); }
void write(PreferenceStore& store, const FloatKey& key, float value) { store.setFloat(key.name, value); }
void write(PreferenceStore& store, const IntKey& key, int value) { store.setInt(key.name, value); }

std::string bestDistanceKey(int levelIndex) { return std::string(keys::bestDistancePrefix) + std::to_string(levelIndex); }
std::string bestGemsKey(int levelIndex) { return std::string(keys::bestGemsPrefix) + std::to_string(levelIndex); }

std::optional<int> levelIndexOf(float levelNumber) {
    // Exact comparisons in ascending order: a stored 2.5 or 12 is no level at all.
    for (int number = 1; number <= levelCount; ++number)
        if (levelNumber == static_cast<float>(number)) return number - 1;
    return std::nullopt;
}

std::optional<int> currentLevelIndex(const PreferenceStore& store) { return levelIndexOf(read(store, keys::currentLevel)); }

}  // namespace skyhop
