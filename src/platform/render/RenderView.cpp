#include "platform/render/RenderView.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

void RenderView::setMatrices(const glm::mat4& viewMatrix, const glm::mat4& projectionMatrix) {
    view = viewMatrix;
    projection = projectionMatrix;
    viewProjection = projection * view;
    // Each clip plane is a sum or difference of the matrix's last row with one of the others.
    const glm::mat4 m = glm::transpose(viewProjection);
    const std::array<glm::vec4, 6> raw{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (size_t i = 0; i < raw.size(); ++i) planes_[i] = raw[i] / glm::length(glm::vec3(raw[i]));
}

bool RenderView::sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return hazeLimit <= 0.0f || glm::distance(centre, eye) - radius < hazeLimit;
}

float RenderView::pixelsPerUnit(float depth) const {
    return static_cast<float>(pixels.y) / (2.0f * std::max(depth, 0.05f) * std::tan(verticalFov * 0.5f));
}

}  // namespace skyhop
