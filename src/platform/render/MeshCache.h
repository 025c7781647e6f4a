#pragma once

#include "platform/render/GlObjects.h"
#include "platform/render/Mesh.h"

#include <unordered_map>

namespace skyhop {

// GPU copies of meshes, uploaded on first use and kept, by the mesh's address, while the mesh
// lives. Each vertex array also has the per-instance attributes switched on; the mesh pass
// points them into its instance buffer before each draw.
class MeshCache {
public:
    // Per-instance attributes, four floats each: model matrix (4 columns), normal matrix
    // (3 columns), colour, emissive.
    static constexpr GLuint firstInstanceAttribute = 3;
    static constexpr GLuint instanceAttributes = 9;

    struct GpuMesh {
        GlName vertexArray;
        GlName vertices;
        GlName indices;
        GLsizei indexCount = 0;
    };

    const GpuMesh& get(const MeshRef& mesh);
    void prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };

    static GpuMesh upload(const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace skyhop
