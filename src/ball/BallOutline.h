#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class Camera;
class MeshRenderer;
class SpriteRenderer;

// Keeps its object (a ring of sprites) just behind the ball as the camera sees it, so the ball
// stands out with a rim from tiles and skies of its own colour.
class BallOutline : public ComponentOf<BallOutline> {
public:
    GameObject* ball = nullptr;
    // How far beyond the ball's centre the ring stands, away from the camera: past its far side.
    float behind = 0.12f;

    void onStart() override;
    void onLateUpdate() override;

private:
    void showWithTheBall();

    const Camera* camera_ = nullptr;
    // Found at the start: components stay on their object for its whole life.
    const MeshRenderer* look_ = nullptr;
    SpriteRenderer* ring_ = nullptr;
};

}  // namespace skyhop
