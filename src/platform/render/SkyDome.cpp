/*
 * Scans the scene's objects in their stored order, passing over a disabled sky to look further.
 */
#include "platform/render/SkyDome.h"

#include "platform/core/Scene.h"

namespace skyhop {

SkyDome* SkyDome::find(const Scene& scene) {
    for (const auto& object : scene.objects())
        if (object->activeInHierarchy())
            if (auto* sky = object->getComponent<SkyDome>(); sky && sky->enabled) return sky;
    return nullptr;
}

}  // namespace skyhop
