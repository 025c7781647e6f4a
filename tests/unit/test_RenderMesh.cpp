/*
 * Builds basic solids and judges them purely by the vertices, indices and bounds they come back
 * with. A table pairs a maker with the extent its arguments should give, and the parameterised
 * tests run over the whole table, so a new row gets the same checks for size, sound indices and
 * winding. The table holds callables rather than meshes, so a mesh is built inside the test that
 * judges it. Two separate tests cover what is peculiar to boxes: the bevel and the texture layout
 * that favours the top.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace skyhop;

namespace {

struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;  // expected extent of the bounds
};

std::vector<Shape> shapes() {
    return {
        {"box", [] { return Mesh::box({0.4f, 0.2f, 0.6f}); }, {0.4f, 0.2f, 0.6f}},
        {"bevelledBox", [] { return Mesh::box({0.44f, 0.14f, 0.44f}, 0.05f, 2); }, {0.44f, 0.14f, 0.44f}},
        {"smoothBox", [] { return Mesh::box({1.0f, 1.0f, 1.0f}, 0.3f, 6); }, {1.0f, 1.0f, 1.0f}},
        {"sphere", [] { return Mesh::sphere(0.5f, 24, 16); }, {1.0f, 1.0f, 1.0f}},
        {"cylinder", [] { return Mesh::cylinder(0.25f, 1.0f, 20); }, {0.5f, 1.0f, 0.5f}},
        {"cone", [] { return Mesh::cone(0.3f, 0.8f, 20); }, {0.6f, 0.8f, 0.6f}},
        {"torus", [] { return Mesh::torus(0.5f, 0.1f, 24, 12); }, {1.2f, 0.2f, 1.2f}},
        {"quad", [] { return Mesh::quad({2.0f, 1.0f}); }, {2.0f, 1.0f, 0.0f}},
        {"gem", [] { return Mesh::gem(0.1f, 0.2f, 8); }, {0.2f, 0.2f, 0.2f}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class RenderMeshShapes : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(RenderMeshShapes, FillTheirSizeAroundTheOrigin) {
    const auto mesh = GetParam().make();
    const glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], GetParam().size[axis], 0.02f) << "axis " << axis;
    // Minimum and maximum cancel out when a shape is centred. Height is not held to this.
    EXPECT_NEAR(mesh->boundsMin().x + mesh->boundsMax().x, 0.0f, 0.02f);
    EXPECT_NEAR(mesh->boundsMin().z + mesh->boundsMax().z, 0.0f, 0.02f);
}

TEST_P(RenderMeshShapes, HaveWholeTrianglesWithUnitNormalsAndTexturesInRange) {
    const auto mesh = GetParam().make();
    // An empty mesh would pass all the loops below, so it has to stop the test here.
    ASSERT_FALSE(mesh->indices().empty());
    EXPECT_EQ(mesh->indices().size() % 3, 0u);
    for (std::uint32_t index : mesh->indices()) ASSERT_LT(index, mesh->vertices().size());
    for (const Mesh::Vertex& vertex : mesh->vertices()) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
        EXPECT_GE(vertex.uv.x, -1e-4f);
        EXPECT_LE(vertex.uv.x, 1.0f + 1e-4f);
        EXPECT_GE(vertex.uv.y, -1e-4f);
        EXPECT_LE(vertex.uv.y, 1.0f + 1e-4f);
    }
}

// Front faces are counter-clockwise on screen; in the left-handed world their right-handed cross
// product points against the normals, whatever order a maker listed the corners in.
TEST_P(RenderMeshShapes, WindEveryTriangleToFaceOutwards) {
    const auto mesh = GetParam().make();
    const auto& v = mesh->vertices();
    const auto& i = mesh->indices();
    for (size_t t = 0; t < i.size(); t += 3) {
        const glm::vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
        // A triangle collapsed to a line or a point has a zero cross product and so no side to
        // face.
        if (glm::length(face) < 1e-9f) continue;
        // The three normals are summed because on a rounded shape a single corner's normal leans
        // away from the face.
        EXPECT_LE(glm::dot(face, v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Makers, RenderMeshShapes, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(RenderMeshBox, BevelRoundsTheCornersOff) {
    const glm::vec3 size{0.44f, 0.14f, 0.44f};
    const auto sharp = Mesh::box(size);
    const auto bevelled = Mesh::box(size, 0.05f);
    const auto farthest = [](const Mesh& mesh) {
        float distance = 0.0f;
        for (const auto& vertex : mesh.vertices()) distance = std::max(distance, glm::length(vertex.position));
        return distance;
    };
    // The half diagonal is sqrt(0.22² + 0.07² + 0.22²), about 0.319, so the bevelled box has to
    // stay within about 0.309.
    EXPECT_NEAR(farthest(*sharp), glm::length(size * 0.5f), 1e-4f);
    EXPECT_LT(farthest(*bevelled), glm::length(size * 0.5f) - 0.01f);
    // The rim's normals lean between the faces they join.
    bool leaning = false;
    for (const auto& vertex : bevelled->vertices())
        leaning |= std::abs(vertex.normal.x) > 0.3f && std::abs(vertex.normal.y) > 0.3f;
    EXPECT_TRUE(leaning);
}

TEST(RenderMeshBox, TopTexturedBoxGivesTheOtherFacesOneRowOfTheTexture) {
    const auto box = Mesh::box({1.0f, 0.2f, 1.0f}, 0.0f, 1, Mesh::BoxTexture::TopFace);
    // The range starts inside out, so a box without any upward vertices fails the checks at the
    // end.
    float topLow = 1.0f, topHigh = 0.0f;
    for (const auto& vertex : box->vertices()) {
        if (vertex.normal.y > 0.99f) {
            topLow = std::min(topLow, vertex.uv.y);
            topHigh = std::max(topHigh, vertex.uv.y);
        } else {
            // The last vertex supplies the row to compare with, which relies on the box not ending
            // with its top face.
            EXPECT_NEAR(vertex.uv.y, box->vertices().back().uv.y, 1e-6f);
        }
    }
    EXPECT_FLOAT_EQ(topLow, 0.0f);
    EXPECT_FLOAT_EQ(topHigh, 1.0f);
}
