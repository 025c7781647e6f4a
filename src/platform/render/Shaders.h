#pragma once

namespace skyhop::Shaders {

// GLSL bodies without the version line (ShaderProgram adds it). Colours leave the fragment
// stages premultiplied by alpha, so one blend function serves covering and glowing surfaces.

// Lit meshes, drawn instanced: per-instance model and normal matrices, colour and emissive light.
extern const char* const meshVertex;
extern const char* const meshFragment;
// screenCorner(): the corners of one triangle that covers the whole viewport, by gl_VertexID
// (0 to 2); put in front of a vertex stage that draws such a triangle.
extern const char* const screenTriangle;
// The sky: one triangle over the whole screen, coloured by view direction.
extern const char* const skyVertex;
extern const char* const skyFragment;
// A layer drawn at a resolution of its own, stretched over the whole viewport at the far plane.
extern const char* const stretchVertex;
extern const char* const stretchFragment;
// With the stretch's vertex stage: a layer stretched over the viewport and, blended over it, a
// layer of premultiplied colours at the viewport's own size.
extern const char* const compositeFragment;
// Textured, coloured quads: sprites, particles, shadows, text and the UI.
extern const char* const quadVertex;
extern const char* const quadFragment;

}  // namespace skyhop::Shaders
