/*
 * Gives each mesh that asks for one a soft dark quad lying on the shadow plane, straight below its
 * centre. The quads are gathered afresh on each draw and go out as one batch, blended over the
 * finished surfaces. The shader and texture cache are only pointed to and must outlive the pass.
 */
#include "platform/render/ShadowPass.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Textures.h"

#include <algorithm>

namespace skyhop {

namespace {

// How far above its shadow an object may rise before the shadow is gone.
constexpr float fadeHeight = 2.5f;
// Together with the polygon offset in draw(), this keeps the quads from flickering against a
// surface at the plane's own height.
constexpr float lift = 0.003f;

}  // namespace

ShadowPass::ShadowPass(const QuadShader& shader, TextureCache& textures)
    : shader_(&shader), textures_(&textures), blob_(Textures::softDisc(64, 0.15f)) {}

void ShadowPass::draw(const DrawList& list, const RenderView& view) {
    batch_.clear();
    for (const DrawList::MeshItem& item : list.meshes)
        if (item.renderer->castsBlobShadow) addShadow(item, list.lighting);
    if (batch_.empty()) return;
    shader_->use(view.viewProjection, view.eye, {list.lighting.fogStart, list.lighting.fogEnd});
    glEnable(GL_DEPTH_TEST);
    // Shadows are tested against depth but leave none, so overlapping ones all blend.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    // Only pixels already marked 1 in the stencil take a shadow, so the surfaces that receive them
    // must be drawn first; the marks are kept.
    glStencilFunc(GL_EQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    batch_.draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    // Clearing depth obeys this mask too, so it must be on again.
    glDepthMask(GL_TRUE);
}

void ShadowPass::addShadow(const DrawList::MeshItem& item, const Lighting& lighting) {
    const Mesh& mesh = *item.renderer->mesh;
    const glm::vec3 centre = glm::vec3(item.model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
    // The lengths of the matrix's columns are the scale along each axis; rotation is ignored in
    // the extent.
    const glm::vec3 scale{glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                          glm::length(glm::vec3(item.model[2]))};
    const glm::vec3 extent = (mesh.boundsMax() - mesh.boundsMin()) * scale;
    const float height = centre.y - extent.y * 0.5f - lighting.shadowPlaneHeight;
    if (height < -0.05f || height > fadeHeight) return;
    // With the underside 1.25 up, closeness is 0.5: half the opacity, and a radius of 1.075 times
    // the half extent, against 0.9 on the ground.
    const float closeness = 1.0f - std::max(height, 0.0f) / fadeHeight;
    const float radius = std::max(extent.x, extent.z) * 0.5f * (1.25f - 0.35f * closeness);
    const float alpha = lighting.shadowOpacity * closeness;
    const float y = lighting.shadowPlaneHeight + lift;
    const QuadBatch::Corners corners{glm::vec3(centre.x - radius, y, centre.z - radius),
                                     glm::vec3(centre.x + radius, y, centre.z - radius),
                                     glm::vec3(centre.x + radius, y, centre.z + radius),
                                     glm::vec3(centre.x - radius, y, centre.z + radius)};
    batch_.add(textures_->get(blob_), corners, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, alpha));
}

}  // namespace skyhop
