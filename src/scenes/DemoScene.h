#pragma once

#include "platform/core/SceneManager.h"

namespace skyhop {

// The look of the game on one screen: a ball over a few rows of floating tiles in the five
// lanes, a gem, the sky, a HUD title, a gem counter and a button. Used for screenshots and as
// the renderer's test scene.
void buildDemoScene(Scene& scene, const SceneRequest& request);

}  // namespace skyhop
