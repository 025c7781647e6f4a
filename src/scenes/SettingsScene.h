#pragma once

namespace skyhop {

class Scene;
struct GameContext;

// Builds the settings screen (scene 14), reached from the home screen: sound effects, music and
// full screen to switch, and "reset progress" behind a confirmation card.
void buildSettingsScene(Scene& scene, GameContext& context);

}  // namespace skyhop
