#pragma once

namespace skyhop::Shaders {

// GLSL bodies without the version line (ShaderProgram adds it). Colours leave the fragment
// stages premultiplied by alpha, so one blend function serves covering and glowing surfaces.

// Lit meshes, drawn instanced: per-instance model and normal matrices, colour and emissive light.
extern const char* const meshVertex;
extern const char* const meshFragment;
// The sky: one triangle over the whole screen, coloured by view direction.
extern const char* const skyVertex;
extern const char* const skyFragment;
// A layer drawn at a resolution of its own, stretched over the whole viewport at the far plane.
extern const char* const stretchVertex;
extern const char* const stretchFragment;
// Textured, coloured quads: sprites, particles, shadows, text and the UI.
extern const char* const quadVertex;
extern const char* const quadFragment;

}  // namespace skyhop::Shaders
