/*
 * Builds a program in one go: each stage is compiled from the preamble and its body, both are
 * linked, and the shader objects are let go. A failure at either step becomes an exception that
 * carries the driver's log, so a constructed program is a linked one.
 */
#include "platform/render/ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace skyhop {

namespace {

GlName compile(std::string_view name, GLenum type, std::string_view body) {
    GlName shader = GlName::shader(type);
    const std::string source = std::string(glslPreamble) + std::string(body);
    const char* text = source.c_str();
    // GL copies the text during this call, so the local string need not outlive it.
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader.id(), static_cast<GLsizei>(log.size()), &length, log.data());
    // The length leaves out the closing zero; a log longer than the buffer arrives cut short.
    log.resize(static_cast<size_t>(length));
    const char* stage = type == GL_VERTEX_SHADER ? "vertex" : "fragment";
    throw std::runtime_error(std::string(name) + " " + stage + " shader: " + log);
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : program_(GlName::program()) {
    const GlName vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GlName fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program_.id(), vertex.id());
    glAttachShader(program_.id(), fragment.id());
    glLinkProgram(program_.id());
    // An attached shader is kept alive by its program even once deleted; detached, it can be freed
    // when its name goes. The linked program no longer needs it.
    glDetachShader(program_.id(), vertex.id());
    glDetachShader(program_.id(), fragment.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.id(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(program_.id(), static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<size_t>(length));
    throw std::runtime_error(std::string(name) + " program: " + log);
}

}  // namespace skyhop
