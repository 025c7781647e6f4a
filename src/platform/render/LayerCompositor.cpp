/*
 * Binds two layers to texture units 0 and 1, the slots its samplers are given once at
 * construction, then draws one screen triangle whose shader combines them.
 */
#include "platform/render/LayerCompositor.h"

#include "platform/render/OffscreenLayer.h"
#include "platform/render/Shaders.h"

#include <string>

namespace skyhop {

LayerCompositor::LayerCompositor()
    : program_("composite", std::string(Shaders::screenTriangle) + Shaders::stretchVertex, Shaders::compositeFragment) {
    program_.use();
    ShaderProgram::set(program_.uniform("uBelow"), 0);
    ShaderProgram::set(program_.uniform("uAbove"), 1);
}

void LayerCompositor::draw(const OffscreenLayer& below, const OffscreenLayer& above) const {
    program_.use();
    below.bindTexture(GL_TEXTURE0);
    above.bindTexture(GL_TEXTURE1);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    // With blending off, the shader's combined colour replaces what the framebuffer held.
    glDisable(GL_BLEND);
    triangle_.draw();
}

}  // namespace skyhop
