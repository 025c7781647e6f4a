/*
 * Keeps one set of GL buffers per mesh, uploaded on the first get and found again by the mesh's
 * address. Entries hold meshes weakly, so the cache does not keep them alive, and prune drops
 * those whose mesh has gone.
 */
#include "platform/render/MeshCache.h"

#include <cstddef>

namespace skyhop {

// The mesh must not be null, as a miss reads its data.
const MeshCache::GpuMesh& MeshCache::get(const MeshRef& mesh) {
    auto found = entries_.find(mesh.get());
    // A new mesh may live where a freed one did; the weak pointer tells them apart.
    if (found != entries_.end() && found->second.mesh.lock() == mesh) return found->second.gpu;
    // The stale entry has to go first, because emplace would keep it rather than replace it.
    if (found != entries_.end()) entries_.erase(found);
    Entry entry{mesh, upload(*mesh)};
    return entries_.emplace(mesh.get(), std::move(entry)).first->second.gpu;
}

void MeshCache::prune() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

MeshCache::GpuMesh MeshCache::upload(const Mesh& mesh) {
    GpuMesh gpu{GlName::vertexArray(), GlName::buffer(), GlName::buffer(), static_cast<GLsizei>(mesh.indices().size())};
    // Bound before the rest because it records the index buffer and attribute layout set below.
    glBindVertexArray(gpu.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, uv)));
    for (GLuint i = 0; i < instanceAttributes; ++i) {
        glEnableVertexAttribArray(firstInstanceAttribute + i);
        // Advances these attributes once per instance instead of once per vertex; no data source
        // is set for them here.
        glVertexAttribDivisor(firstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

}  // namespace skyhop
