#include "platform/render/RenderView.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

float RenderView::pixelsPerUnit(float depth) const {
    return static_cast<float>(pixels.y) / (2.0f * std::max(depth, 0.05f) * std::tan(verticalFov * 0.5f));
}

}  // namespace skyhop
