#pragma once

#include "platform/render/GlObjects.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace skyhop {

// Textured, coloured quads gathered over a pass and sent in one upload, drawn in the order they
// were added with one draw call per run of quads that share a texture. Colours are
// premultiplied by alpha (alpha 0 adds light).
class QuadBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::array<std::uint8_t, 4> color;
        bool operator==(const Vertex&) const = default;
    };
    // Corners in order bottom left, bottom right, top right, top left.
    using Corners = std::array<glm::vec3, 4>;

    QuadBatch();

    void clear();
    bool empty() const { return ranges_.empty(); }
    void add(GLuint texture, const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    // A quad whose colour runs from bottom to top.
    void add(GLuint texture, const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 bottom, glm::vec4 top);
    // An axis-aligned screen rectangle (x, y bottom left).
    void addRect(GLuint texture, glm::vec4 rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 bottom, glm::vec4 top);

    // Draws everything with the program and state already set; texture unit 0 is used.
    void draw();
    size_t quadCount() const { return vertices_.size() / 4; }
    // The pixels the quads fill, counting overlaps as often as they are drawn over.
    double area() const;
    // The same quads with the same textures, drawn in the same order.
    bool sameQuadsAs(const QuadBatch& other) const { return vertices_ == other.vertices_ && ranges_ == other.ranges_; }
    // Takes the quads of other, to compare with later; the GL buffers stay.
    void copyQuadsFrom(const QuadBatch& other);

private:
    struct Range {
        GLuint texture;
        GLsizei firstQuad;
        GLsizei quads;
        bool operator==(const Range&) const = default;
    };

    void ensureIndices(size_t quads);

    std::vector<Vertex> vertices_;
    std::vector<Range> ranges_;
    GlName vertexArray_;
    GlName vertexBuffer_;
    GlName indexBuffer_;
    size_t indexCapacity_ = 0;
};

// Premultiplies a straight-alpha colour.
inline glm::vec4 premultiplied(glm::vec4 color) { return {glm::vec3(color) * color.a, color.a}; }

}  // namespace skyhop
