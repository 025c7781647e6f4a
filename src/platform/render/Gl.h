#pragma once

#include <string_view>

// The OpenGL the renderer draws with: OpenGL 3.3 core on the desktop (through libepoxy), OpenGL ES
// 3.0 in the browser (WebGL2). The renderer keeps to what the two have in common.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace skyhop {

// The first lines of every shader. The sources keep to what both versions accept; precision
// qualifiers mean nothing to desktop GLSL, and ES needs them in fragment shaders.
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view glslPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr std::string_view glslPreamble = "#version 330 core\n";
#endif

}  // namespace skyhop
