#pragma once

namespace skyhop {

class Scene;
struct GameContext;

// Builds the home screen (scene 0), what a launch opens: the title over a ball on its floating
// tiles, the play button, the ways to the ball shop and the space level, the daily-reward chest
// with its calendar, the sound button, the balances and the music.
void buildHomeScene(Scene& scene, GameContext& context);

}  // namespace skyhop
