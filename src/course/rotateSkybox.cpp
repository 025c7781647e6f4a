/*
 * Searches for the sky on each update until one is found, then drives its rotation.
 */
#include "course/rotateSkybox.h"

#include "platform/core/Time.h"
#include "platform/render/SkyDome.h"

namespace skyhop {

void rotateSkybox::onUpdate() {
    if (!sky_) sky_ = SkyDome::find(scene());
    if (sky_) sky_->material.setFloat(SkyDome::rotationProperty, time().time());
}

}  // namespace skyhop
