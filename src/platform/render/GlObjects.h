#pragma once

#include "platform/render/Gl.h"

namespace skyhop {

// Owns one OpenGL object name (buffer, texture, program...) and deletes it with the matching
// call when it goes; movable, not copyable.
class GlName {
public:
    using Release = void (*)(GLuint);

    GlName() = default;
    GlName(GLuint id, Release release) : id_(id), release_(release) {}
    GlName(GlName&& other) noexcept : id_(other.id_), release_(other.release_) { other.id_ = 0; }
    GlName& operator=(GlName&& other) noexcept;
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset();

    static GlName buffer();
    static GlName vertexArray();
    static GlName texture();
    static GlName sampler();
    static GlName framebuffer();
    static GlName renderbuffer();
    static GlName program();
    static GlName shader(GLenum type);

private:
    GLuint id_ = 0;
    Release release_ = nullptr;
};

}  // namespace skyhop
