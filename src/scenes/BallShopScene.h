#pragma once

namespace skyhop {

class Scene;

// Builds the ball shop (scene 13): the ball on show on its turntable between the arrows, its
// name, perk and price, the buy and select controls, the not-enough notice, the balances and
// the way back home.
void buildBallShopScene(Scene& scene);

}  // namespace skyhop
