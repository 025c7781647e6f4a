/*
 * Links the quad program once and keeps its uniform locations, so that use() only has to make the
 * program current and upload the settings for the batches that follow.
 */
#include "platform/render/QuadShader.h"

#include "platform/render/Shaders.h"

namespace skyhop {

QuadShader::QuadShader()
    : program_("quad", Shaders::quadVertex, Shaders::quadFragment),
      projection_(program_.uniform("uProjection")),
      camera_(program_.uniform("uCamera")),
      fogRange_(program_.uniform("uFogRange")) {
    program_.use();
    // A sampler's unit stays stored in the program, so once is enough.
    ShaderProgram::set(program_.uniform("uTexture"), 0);
}

void QuadShader::use(const glm::mat4& projection, glm::vec3 camera, glm::vec2 fogRange) const {
    program_.use();
    ShaderProgram::set(projection_, projection);
    ShaderProgram::set(camera_, camera);
    ShaderProgram::set(fogRange_, fogRange);
}

}  // namespace skyhop
