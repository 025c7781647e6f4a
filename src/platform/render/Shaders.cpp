/*
 * Holds the GLSL text of the passes that draw meshes, sky, layers and quads. A vertex stage hands
 * its outputs to a fragment stage by name, so a varying must be changed in both. Textures are read
 * as premultiplied colours, and the results stay premultiplied through lighting, haze and
 * blending. Sky and meshes share one gradient formula, written out in each.
 */
#include "platform/render/Shaders.h"

namespace skyhop::Shaders {

// The model matrix takes locations 3 to 6, one for each column, which is why the normal matrix
// starts at 7. haze() must keep the same exponents as the sky's fragment stage, or distant meshes
// stand out against it; the sky's rotation can be left out, as it turns about the vertical and
// does not change d.y. The fog range must rise from start to end, since smoothstep is undefined
// otherwise. The height term is 0 above -1, half at -4 and full below -7, whatever the distance.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uHazeZenith;
uniform vec3 uHazeHorizon;
uniform vec3 uHazeDepth;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vHaze;
out float vFog;
flat out vec4 vColor;
flat out vec3 vEmissive;
// The sky's colour behind this point, so that distant things melt into the sky seen there. It
// changes slowly over a mesh, so it is worked out at the corners rather than for every pixel.
vec3 haze(vec3 d) {
    return d.y >= 0.0 ? mix(uHazeHorizon, uHazeZenith, pow(d.y, 0.5)) : mix(uHazeHorizon, uHazeDepth, pow(-d.y, 0.7));
}
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmissive = iEmissive.rgb;
    vec3 fromEye = world.xyz - uCamera;
    float eyeDistance = length(fromEye);
    vHaze = haze(fromEye / max(eyeDistance, 1e-4));
    // Haze with distance, and below the course everything sinks into the cloud sea.
    vFog = max(smoothstep(uFogRange.x, uFogRange.y, eyeDistance), 1.0 - smoothstep(-7.0, -1.0, world.y));
    gl_Position = uViewProjection * world;
}
)";

// The wrapped diffuse is 0 at facing -0.3, about 0.23 at 0 and 1 at full sun. A shininess of 0
// skips the highlight, which otherwise fades out on sides turned from the sun. The rim light grows
// with the cube of the edge term, so it shows only near the outline. The texel's colour already
// holds its alpha, so emissive, highlight, rim and haze are multiplied by texel.a before they join
// it; the instance's alpha then scales the whole sum once.
const char* const meshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vHaze;
in float vFog;
flat in vec4 vColor;
flat in vec3 vEmissive;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uShininess;
uniform float uSpecular;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamera - vWorld);
    vec4 texel = texture(uTexture, vUv);
    vec3 albedo = vColor.rgb * texel.rgb;
    // Wrapped diffuse keeps the shaded sides soft instead of black.
    float facing = dot(n, uToSun);
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 lit = albedo * (ambient + uSunColor * diffuse);
    vec3 added = vEmissive;
    if (uShininess > 0.0) {
        vec3 h = normalize(uToSun + v);
        added += uSunColor * pow(max(dot(n, h), 0.0), uShininess) * uSpecular * smoothstep(-0.1, 0.25, facing);
    }
    float edge = 1.0 - max(dot(n, v), 0.0);
    added += uSkyAmbient * (edge * edge * edge) * (0.12 + 0.3 * uSpecular);
    lit += added * texel.a;
    lit = mix(lit, vHaze * texel.a, vFog);
    fragColor = vec4(lit * vColor.a, vColor.a * texel.a);
}
)";

// The point on the far plane behind each corner, in homogeneous form: it varies linearly over
// the screen, so each pixel divides it out instead of multiplying a matrix.
const char* const screenTriangle = R"(
vec2 screenCorner() {
    return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
}
)";

// Calls screenCorner(), so screenTriangle must be put in front of it. Depth comes out as 1, the
// farthest value: over a buffer cleared to 1 the sky needs a less-or-equal depth test to appear.
const char* const skyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = screenCorner();
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The rotation turns only the direction used for the clouds; the sun is found with the unturned
// view, so it stays where the meshes' light comes from. With a cover of 0.5, density() is 0 up to
// a pattern of 0.4 and 1 from 0.7. The terms added to d.y in the divisions keep the coordinates
// finite at the horizon, and both cloud amounts fade to 0 there, which hides the seam between the
// branches.
const char* const skyFragment = R"(
precision highp float;
in vec4 vFar;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uDepth;
uniform vec3 uCloudColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform float uRotation;
uniform sampler2D uClouds;
out vec4 fragColor;
float density(float pattern, float cover) {
    float threshold = 1.0 - cover;
    return smoothstep(threshold - 0.1, threshold + 0.2, pattern);
}
float shading(vec2 uv) {
    return mix(0.8, 1.0, texture(uClouds, uv * 2.0).g) * mix(0.9, 1.05, texture(uClouds, uv - vec2(0.02)).r);
}
void main() {
    vec3 view = normalize(vFar.xyz / vFar.w - uCamera);
    float c = cos(uRotation);
    float s = sin(uRotation);
    vec3 d = vec3(c * view.x - s * view.z, view.y, s * view.x + c * view.z);
    vec3 sky = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.5)) : mix(uHorizon, uDepth, pow(-d.y, 0.7));
    float sun = max(dot(view, uToSun), 0.0);
    sky += uSunColor * (pow(sun, 600.0) * 0.8 + pow(sun, 10.0) * 0.12);
    // Clouds above and the cloud sea below each look the pattern up once. They stay two branches:
    // a block of pixels all on one side of the horizon runs only its own.
    if (d.y > 0.0) {
        vec2 uv = d.xz / (d.y + 0.15) * 0.3;
        float amount = density(texture(uClouds, uv).r, uCloudCover) * smoothstep(0.0, 0.3, d.y);
        sky = mix(sky, uCloudColor * shading(uv), amount * 0.9);
    } else {
        vec2 uv = d.xz / (0.1 - d.y) * 0.22 + vec2(0.37, 0.61);
        float pattern = texture(uClouds, uv).r;
        float amount = density(pattern, min(uCloudCover + 0.2, 1.0)) * smoothstep(0.02, 0.4, -d.y);
        // Sunlit tops are white; the hollows between them take the blue of the sky.
        float light = clamp((pattern - (0.8 - uCloudCover)) * 2.5, 0.0, 1.0);
        vec3 sea = mix(mix(uDepth, uCloudColor, 0.55), uCloudColor, light);
        sky = mix(sky, sea, amount * 0.9);
    }
    fragColor = vec4(sky, 1.0);
}
)";

// Needs screenTriangle in front as well. Corners at -1 and 3 give coordinates 0 and 2, so the
// visible part of the triangle runs exactly from 0 to 1.
const char* const stretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = screenCorner();
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// At full precision: a copied texel is found from its pixel's position, which at half precision
// misses by a pixel or so across a screen of 1920 rows.
const char* const stretchFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayer, vUv);
}
)";

// The usual "over" for premultiplied colours: an upper alpha of 0.25 lets 75% of the lower layer
// through, and a glowing texel with colour but no alpha simply adds its light.
const char* const compositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uBelow;
uniform sampler2D uAbove;
out vec4 fragColor;
void main() {
    vec4 above = texture(uAbove, vUv);
    fragColor = above + texture(uBelow, vUv) * (1.0 - above.a);
}
)";

// Fog scales colour and alpha together, so a far quad turns transparent instead of taking on a
// haze colour. With a range of 10 to 30, a corner 20 away keeps half. The comparison also keeps
// smoothstep from being called with equal edges, where it is undefined.
const char* const quadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
uniform vec3 uCamera;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    float fog = uFogRange.y > uFogRange.x ? smoothstep(uFogRange.x, uFogRange.y, distance(uCamera, aPosition)) : 0.0;
    vColor = aColor * (1.0 - fog);
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// The product of two premultiplied colours is premultiplied too, so no further multiplication by
// alpha is needed.
const char* const quadFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace skyhop::Shaders
