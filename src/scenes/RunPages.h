#pragma once

namespace skyhop {

class GameObject;
class Scene;

// The pages a run ends on, as panels in front of the camera: the save-me panel with its notices,
// the game-over page and the win page, with their controls. The ball's playerDamage finds them
// by name and hides them when it starts; each control has a collider for the taps to hit.
void addRunPages(Scene& scene, GameObject& camera);

// The platform a continue puts under the ball; it bounces there like on any tile.
void addSaveTiles(Scene& scene);

// The run's counters on screen.
void addHud(Scene& scene);

}  // namespace skyhop
