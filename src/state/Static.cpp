#include "state/Static.h"

#include "platform/engine/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

int Static::currentSteps = 0;
int Static::currentGems = 0;
int Static::currentRedHearts = 0;

void Static::onStart() {
    currentSteps = 0;
    currentGems = 0;
    currentRedHearts = 0;
    const std::optional<int> index = levelIndexOf(static_cast<float>(level));
    if (!index) return;
    write(prefs(), keys::currentLevel, static_cast<float>(level));
    // The step label enlarges when the run beats this level's record, so it reads that record.
    write(prefs(), keys::playerBestDistance, prefs().getFloat(bestDistanceKey(*index), 0.0f));
}

}  // namespace skyhop
