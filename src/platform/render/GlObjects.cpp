/*
 * Pairs each new OpenGL name with the call that deletes it, so that a GlName can release any kind
 * of object the same way. The factories need a current context, and so does the release of a name
 * that is not 0.
 */
#include "platform/render/GlObjects.h"

#include <utility>

namespace skyhop {

GlName& GlName::operator=(GlName&& other) noexcept {
    if (this != &other) {
        // The name held so far is deleted before the other's is taken over; without the
        // self-check, this would delete the very name being assigned.
        reset();
        id_ = std::exchange(other.id_, 0);
        release_ = other.release_;
    }
    return *this;
}

void GlName::reset() {
    // Clearing the id afterwards makes a second reset harmless.
    if (id_ != 0 && release_) release_(id_);
    id_ = 0;
}

GlName GlName::buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    // The delete call takes an array, so the lambda passes its own copy as an array of one.
    return {id, [](GLuint name) { glDeleteBuffers(1, &name); }};
}

GlName GlName::vertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {id, [](GLuint name) { glDeleteVertexArrays(1, &name); }};
}

GlName GlName::texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {id, [](GLuint name) { glDeleteTextures(1, &name); }};
}

GlName GlName::sampler() {
    GLuint id = 0;
    glGenSamplers(1, &id);
    return {id, [](GLuint name) { glDeleteSamplers(1, &name); }};
}

GlName GlName::framebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return {id, [](GLuint name) { glDeleteFramebuffers(1, &name); }};
}

GlName GlName::renderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return {id, [](GLuint name) { glDeleteRenderbuffers(1, &name); }};
}

GlName GlName::program() {
    return {glCreateProgram(), [](GLuint name) { glDeleteProgram(name); }};
}

GlName GlName::shader(GLenum type) {
    return {glCreateShader(type), [](GLuint name) { glDeleteShader(name); }};
}

}  // namespace skyhop
