#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GlObjects.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace skyhop {

struct Material;

// Draws the frame's meshes lit by the scene's sun, ambient and haze. Meshes that share a mesh
// and the same surface settings go out as one instanced draw; see-through ones are drawn after
// the solid ones, farthest first. Surfaces that take blob shadows are marked in the stencil.
class MeshPass {
public:
    MeshPass(MeshCache& meshes, TextureCache& textures);

    // Sorts and uploads the frame's instances once; then the two draws below.
    void prepare(const DrawList& list, const RenderView& view);
    void drawOpaque();
    void drawTransparent();

    int drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }
    int instances() const { return static_cast<int>(instances_.size()); }

private:
    // The layout of MeshCache's instance attributes.
    struct Instance {
        glm::mat4 model;
        // Normals turn by the inverse transpose, made here once per object rather than per vertex.
        std::array<glm::vec4, 3> normalMatrix;
        glm::vec4 color;
        glm::vec4 emissive;
    };
    struct Group {
        const Material* material;
        const MeshRenderer* first;
        GLint firstInstance;
        GLsizei count;
        bool receivesShadow;
    };

    void setFrameUniforms(const DrawList& list, const RenderView& view);
    // Consecutive items of one surface become one instanced draw.
    void buildGroups(const std::vector<const DrawList::MeshItem*>& items, std::vector<Group>& groups);
    void drawGroups(const std::vector<Group>& groups);

    MeshCache* meshes_;
    TextureCache* textures_;
    ShaderProgram program_;
    GLint viewProjection_, camera_, toSun_, sunColor_, skyAmbient_, groundAmbient_, hazeZenith_, hazeHorizon_,
        hazeDepth_, fogRange_,
        shininess_, specular_;
    GlName instanceBuffer_;
    std::vector<Instance> instances_;
    std::vector<Group> opaque_;
    std::vector<Group> transparent_;
    std::vector<const DrawList::MeshItem*> sortedOpaque_;
    std::vector<const DrawList::MeshItem*> sortedTransparent_;
    int drawCalls_ = 0;
    long triangles_ = 0;
};

}  // namespace skyhop
