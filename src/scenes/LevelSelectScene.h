#pragma once

namespace skyhop {

class Scene;
struct GameContext;

// Builds the level select (scene 12): the level card between its arrows, the selected level's
// bests, the start control, the way back home and the balances.
void buildLevelSelectScene(Scene& scene, GameContext& context);

}  // namespace skyhop
