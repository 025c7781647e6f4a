/*
 * Reads and writes saved progress through typed keys, so the store call and the default follow
 * from the key that is passed. Per-level records put the level index after a prefix, and the same
 * prefixes stand in the range table, which keyRanges expands into full stored names. levelIndexOf
 * turns a level number into an index and refuses whatever is not exactly a level.
 */
#include "state/PreferenceKeys.h"

#include "platform/store/PreferenceStore.h"

namespace skyhop {

float read(const PreferenceStore& store, const FloatKey& key) { return store.getFloat(key.name, key.defaultValue); }
int read(const PreferenceStore& store, const IntKey& key) { return store.getInt(key.name, key.defaultValue); }
void write(PreferenceStore& store, const FloatKey& key, float value) { store.setFloat(key.name, value); }
void write(PreferenceStore& store, const IntKey& key, int value) { store.setInt(key.name, value); }

std::string bestDistanceKey(int levelIndex) { return std::string(keys::bestDistancePrefix) + std::to_string(levelIndex); }
std::string bestGemsKey(int levelIndex) { return std::string(keys::bestGemsPrefix) + std::to_string(levelIndex); }

namespace {

// The whole numbers a float counts without a gap: no count of gems, hearts or steps comes near.
constexpr double countLimit = 16777216.0;

struct Range {
    std::string_view key;
    double lowest;
    double highest;
    bool perLevel = false;  // the key is a prefix, with the level index after it
};

// The name playerTotalCoins stands here twice: as a full key for the balance, and as a prefix that
// becomes playerTotalCoins0 to playerTotalCoins10. The same goes for playerBestDistance.
constexpr Range ranges[] = {
    {keys::playerTotalCoins.name, 0.0, countLimit},
    {keys::playerRedHearts.name, 0.0, countLimit},
    {keys::currentLevel.name, 1.0, levelCount},
    {keys::playerNewCoins.name, 0.0, countLimit},
    {keys::playerNewDistance.name, 0.0, countLimit},
    {keys::playerBestDistance.name, 0.0, countLimit},
    {keys::bestDistancePrefix, 0.0, countLimit, true},
    {keys::bestGemsPrefix, 0.0, countLimit, true},
    {keys::playerInt.name, 1.0, ballCount},
    {keys::playerSelect.name, 1.0, ballCount},
    {keys::cageBallBought.name, 0.0, 1.0},
    {keys::discoBallBought.name, 0.0, 1.0},
    {keys::marbleBought.name, 0.0, 1.0},
    {keys::paperBallBought.name, 0.0, 1.0},
    {keys::biomeBallBought.name, 0.0, 1.0},
    {keys::bowlingBallBought.name, 0.0, 1.0},
    {keys::soundOn.name, 0.0, 1.0},
    {keys::ghostsOn.name, 0.0, 1.0},
    {keys::missileHintShown.name, 0.0, 1.0},
    {keys::saucerHintShown.name, 0.0, 1.0},
    {keys::stopHintShown.name, 0.0, 1.0},
};

}  // namespace

// Gives 41 ranges from the 21 rows: 19 plain keys, and 11 levels for each of the two prefixes.
std::vector<ValueRange> keyRanges() {
    std::vector<ValueRange> all;
    for (const Range& range : ranges) {
        if (!range.perLevel) {
            all.push_back({std::string(range.key), range.lowest, range.highest});
            continue;
        }
        for (int index = 0; index < levelCount; ++index)
            all.push_back({std::string(range.key) + std::to_string(index), range.lowest, range.highest});
    }
    return all;
}

// 3.0 gives index 2. NaN equals no number, so it falls through to nullopt.
std::optional<int> levelIndexOf(float levelNumber) {
    // Exact comparisons in ascending order: a stored 2.5 or 12 is no level at all.
    for (int number = 1; number <= levelCount; ++number)
        if (levelNumber == static_cast<float>(number)) return number - 1;
    return std::nullopt;
}

// With nothing stored the key's default of 1.0 is read, which gives index 0.
std::optional<int> currentLevelIndex(const PreferenceStore& store) { return levelIndexOf(read(store, keys::currentLevel)); }

}  // namespace skyhop
