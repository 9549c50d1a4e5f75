# The layer rule, enforced by the compiler: above src/platform nobody includes
# a back-end library's header. For every header of those libraries this writes
# a stand-in of the same name that stops the build with a message; a target
# above the engine searches the stand-ins first (longshot_layer_guard), so
# `#include <SDL.h>` or `#include <bullet/btBulletDynamicsCommon.h>` in a game
# source fails to compile. glm and nlohmann-json are not guarded: the engine's
# own public headers use them (platform/core/math.h, platform/data).

set(LONGSHOT_LAYER_GUARD_DIR ${PROJECT_BINARY_DIR}/layer_guard)

# write_guard(<name as included>): a header that refuses to be included.
function(longshot_write_guard name)
  file(CONFIGURE OUTPUT ${LONGSHOT_LAYER_GUARD_DIR}/${name} CONTENT
    "#error \"<${name}> belongs to the engine's back-ends: code above src/platform uses the engine's services instead (docs/architecture.md, Layers)\"\n")
endfunction()

# Every header under dir, as included plainly and under each prefix.
function(longshot_guard_folder dir)
  file(GLOB_RECURSE headers RELATIVE ${dir} ${dir}/*.h ${dir}/*.hpp)
  foreach(header ${headers})
    foreach(prefix "" ${ARGN})
      longshot_write_guard(${prefix}${header})
    endforeach()
  endforeach()
endfunction()

find_path(GUARD_SDL_DIR SDL.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(GUARD_BULLET_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_path(GUARD_EPOXY_DIR epoxy/gl.h REQUIRED)
find_path(GUARD_STB_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(GUARD_CURL_DIR curl/curl.h REQUIRED)
find_path(GUARD_GL_DIR GL/gl.h)

longshot_guard_folder(${GUARD_SDL_DIR} SDL2/)
longshot_guard_folder(${GUARD_BULLET_DIR} bullet/)
longshot_guard_folder(${RECAST_INCLUDE_DIR} recastnavigation/)
longshot_guard_folder(${GUARD_STB_DIR} stb/)
file(GLOB epoxy_headers RELATIVE ${GUARD_EPOXY_DIR} ${GUARD_EPOXY_DIR}/epoxy/*.h)
foreach(header ${epoxy_headers})
  longshot_write_guard(${header})
endforeach()
file(GLOB curl_headers RELATIVE ${GUARD_CURL_DIR} ${GUARD_CURL_DIR}/curl/*.h)
foreach(header ${curl_headers})
  longshot_write_guard(${header})
endforeach()
if(GUARD_GL_DIR)
  file(GLOB gl_headers RELATIVE ${GUARD_GL_DIR} ${GUARD_GL_DIR}/GL/*.h)
  foreach(header ${gl_headers})
    longshot_write_guard(${header})
  endforeach()
endif()
foreach(header sqlite3.h sqlite3ext.h pugixml.hpp pugiconfig.hpp)
  longshot_write_guard(${header})
endforeach()

# A target above the engine: its sources cannot include a back-end's header.
function(longshot_layer_guard target)
  target_include_directories(${target} BEFORE PRIVATE ${LONGSHOT_LAYER_GUARD_DIR})
endfunction()
