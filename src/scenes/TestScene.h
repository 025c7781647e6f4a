#pragma once

#include "platform/core/SceneManager.h"

namespace skyhop {

// A small scene the scenario tests probe the engine with: a label, a button, an immediate-mode
// button, a timed routine that reveals an object, and a sound.
void buildTestScene(Scene& scene, const SceneRequest& request);

}  // namespace skyhop
