/*
 * Culls, sorts and draws a frame's meshes as instanced groups. prepare must come first each frame:
 * it fills the two sorted lists, turns them into groups over one shared instances_ vector, uploads
 * that vector and sets the frame's uniforms. drawOpaque and drawTransparent then set their GL
 * state and hand their groups to drawGroups. The lists and groups hold plain pointers into the
 * DrawList and its renderers, so these must stay alive and unmoved until both draws are done.
 */
#include "platform/render/MeshPass.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkyDome.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace skyhop {

namespace {

// Meshes draw together when everything but colour and placement matches.
auto surfaceKey(const MeshRenderer& renderer) {
    // Colour and emissive travel per instance, so they stay out of the key. Whatever drawGroups
    // sets once per group belongs in it, or later items would draw with the first one's value.
    const Material& m = renderer.material;
    return std::make_tuple(renderer.mesh.get(), m.texture.get(), m.shininess, m.specular, renderer.receivesBlobShadow);
}

// Meshes out of the view, or lost in the haze, cost nothing further.
bool inView(const DrawList::MeshItem& item, const RenderView& view) {
    const Mesh& mesh = *item.renderer->mesh;
    // The test uses a sphere round the mesh's box: half the diagonal times the longest of the
    // model's three axes, so that a stretched object still fits inside. A 2 x 2 x 2 box scaled by
    // (1, 3, 1) gets a radius of about 1.73 * 3 = 5.2.
    const glm::vec3 centre = glm::vec3(item.model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    return view.sees(centre, glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale);
}

}  // namespace

MeshPass::MeshPass(MeshCache& meshes, TextureCache& textures)
    : meshes_(&meshes),
      textures_(&textures),
      program_("mesh", Shaders::meshVertex, Shaders::meshFragment),
      viewProjection_(program_.uniform("uViewProjection")),
      camera_(program_.uniform("uCamera")),
      toSun_(program_.uniform("uToSun")),
      sunColor_(program_.uniform("uSunColor")),
      skyAmbient_(program_.uniform("uSkyAmbient")),
      groundAmbient_(program_.uniform("uGroundAmbient")),
      hazeZenith_(program_.uniform("uHazeZenith")),
      hazeHorizon_(program_.uniform("uHazeHorizon")),
      hazeDepth_(program_.uniform("uHazeDepth")),
      fogRange_(program_.uniform("uFogRange")),
      shininess_(program_.uniform("uShininess")),
      specular_(program_.uniform("uSpecular")),
      instanceBuffer_(GlName::buffer()) {
    program_.use();
    ShaderProgram::set(program_.uniform("uTexture"), 0);
}

void MeshPass::prepare(const DrawList& list, const RenderView& view) {
    sortedOpaque_.clear();
    sortedTransparent_.clear();
    for (const DrawList::MeshItem& item : list.meshes)
        if (inView(item, view))
            (item.renderer->material.transparent() ? sortedTransparent_ : sortedOpaque_).push_back(&item);
    const auto depth = [&](const DrawList::MeshItem* item) { return view.depthOf(glm::vec3(item->model[3])); };
    // Solid meshes go out by surface, nearest first within each, so that pixels hidden behind
    // nearer ones fail the depth test before they are shaded; see-through ones farthest first.
    std::stable_sort(sortedOpaque_.begin(), sortedOpaque_.end(), [&](const auto* a, const auto* b) {
        // Depth comes last in the key, so it orders only items that share a surface; placed
        // earlier, it would scatter a surface and break up its instanced draw.
        return std::tuple_cat(surfaceKey(*a->renderer), std::tuple(depth(a))) <
               std::tuple_cat(surfaceKey(*b->renderer), std::tuple(depth(b)));
    });
    std::sort(sortedTransparent_.begin(), sortedTransparent_.end(),
              [&](const auto* a, const auto* b) { return depth(a) > depth(b); });
    instances_.clear();
    // Both calls append to instances_, so the clear comes before them and the upload after. With
    // five solid meshes in view, the see-through groups start at instance 5.
    buildGroups(sortedOpaque_, opaque_);
    buildGroups(sortedTransparent_, transparent_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    program_.use();
    setFrameUniforms(list, view);
    drawCalls_ = 0;
    triangles_ = 0;
}

void MeshPass::setFrameUniforms(const DrawList& list, const RenderView& view) {
    const Lighting& lighting = list.lighting;
    ShaderProgram::set(viewProjection_, view.viewProjection);
    ShaderProgram::set(camera_, view.eye);
    ShaderProgram::set(toSun_, -glm::normalize(lighting.sunDirection));
    ShaderProgram::set(sunColor_, lighting.sunColor);
    ShaderProgram::set(skyAmbient_, lighting.skyAmbient);
    ShaderProgram::set(groundAmbient_, lighting.groundAmbient);
    ShaderProgram::set(hazeZenith_, list.sky ? list.sky->zenithColor : lighting.fogColor);
    ShaderProgram::set(hazeHorizon_, list.sky ? list.sky->horizonColor : lighting.fogColor);
    ShaderProgram::set(hazeDepth_, list.sky ? list.sky->depthColor : lighting.fogColor);
    // An end at or before the start is pushed just past it: 50 and 40 go out as 50 and 50.01.
    ShaderProgram::set(fogRange_, glm::vec2(lighting.fogStart, std::max(lighting.fogEnd, lighting.fogStart + 0.01f)));
}

void MeshPass::buildGroups(const std::vector<const DrawList::MeshItem*>& items, std::vector<Group>& groups) {
    groups.clear();
    for (const DrawList::MeshItem* item : items) {
        const MeshRenderer& renderer = *item->renderer;
        const Material& material = renderer.material;
        // A scale of (2, 1, 1) gives (0.5, 1, 1) here, which keeps normals at right angles to a
        // stretched surface.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item->model)));
        instances_.push_back({item->model,
                              {glm::vec4(normal[0], 0.0f), glm::vec4(normal[1], 0.0f), glm::vec4(normal[2], 0.0f)},
                              material.color, glm::vec4(material.emissive, 0.0f)});
        // Only the last group is compared, because a group must be one unbroken run in instances_.
        // See-through items sorted by depth as surfaces A, B, A therefore make three groups.
        if (!groups.empty() && surfaceKey(*groups.back().first) == surfaceKey(renderer)) {
            ++groups.back().count;
            continue;
        }
        groups.push_back({&material, &renderer, static_cast<GLint>(instances_.size() - 1), 1,
                          renderer.receivesBlobShadow});
    }
}

void MeshPass::drawOpaque() {
    program_.use();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    // A pixel that passes the depth test takes its group's mark, 1 or 0, so the nearest surface
    // decides: one that takes no shadow writes 0 over a receiver behind it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawGroups(opaque_);
    glDisable(GL_STENCIL_TEST);
}

void MeshPass::drawTransparent() {
    program_.use();
    glEnable(GL_DEPTH_TEST);
    // See-through surfaces are tested against the solid ones' depth but write none, so they don't
    // cut each other out. The mask goes back on afterwards because it also governs depth clears.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawGroups(transparent_);
    glDepthMask(GL_TRUE);
}

void MeshPass::drawGroups(const std::vector<Group>& groups) {
    glActiveTexture(GL_TEXTURE0);
    for (const Group& group : groups) {
        const MeshCache::GpuMesh& gpu = meshes_->get(group.first->mesh);
        glBindVertexArray(gpu.vertexArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
        const auto base = static_cast<std::uintptr_t>(group.firstInstance) * sizeof(Instance);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // The group's first instance is chosen by shifting the pointers, which also record the
        // array buffer bound at this moment. An Instance is nine vec4s, 144 bytes, so a group
        // starting at instance 2 has base 288 and its second matrix column is read from byte 304.
        for (GLuint i = 0; i < MeshCache::instanceAttributes; ++i)
            glVertexAttribPointer(MeshCache::firstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        glBindTexture(GL_TEXTURE_2D, textures_->get(group.material->texture));
        ShaderProgram::set(shininess_, group.material->shininess);
        ShaderProgram::set(specular_, group.material->specular);
        glStencilFunc(GL_ALWAYS, group.receivesShadow ? 1 : 0, 0xff);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
        ++drawCalls_;
        triangles_ += static_cast<long>(gpu.indexCount / 3) * group.count;
    }
    glBindVertexArray(0);
}

}  // namespace skyhop
