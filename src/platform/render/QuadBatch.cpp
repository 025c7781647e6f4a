/*
 * Collects quads in CPU memory as four vertices each, then uploads and draws them together. The
 * add methods extend the last texture range or open a new one, and draw issues one call per range
 * from a shared index buffer. That index pattern is the same for any quads, so it is rebuilt only
 * when the batch outgrows it. clear empties the quads but keeps the GL buffers for the next round.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skyhop {

namespace {

std::array<std::uint8_t, 4> bytes(glm::vec4 color) {
    std::array<std::uint8_t, 4> out{};
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to the nearest: 0.5 becomes 128.
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<std::uint8_t>(std::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
}

}  // namespace

QuadBatch::QuadBatch()
    : vertexArray_(GlName::vertexArray()), vertexBuffer_(GlName::buffer()), indexBuffer_(GlName::buffer()) {
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The vertex array remembers this binding, so it must be made while the array is bound, and
    // draw then need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    glBindVertexArray(0);
}

void QuadBatch::clear() {
    vertices_.clear();
    ranges_.clear();
}

void QuadBatch::add(GLuint texture, const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    add(texture, corners, uvMin, uvMax, color, color);
}

void QuadBatch::add(GLuint texture, const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 bottom,
                    glm::vec4 top) {
    const auto low = bytes(bottom);
    const auto high = bytes(top);
    vertices_.push_back({corners[0], uvMin, low});
    vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, low});
    vertices_.push_back({corners[2], uvMax, high});
    vertices_.push_back({corners[3], {uvMin.x, uvMax.y}, high});
    // Only the last range can grow, since joining an earlier one would change the drawing order.
    // Textures A, A, B, A make three ranges.
    if (!ranges_.empty() && ranges_.back().texture == texture) {
        ++ranges_.back().quads;
        return;
    }
    // The vertices are already in, so the new quad's index is the count less one.
    ranges_.push_back({texture, static_cast<GLsizei>(vertices_.size() / 4 - 1), 1});
}

void QuadBatch::addRect(GLuint texture, glm::vec4 rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 bottom,
                        glm::vec4 top) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    add(texture, {glm::vec3(x0, y0, 0.0f), glm::vec3(x1, y0, 0.0f), glm::vec3(x1, y1, 0.0f), glm::vec3(x0, y1, 0.0f)},
        uvMin, uvMax, bottom, top);
}

double QuadBatch::area() const {
    double total = 0.0;
    for (size_t first = 0; first + 3 < vertices_.size(); first += 4) {
        // The cross product of the bottom and left edges gives the area of a parallelogram,
        // whichever way it winds: edges (3, 0) and (0, 2) give 6. Depth is ignored.
        const glm::vec2 across = glm::vec2(vertices_[first + 1].position - vertices_[first].position);
        const glm::vec2 up = glm::vec2(vertices_[first + 3].position - vertices_[first].position);
        total += std::abs(static_cast<double>(across.x * up.y - across.y * up.x));
    }
    return total;
}

void QuadBatch::copyQuadsFrom(const QuadBatch& other) {
    vertices_ = other.vertices_;
    ranges_ = other.ranges_;
}

// The caller must have this batch's vertex array bound, because the index upload goes to whichever
// element buffer the current array holds. Capacity at least doubles, so steady growth causes few
// rebuilds: needing 101 quads with room for 100 makes room for 200.
void QuadBatch::ensureIndices(size_t quads) {
    if (quads <= indexCapacity_) return;
    indexCapacity_ = std::max(quads, indexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexCapacity_ * 6);
    // Two triangles share the diagonal from bottom left to top right; quad 1 gives 4, 5, 6 and 4,
    // 6, 7.
    for (std::uint32_t q = 0; q < indexCapacity_; ++q)
        indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void QuadBatch::draw() {
    if (ranges_.empty()) return;
    glBindVertexArray(vertexArray_.id());
    ensureIndices(quadCount());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    // Orphan last frame's storage so the upload never waits for the GPU to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Range& range : ranges_) {
        glBindTexture(GL_TEXTURE_2D, range.texture);
        // With an element buffer bound, the last argument is a byte offset into it: a range
        // starting at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, range.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

}  // namespace skyhop
