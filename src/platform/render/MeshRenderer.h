#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skyhop {

// Draws a mesh at its object's transform with a material. Hiding it (visible = false) keeps
// the object and its colliders; only the drawing stops.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    DrawRole drawRole() const override { return DrawRole::Mesh; }

    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, Material material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshRef mesh;
    Material material;
    bool visible = true;
    // A soft round shadow on the tile tops under the object, for objects that hover or bounce.
    bool castsBlobShadow = false;
    // Whether blob shadows may fall on this surface.
    bool receivesBlobShadow = true;
};

}  // namespace skyhop
