/*
 * Draws three vertices with no attributes; the empty vertex array is there because a core profile
 * context draws nothing without one bound.
 */
#include "platform/render/ScreenTriangle.h"

namespace skyhop {

ScreenTriangle::ScreenTriangle() : vertexArray_(GlName::vertexArray()) {}

void ScreenTriangle::draw() const {
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(vertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace skyhop
