/*
 * Builds indexed triangle shapes and hands them to the Mesh constructor, which turns the triangles
 * to suit their normals and measures the bounds. Builders may therefore list a triangle's corners
 * in either order, but their normals must point outwards. Box faces, spheres, cylinder sides, tori
 * and the heart's rim are grids of vertices joined by addGrid. Grids that close on themselves
 * repeat the first column at the end, so texture coordinates reach 1 instead of jumping back to 0.
 * The helpers append to lists that may already hold other parts, so their indices start from the
 * vertex count on entry.
 */
#include "platform/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace skyhop {

namespace {

using Vertex = Mesh::Vertex;
constexpr float tau = glm::two_pi<float>();

// Front faces are counter-clockwise on screen; in our left-handed world that means the
// triangle's right-handed cross product points away from its normals.
void orientTriangles(const std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // One or two indices left over at the end are ignored. Every index must lie within vertices,
    // since none is checked here.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Mesh::quad's first triangle runs right and then up, so its cross product points to +z
        // against normals of -z and the order stays. addCap lists both caps the same way round:
        // the one facing up is kept and the one facing down is swapped. A triangle without area
        // gives zero and is left as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
}

// Two triangles over the quad a, b, c, d (in order around it).
void addQuad(std::vector<std::uint32_t>& indices, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

// Triangles over a (columns x rows) grid of vertices laid out row by row from first.
void addGrid(std::vector<std::uint32_t>& indices, std::uint32_t first, int columns, int rows) {
    // Each cell needs a next column and a next row, so 4 columns by 3 rows make 6 quads, and a
    // single row or column makes none.
    for (int row = 0; row + 1 < rows; ++row)
        for (int column = 0; column + 1 < columns; ++column) {
            // With first 10 and 4 columns, column 1 of row 2 is vertex 10 + 2 * 4 + 1 = 19.
            const auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * columns + c); };
            addQuad(indices, at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
        }
}

// Grid lines across one side of a bevelled box: the flat part in one cell, and the rounded rim
// in steps of equal angle, so the projection onto the rounded edge spaces them evenly.
std::vector<float> bevelGridLines(float half, float bevel, int segments) {
    if (bevel <= 0.0f) return {-half, half};
    const float inner = half - bevel;
    std::vector<float> rim;
    // For half 1, bevel 0.2 and 2 segments, inner is 0.8 and the one rim line sits at 0.8 + 0.2 *
    // tan(22.5°), about 0.883. The lines become -1, -0.883, -0.8, 0.8, 0.883, 1. The last step
    // would be tan(45°) = 1, which is half itself, so it is added exactly instead.
    for (int k = 1; k < segments; ++k)
        rim.push_back(inner + bevel * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / segments));
    std::vector<float> lines{-half};
    for (auto it = rim.rbegin(); it != rim.rend(); ++it) lines.push_back(-*it);
    lines.push_back(-inner);
    lines.push_back(inner);
    lines.insert(lines.end(), rim.begin(), rim.end());
    lines.push_back(half);
    return lines;
}

// One side of a box: axis is 0, 1 or 2 for x, y or z, sign picks the end of that axis, and
// wholeTexture chooses between the full picture and the plain strip.
struct BoxFace {
    int axis;
    float sign;
    bool wholeTexture;
};

// Where the plain faces of a top-textured box sample: the texture's bottom rim.
constexpr float plainFaceV = 0.02f;

void addBoxFace(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 half, float bevel,
                int segments, BoxFace face) {
    const int axis = face.axis;
    const float sign = face.sign;
    // Side faces keep v upright, so patterns stand the right way up on them.
    const int u = axis == 0 ? 2 : 0;
    // The top and bottom faces span x and z, so v follows z there and y on the other four.
    const int v = axis == 1 ? 2 : 1;
    const std::vector<float> lu = bevelGridLines(half[u], bevel, segments);
    const std::vector<float> lv = bevelGridLines(half[v], bevel, segments);
    const glm::vec3 inner = half - glm::vec3(bevel);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (float pv : lv)
        for (float pu : lu) {
            glm::vec3 p{0.0f};
            p[axis] = sign * half[axis];
            p[u] = pu;
            p[v] = pv;
            // The nearest point of the box shrunk by bevel. Over the flat part it lies straight
            // below p, so the normal is the face's own; over the rim it stays on the inner edge or
            // corner, so the normal leans outwards.
            const glm::vec3 core = glm::clamp(p, -inner, inner);
            glm::vec3 normal{0.0f};
            normal[axis] = sign;
            // On the box's outer edge p - core has equal parts along both faces, so the normal
            // leans 45°. The neighbouring face reaches the same position and normal there, which
            // closes the seam without a visible crease. Without a bevel p equals core and there is
            // nothing to normalise.
            if (bevel > 0.0f) normal = glm::normalize(p - core);
            // Taken from the flat position before rounding, so the picture spans exactly 0 to 1
            // across the face. It divides by the side lengths, so they must not be zero.
            const glm::vec2 uv{(pu + half[u]) / (2.0f * half[u]),
                               face.wholeTexture ? (pv + half[v]) / (2.0f * half[v]) : plainFaceV};
            vertices.push_back({bevel > 0.0f ? core + normal * bevel : p, normal, uv});
        }
    addGrid(indices, first, static_cast<int>(lu.size()), static_cast<int>(lv.size()));
}

// A flat-shaded triangle: its own three vertices with the face normal.
void addFacet(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 a, glm::vec3 b,
              glm::vec3 c, glm::vec3 outward) {
    glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    // outward only has to lie on the right side of the facet; it need not be exact. The three
    // corners must not be in line, or the normal has no direction.
    if (glm::dot(normal, outward) < 0.0f) normal = -normal;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, {0.5f, 1.0f}});
    vertices.push_back({b, normal, {0.0f, 0.0f}});
    vertices.push_back({c, normal, {1.0f, 0.0f}});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

glm::vec3 onCircle(float radius, float y, float angle) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat disc at height y facing up or down.
void addCap(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, float radius, float y,
            float facing, int segments) {
    // The centre comes first and the rim follows it. The cap has its own vertices even where a
    // side already has some at the same place, because its normals differ and the edge should stay
    // sharp.
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    const glm::vec3 normal{0.0f, facing, 0.0f};
    vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = tau * static_cast<float>(s) / segments;
        vertices.push_back({onCircle(radius, y, angle), normal,
                            {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}});
    }
    // The rim holds segments + 1 vertices, so the last triangle ends on the repeated one at centre
    // + segments + 1 and needs no wrap.
    for (int s = 0; s < segments; ++s)
        indices.insert(indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(s),
                                       centre + 2 + static_cast<std::uint32_t>(s)});
}

// A flat outline (seen around from its centre) swept into a pillow: rings from the back face to the
// front face along a quarter circle each way, so the rim is round, and flat caps on both faces.
std::shared_ptr<Mesh> pillow(const std::vector<glm::vec2>& outline, glm::vec2 centre, float depth, int rimSteps) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto count = static_cast<int>(outline.size());
    std::vector<glm::vec2> outward(outline.size());
    for (int i = 0; i < count; ++i) {
        // The line between the two neighbours stands in for the tangent at this point, wrapping
        // round at both ends of the list. Turned a quarter it is a normal, which the next check
        // points away from centre.
        const glm::vec2 along = outline[static_cast<size_t>((i + 1) % count)] - outline[static_cast<size_t>((i + count - 1) % count)];
        glm::vec2 normal = glm::normalize(glm::vec2(along.y, -along.x));
        if (glm::dot(normal, outline[static_cast<size_t>(i)] - centre) < 0.0f) normal = -normal;
        outward[static_cast<size_t>(i)] = normal;
    }
    const float half = depth * 0.5f;
    for (int ring = 0; ring <= 2 * rimSteps; ++ring) {
        // Runs from -90° at the back to 90° at the front: with 3 rim steps, the 7 rings stand at
        // -90, -60, -30, 0, 30, 60 and 90°.
        const float angle = glm::half_pi<float>() * (static_cast<float>(ring) / rimSteps - 1.0f);
        for (int i = 0; i <= count; ++i) {
            const size_t at = static_cast<size_t>(i % count);
            // The middle ring keeps the full outline and the end rings are drawn in by half the
            // depth, so the rounding never widens the shape. The outline must be roomy enough for
            // that inset, or its opposite sides would cross.
            const glm::vec2 rim = outline[at] - outward[at] * half * (1.0f - std::cos(angle));
            const glm::vec3 normal = glm::normalize(glm::vec3(outward[at] * std::cos(angle), std::sin(angle)));
            vertices.push_back({{rim, half * std::sin(angle)}, normal,
                                {static_cast<float>(i) / count, static_cast<float>(ring) / (2.0f * rimSteps)}});
        }
    }
    // One more column than outline points, because the loop above visits the first point again to
    // close the ring.
    addGrid(indices, 0, count + 1, 2 * rimSteps + 1);
    for (float face : {-1.0f, 1.0f}) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 normal{0.0f, 0.0f, face};
        vertices.push_back({{centre, face * half}, normal, {0.5f, 0.5f}});
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            // The same inset as the end rings, so the cap meets the rim without a gap. The fan
            // from centre covers the face properly only if every outline point can be seen from
            // there.
            vertices.push_back({{outline[at] - outward[at] * half, face * half}, normal, {0.5f, 0.5f}});
        }
        // Unlike the rim, the cap does not repeat its first point, so the last triangle wraps
        // round to it by the remainder.
        for (int i = 0; i < count; ++i)
            indices.insert(indices.end(), {first, first + 1 + static_cast<std::uint32_t>(i),
                                           first + 1 + static_cast<std::uint32_t>((i + 1) % count)});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    orientTriangles(vertices_, indices_);
    // An empty mesh keeps both bounds at zero.
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the origin out of the bounds when the shape does not reach
    // it.
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const Vertex& vertex : vertices_) {
        boundsMin_ = glm::min(boundsMin_, vertex.position);
        boundsMax_ = glm::max(boundsMax_, vertex.position);
    }
}

std::shared_ptr<Mesh> Mesh::box(glm::vec3 size, float bevel, int bevelSteps, BoxTexture texture) {
    const glm::vec3 half = size * 0.5f;
    // Staying just under half the shortest side keeps the inner box from vanishing or turning
    // inside out: a size of 1 x 0.2 x 1 limits bevel to 0.0999. The sides must be positive.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Faces share no vertices, since texture coordinates differ between them. A plain box has 24
    // vertices and 12 triangles; with a bevel at the default 2 steps each face is a 4 x 4 grid,
    // 108 triangles in all.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const bool whole = texture == BoxTexture::EveryFace || (axis == 1 && sign > 0.0f);
            // Each face rounds its half of every edge it shares.
            addBoxFace(vertices, indices, half, bevel, std::max((bevelSteps + 1) / 2, 1), {axis, sign, whole});
        }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    std::vector<Vertex> vertices;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / rings;
        // Each pole is a whole row of vertices in one place, so one triangle of every cell beside
        // it has practically no area.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = tau * static_cast<float>(s) / segments;
            const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth)};
            vertices.push_back({normal * radius, normal,
                                {static_cast<float>(s) / segments, 1.0f - static_cast<float>(ring) / rings}});
        }
    }
    std::vector<std::uint32_t> indices;
    addGrid(indices, 0, segments + 1, rings + 1);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float half = height * 0.5f;
    // The bottom row comes first, with v at 0. These normals are level; the caps bring their own.
    for (float y : {-half, half})
        for (int s = 0; s <= segments; ++s) {
            const float angle = tau * static_cast<float>(s) / segments;
            vertices.push_back({onCircle(radius, y, angle), onCircle(1.0f, 0.0f, angle),
                                {static_cast<float>(s) / segments, y > 0.0f ? 1.0f : 0.0f}});
        }
    addGrid(indices, 0, segments + 1, 2);
    addCap(vertices, indices, radius, half, 1.0f, segments);
    addCap(vertices, indices, radius, -half, -1.0f, segments);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float half = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float angle = tau * static_cast<float>(s) / segments;
        // Square to the slope, which falls height over a run of radius: for radius 3 and height 4
        // the normal at angle 0 is (0.8, 0.6, 0).
        const glm::vec3 normal = glm::normalize(glm::vec3(height * std::cos(angle), radius, height * std::sin(angle)));
        const float u = static_cast<float>(s) / segments;
        vertices.push_back({onCircle(radius, -half, angle), normal, {u, 0.0f}});
        // The tip is repeated for each segment, so that each copy can carry the normal of its own
        // direction.
        vertices.push_back({{0.0f, half, 0.0f}, normal, {u, 1.0f}});
    }
    // Base and tip vertices alternate, so even indices are on the base: segment 0 joins base 0,
    // base 2 and tip 1.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        indices.insert(indices.end(), {2 * s, 2 * s + 2, 2 * s + 1});
    addCap(vertices, indices, radius, -half, -1.0f, segments);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    std::vector<Vertex> vertices;
    for (int t = 0; t <= tubeSegments; ++t) {
        const float tube = tau * static_cast<float>(t) / tubeSegments;
        for (int s = 0; s <= segments; ++s) {
            const float angle = tau * static_cast<float>(s) / segments;
            const glm::vec3 around = onCircle(1.0f, 0.0f, angle);
            // Points from the middle of the tube to its surface. With radius 2 and tubeRadius 0.5,
            // tube angle 0 lands 2.5 from the axis, 90° lands 2 away and 0.5 up, and 180° lands
            // 1.5 away.
            const glm::vec3 normal = around * std::cos(tube) + glm::vec3(0.0f, std::sin(tube), 0.0f);
            vertices.push_back({around * radius + normal * tubeRadius, normal,
                                {static_cast<float>(s) / segments, static_cast<float>(t) / tubeSegments}});
        }
    }
    std::vector<std::uint32_t> indices;
    addGrid(indices, 0, segments + 1, tubeSegments + 1);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::quad(glm::vec2 size) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec3 normal{0.0f, 0.0f, -1.0f};
    std::vector<Vertex> vertices{{{-half.x, -half.y, 0.0f}, normal, {0.0f, 0.0f}},
                                 {{half.x, -half.y, 0.0f}, normal, {1.0f, 0.0f}},
                                 {{half.x, half.y, 0.0f}, normal, {1.0f, 1.0f}},
                                 {{-half.x, half.y, 0.0f}, normal, {0.0f, 1.0f}}};
    std::vector<std::uint32_t> indices;
    addQuad(indices, 0, 1, 2, 3);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::gem(float radius, float height, int facets) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float tableY = 0.35f * height;
    const float girdleY = 0.1f * height;
    const glm::vec3 culet{0.0f, -0.65f * height, 0.0f};
    const glm::vec3 tableCentre{0.0f, tableY, 0.0f};
    const float step = tau / static_cast<float>(facets);
    for (int f = 0; f < facets; ++f) {
        const float a = step * static_cast<float>(f);
        const float b = a + step;
        const glm::vec3 girdleA = onCircle(radius, girdleY, a);
        const glm::vec3 girdleB = onCircle(radius, girdleY, b);
        // The table's corners are turned half a step from the girdle's: with 8 facets, girdle
        // corners at 0° and 45° have table corners at 22.5° and 67.5°. The crown is thus a band of
        // triangles pointing up and down by turns.
        const glm::vec3 tableA = onCircle(radius * 0.55f, tableY, a + step * 0.5f);
        const glm::vec3 tableB = onCircle(radius * 0.55f, tableY, b + step * 0.5f);
        // Serves both crown triangles. It is half a step off for the first, which is enough to
        // tell outside from inside.
        const glm::vec3 out = onCircle(1.0f, 0.0f, b);
        addFacet(vertices, indices, tableCentre, tableA, tableB, {0.0f, 1.0f, 0.0f});
        addFacet(vertices, indices, girdleA, girdleB, tableA, out + glm::vec3(0.0f, 1.0f, 0.0f));
        addFacet(vertices, indices, girdleB, tableB, tableA, out + glm::vec3(0.0f, 1.0f, 0.0f));
        addFacet(vertices, indices, girdleA, girdleB, culet, onCircle(1.0f, -0.5f, a + step * 0.5f));
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::heart(float width, float depth) {
    // The classic heart curve, 32 units wide, scaled to width.
    constexpr int points = 48;
    std::vector<glm::vec2> outline;
    // The curve's x runs from -16 to 16, so a width of 3.4 gives a scale of 0.1 and an outline 3.2
    // across.
    const float scale = width / 34.0f;
    for (int i = 0; i < points; ++i) {
        const float t = tau * static_cast<float>(i) / points;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        // Raising the curve by 3 puts the notch at 8 and the point at -14 before scaling, with the
        // origin inside as the centre that pillow needs.
        outline.push_back(glm::vec2(x, y + 3.0f) * scale);
    }
    return pillow(outline, {0.0f, 0.0f}, depth, 3);
}

}  // namespace skyhop
