#pragma once

#include "platform/render/ShaderProgram.h"

#include <glm/glm.hpp>

namespace skyhop {

// The program every quad batch is drawn with, and its settings.
class QuadShader {
public:
    QuadShader();

    // fogRange (start, end) fades quads far from the camera; a zero range turns that off.
    void use(const glm::mat4& projection, glm::vec3 camera, glm::vec2 fogRange) const;

private:
    ShaderProgram program_;
    GLint projection_;
    GLint camera_;
    GLint fogRange_;
};

}  // namespace skyhop
