#pragma once

#include <glm/glm.hpp>

#include <string>

namespace skyhop {

class GameObject;
class Scene;

// The pages a run ends on, as panels in front of the camera: the save-me panel with its notices,
// the game-over page and the win page, with their controls. The ball's playerDamage finds them
// by name and hides them when it starts; each control has a collider for the taps to hit.
void addRunPages(Scene& scene, GameObject& camera);
// Hides a course object while a run page shows, where it would show in the gaps between the
// page's panels.
void hideBehindRunPages(Scene& scene, GameObject& object);

// The platform a continue puts under the ball; it bounces there like on any tile.
void addSaveTiles(Scene& scene);

// The run's counters on screen.
void addHud(Scene& scene);
// The line that explains the first missile, saucer and stop sign of the game as each comes into view.
void addHazardHints(Scene& scene);

// The parts the pages are made of, for other screens with controls in the 3D view: a line of
// text, a rounded panel and a button with a collider for the taps, each placed at a point of its
// parent's plane.
GameObject& addText(Scene& scene, GameObject& parent, std::string name, std::string text, int size,
                    glm::vec4 color = glm::vec4(1.0f), glm::vec2 at = {0.0f, 0.0f});
GameObject& addPanel(Scene& scene, GameObject& parent, std::string name, glm::vec2 at, glm::vec2 size, glm::vec4 color);
GameObject& addButton(Scene& scene, GameObject& parent, std::string name, std::string text, glm::vec2 at,
                      glm::vec4 bottom, glm::vec4 top, float width = 0.5f);

// The gem and heart balances at the top right of a screen, the first at top (reference units
// from the top edge).
void addBalances(Scene& scene, float top);

}  // namespace skyhop
