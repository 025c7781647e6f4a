# Bullet for the desktop builds, as skyhop_bullet: LinearMath, BulletCollision and BulletDynamics
# compiled from Debian's own source package (scripts/debian-source fetches it once into this build
# folder) and linked in. A start then maps none of Bullet's shared libraries and resolves none of
# their thousands of symbols, most of a headless start's own instructions.
set(SKYHOP_BULLET_SOURCE "" CACHE PATH "an unpacked Bullet source tree to build; empty: Debian's, fetched into the build folder")
if(NOT SKYHOP_BULLET_SOURCE)
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/debian-source bullet ${CMAKE_CURRENT_BINARY_DIR}/sources
                  OUTPUT_VARIABLE fetched OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_VARIABLE fetch_error RESULT_VARIABLE fetch_result)
  if(fetch_result EQUAL 0)
    set(bullet_source ${fetched})
  endif()
else()
  set(bullet_source ${SKYHOP_BULLET_SOURCE})
endif()

if(bullet_source AND EXISTS ${bullet_source}/src/btBulletDynamicsAll.cpp)
  # Bullet ships one file per library that includes all of its sources.
  add_library(skyhop_bullet STATIC ${bullet_source}/src/btLinearMathAll.cpp
                                   ${bullet_source}/src/btBulletCollisionAll.cpp
                                   ${bullet_source}/src/btBulletDynamicsAll.cpp)
  target_include_directories(skyhop_bullet SYSTEM PUBLIC ${bullet_source}/src)
  # Compiled as Debian compiles its own (-O2, no asserts), so the physics steps to the same floats
  # in every build; the test build's sanitizers and warnings are for the game's code.
  set_target_properties(skyhop_bullet PROPERTIES COMPILE_OPTIONS "-O2;-w" CXX_STANDARD 17)
  target_compile_definitions(skyhop_bullet PRIVATE NDEBUG)
  message(STATUS "Bullet: built from ${bullet_source}")
else()
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  message(WARNING "Bullet's source is not here (${bullet_source}${fetch_error}): the game links Debian's shared "
                  "Bullet libraries instead, and every start of skyhop pays for resolving their symbols. "
                  "Run scripts/bootstrap (it adds the deb-src entries apt-get source needs) and configure again.")
endif()
