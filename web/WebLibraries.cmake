# The browser build's libraries: built with emscripten by scripts/web-libs into SKYHOP_WEB_LIBS and
# named here as the desktop build's pkg-config finds them, so every layer links the same names.
set(SKYHOP_WEB_LIBS "" CACHE PATH "the prefix scripts/web-libs built the web libraries into")
if(NOT EXISTS "${SKYHOP_WEB_LIBS}/done-sqlite")
  message(FATAL_ERROR "the web libraries are missing: run scripts/web-libs DIR and pass -DSKYHOP_WEB_LIBS=DIR/prefix")
endif()

function(web_library name)
  cmake_parse_arguments(LIBRARY "" "" "INCLUDES;LIBRARIES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  list(TRANSFORM LIBRARY_LIBRARIES PREPEND ${SKYHOP_WEB_LIBS}/lib/lib)
  list(TRANSFORM LIBRARY_LIBRARIES APPEND .a)
  target_include_directories(${name} SYSTEM INTERFACE ${SKYHOP_WEB_LIBS}/include ${LIBRARY_INCLUDES})
  target_link_libraries(${name} INTERFACE ${LIBRARY_LIBRARIES})
endfunction()

# Static libraries in link order: SDL2_ttf needs FreeType, both mixer and ttf need SDL2.
web_library(PkgConfig::SDL2 INCLUDES ${SKYHOP_WEB_LIBS}/include/SDL2 LIBRARIES SDL2_ttf freetype SDL2_mixer SDL2)
# WebGL2 comes with emscripten (<GLES3/gl3.h>); no loader is needed.
web_library(PkgConfig::EPOXY)
set(BULLET_INCLUDE_DIRS ${SKYHOP_WEB_LIBS}/include/bullet)
web_library(PkgConfig::BULLET INCLUDES ${BULLET_INCLUDE_DIRS} LIBRARIES BulletDynamics BulletCollision LinearMath)
web_library(PkgConfig::SQLITE LIBRARIES sqlite3)
web_library(PkgConfig::TOMLPP)
web_library(glm::glm)

# A throw must unwind as on the desktop (emscripten's default aborts instead).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
