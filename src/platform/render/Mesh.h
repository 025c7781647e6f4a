#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace skyhop {

// Triangles made in code: positions, normals and texture coordinates, indexed. Renderers upload
// a mesh once, on first use, and keep it for as long as the mesh lives, so a mesh is not changed
// after it is first drawn; build a new one instead.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };

    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }

    // How a box wears its texture: whole on every face, or whole on the top face only with the
    // other faces taking the colour along the texture's bottom edge (a tile's plain sides).
    enum class BoxTexture { EveryFace, TopFace };

    // A box centred on the origin whose edges and corners are rounded with radius bevel, in
    // bevelSteps steps around each edge (rounded up to an even number; smooth normals make two
    // look round on a tile, and every step costs triangles on every box drawn).
    static std::shared_ptr<Mesh> box(glm::vec3 size, float bevel = 0.0f, int bevelSteps = 2,
                                     BoxTexture texture = BoxTexture::EveryFace);
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 32, int rings = 20);
    // Upright along y, centred on the origin, capped at both ends.
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 32);
    // Base at y = -height / 2, tip at +height / 2.
    static std::shared_ptr<Mesh> cone(float radius, float height, int segments = 32);
    // Lying in the xz plane around the y axis.
    static std::shared_ptr<Mesh> torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 16);
    // In the xy plane facing -z (towards a camera that looks down +z), texture upright.
    static std::shared_ptr<Mesh> quad(glm::vec2 size);
    // A cut stone: a crown above a deeper pavilion, flat facets that catch the light.
    static std::shared_ptr<Mesh> gem(float radius, float height, int facets = 8);
    // A plump heart in the xy plane, point down, width across and depth along z, with rounded rims.
    static std::shared_ptr<Mesh> heart(float width, float depth);

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace skyhop
