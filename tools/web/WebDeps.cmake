# The web target's libraries: SDL2 (audio), SQLite, FreeType, libogg and libvorbis (the sounds)
# built by tools/web/build-deps.sh into CREASE_WEB_DEPS, and the header-only libraries from the machine's Debian packages. The
# host's /usr/include is never on the path (its C library is not emscripten's): the header-only
# ones are reached through links in a folder of their own.
set(CREASE_WEB_DEPS "" CACHE PATH "prefix of the web target's C libraries")
if(NOT EXISTS "${CREASE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries at '${CREASE_WEB_DEPS}': run ./setup.sh web")
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(h glm nlohmann stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing (see setup.sh's package list)")
  endif()
  file(CREATE_LINK /usr/include/${h} ${host_headers}/${h} SYMBOLIC)
endforeach()

function(crease_web_lib name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
  endif()
  if(W_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${W_LIBS}")
  endif()
endfunction()

crease_web_lib(PkgConfig::SDL2 INCLUDES ${CREASE_WEB_DEPS}/include/SDL2 ${CREASE_WEB_DEPS}/include
  LIBS ${CREASE_WEB_DEPS}/lib/libSDL2.a)
crease_web_lib(PkgConfig::SQLITE3 INCLUDES ${CREASE_WEB_DEPS}/include LIBS ${CREASE_WEB_DEPS}/lib/libsqlite3.a)
crease_web_lib(PkgConfig::FREETYPE INCLUDES ${CREASE_WEB_DEPS}/include/freetype2
  LIBS ${CREASE_WEB_DEPS}/lib/libfreetype.a)
crease_web_lib(PkgConfig::STB INCLUDES ${host_headers}/stb)
crease_web_lib(PkgConfig::VORBISFILE INCLUDES ${CREASE_WEB_DEPS}/include
  LIBS ${CREASE_WEB_DEPS}/lib/libvorbisfile.a ${CREASE_WEB_DEPS}/lib/libvorbis.a ${CREASE_WEB_DEPS}/lib/libogg.a)
crease_web_lib(nlohmann_json::nlohmann_json INCLUDES ${host_headers})
crease_web_lib(glm::glm INCLUDES ${host_headers})
# WebGL comes with emscripten; no loader, and no threads (see platform/Threads.h).
crease_web_lib(PkgConfig::EPOXY)
crease_web_lib(Threads::Threads)

# Exceptions as WebAssembly's own: the loaders catch what a broken file throws.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Debian's stb comes compiled for the host; the web build compiles the parts the game uses.
set(stb_impl ${CMAKE_BINARY_DIR}/stb_impl.c)
file(WRITE ${stb_impl} "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb_rect_pack.h>\n")
add_library(crease_web_stb STATIC ${stb_impl})
target_include_directories(crease_web_stb SYSTEM PRIVATE ${host_headers}/stb)
target_compile_options(crease_web_stb PRIVATE -w)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_LINK_LIBRARIES crease_web_stb)

# em++ runs node scripts of Debian's emscripten that need Debian's node modules, whichever node
# is first on PATH: every later build (./setup.sh test rebuilds this one) gets them as well.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
