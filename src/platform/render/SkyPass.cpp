/*
 * Renders the sky into a reduced offscreen layer, which drawBehind later puts behind the meshes.
 * The constructor looks up the uniform locations once and ties the cloud sampler to texture unit
 * 0; prepare uploads the sky, sun and camera values and paints the triangle. A frame has to run
 * prepare before drawBehind, which only reuses the layer.
 */
#include "platform/render/SkyPass.h"

#include "platform/render/Shaders.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Textures.h"

#include <string>

namespace skyhop {

SkyPass::SkyPass(TextureCache& textures)
    : textures_(&textures),
      program_("sky", std::string(Shaders::screenTriangle) + Shaders::skyVertex, Shaders::skyFragment),
      clouds_(Textures::clouds()),
      inverseViewProjection_(program_.uniform("uInverseViewProjection")),
      camera_(program_.uniform("uCamera")),
      zenith_(program_.uniform("uZenith")),
      horizon_(program_.uniform("uHorizon")),
      depth_(program_.uniform("uDepth")),
      cloudColor_(program_.uniform("uCloudColor")),
      toSun_(program_.uniform("uToSun")),
      sunColor_(program_.uniform("uSunColor")),
      cloudCover_(program_.uniform("uCloudCover")),
      rotation_(program_.uniform("uRotation")) {
    program_.use();
    ShaderProgram::set(program_.uniform("uClouds"), 0);
}

void SkyPass::prepare(const SkyDome& sky, const Lighting& lighting, const RenderView& view) {
    program_.use();
    ShaderProgram::set(inverseViewProjection_, glm::inverse(view.viewProjection));
    ShaderProgram::set(camera_, view.eye);
    ShaderProgram::set(zenith_, sky.zenithColor);
    ShaderProgram::set(horizon_, sky.horizonColor);
    ShaderProgram::set(depth_, sky.depthColor);
    ShaderProgram::set(cloudColor_, sky.cloudColor);
    // Negated because the shader wants the way towards the sun; the direction must not be zero, or
    // normalize divides by zero.
    ShaderProgram::set(toSun_, -glm::normalize(lighting.sunDirection));
    ShaderProgram::set(sunColor_, lighting.sunColor);
    ShaderProgram::set(cloudCover_, sky.cloudCover);
    ShaderProgram::set(rotation_, glm::radians(sky.rotationDegrees()));
    // Rounds up so the layer covers a partial last block: 1081 pixels give 1084 / 4 = 271 texels.
    layer_.begin((view.pixels + pixelsPerTexel - 1) / pixelsPerTexel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->get(sky.material.texture ? sky.material.texture : clouds_,
                                                TextureCache::Wrap::Repeat));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    triangle_.draw();
    layer_.end();
    glDepthMask(GL_TRUE);
}

}  // namespace skyhop
