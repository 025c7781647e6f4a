#pragma once

#include "platform/render/GlObjects.h"

#include <glm/glm.hpp>

#include <string_view>

namespace skyhop {

// A linked vertex + fragment program. Sources keep to what both "#version 330 core" and
// "#version 300 es" accept, so each target only puts its own preamble (Gl.h) first.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    void use() const { glUseProgram(program_.id()); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
    GLuint id() const { return program_.id(); }

    static void set(GLint location, float value) { glUniform1f(location, value); }
    static void set(GLint location, int value) { glUniform1i(location, value); }
    static void set(GLint location, glm::vec2 value) { glUniform2f(location, value.x, value.y); }
    static void set(GLint location, glm::vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
    static void set(GLint location, glm::vec4 value) { glUniform4f(location, value.x, value.y, value.z, value.w); }
    static void set(GLint location, const glm::mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]); }

private:
    GlName program_;
};

}  // namespace skyhop
