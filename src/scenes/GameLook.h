#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/Course.h"
#include "state/PreferenceKeys.h"

#include <array>

namespace skyhop {

class GameObject;
class Scene;

// The look every course scene shares: sky, light, camera, tiles and balls, made in code.
namespace GameLook {

inline constexpr glm::vec3 tileSize{0.44f, 0.14f, 0.44f};
inline constexpr float ballRadius = 0.1f;

// Meshes and materials made once per scene and shared by all its tiles and balls, so that their
// pictures are made and uploaded once.
struct Palette {
    MeshRef tileMesh;
    MeshRef ballMesh;
    std::array<Material, 2> good;  // alternating, like a checkerboard
    Material yellow;
    Material red;
    Material tutorial;
    Material win;
    Material reachedWin;
    Material fake;  // a ghost of the good tiles: the marble's own road
    std::array<Material, ballCount> balls;  // ball models 1 to ballCount, as the catalogue has them

    static Palette make(Theme theme = Theme::Meadow);
    const Material& tile(TileKind kind, int lane, int row) const;
};

// The colours a theme is known by at a glance: its sky from the horizon up, and its good tiles.
struct ThemeColors {
    glm::vec3 horizon;
    glm::vec3 zenith;
    glm::vec3 tile;
};
ThemeColors colorsOf(Theme theme);

// The sky, its light and its haze in the colours of the theme.
void addSky(Scene& scene, Theme theme = Theme::Meadow);
// The main camera, behind and above the ball, looking down the course at a pitch in degrees.
GameObject& addMainCamera(Scene& scene, std::string name, glm::vec3 position, float pitchDegrees,
                          Theme theme = Theme::Meadow);

}  // namespace GameLook

}  // namespace skyhop
