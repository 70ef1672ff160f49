# The web build's toolchain: Debian's emscripten, and what its programs need
# at build time, kept here so that a configured folder builds, tests and
# rebuilds with no environment of its own (the libjpeg-turbo build inside it
# and CMake's own checks read this file too).
set(TESSARO_EMSCRIPTEN_ROOT /usr/share/emscripten)
if(NOT EXISTS ${TESSARO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "No emscripten in ${TESSARO_EMSCRIPTEN_ROOT}: run scripts/install-deps.sh")
endif()

# Programs built while configuring (libjpeg's type-size checks) run in node.
# Node 20 needs --no-experimental-fetch, or the loader fetches a file path
# and fails. Set before emscripten's file, which would name plain node.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(${TESSARO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# An optimized link runs emscripten's JavaScript optimizer in node, which
# finds its modules (acorn) only in Debian's folder for them.
foreach(language C CXX)
  set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endforeach()
