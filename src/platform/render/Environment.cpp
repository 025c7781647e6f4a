/*
 * Walks the scene's objects in their stored order and copies out the lighting, passing over
 * inactive objects and disabled components.
 */
#include "platform/render/Environment.h"

#include "platform/core/Scene.h"

namespace skyhop {

Lighting Environment::of(const Scene& scene) {
    for (const auto& object : scene.objects())
        if (object->activeInHierarchy())
            if (const auto* environment = object->getComponent<Environment>(); environment && environment->enabled)
                return environment->lighting;
    return {};
}

}  // namespace skyhop
