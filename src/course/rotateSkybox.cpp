#include "course/rotateSkybox.h"

#include "platform/core/Time.h"
#include "platform/render/SkyDome.h"

namespace skyhop {

void rotateSkybox::onUpdate() {
    if (SkyDome* sky = SkyDome::find(scene())) sky->material.setFloat(SkyDome::rotationProperty, time().time());
}

}  // namespace skyhop
