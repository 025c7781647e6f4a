/*
 * Derives the frame rate from the unscaled frame time (0.02 seconds gives 50) and the fake-tile
 * rule from the stored preference.
 */
#include "app/BotPlanning.h"

#include "platform/engine/Engine.h"
#include "state/BallCatalogue.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

float BotPlanning::framesPerSecond(Engine& engine) { return 1.0f / engine.time().unscaledDeltaTime(); }

bool BotPlanning::standsOnFakeTiles(Engine& engine) { return ballLandsOnFakeTiles(read(engine.prefs(), keys::playerInt)); }

}  // namespace skyhop
