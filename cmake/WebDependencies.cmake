# The web build (emscripten, configured with emcmake; see `make web`): what it
# links besides emscripten's own libraries, its compiler and linker flags, and
# the build-time tools it runs on this machine. Nothing is downloaded: no
# emscripten ports.
#  - libjpeg-turbo, from the source release the Linux build links (Debian's
#    2.1.5 package, fetched by scripts/install-deps.sh), built for wasm as the
#    Windows build builds it for mingw. Without SIMD, which wasm has no
#    assembler for: the decoded pixels are the same.
#  - GoogleTest, from the sources Debian's googletest package installs.
include(ExternalProject)

# Errors are C++ exceptions, so every object is compiled with them (emscripten's
# JavaScript-based ones, which every browser with wasm runs). Test programs are
# linked with Asyncify, so that C++ can wait for the browser (tests/web/): a
# test pumps events, an error box waits for its OK. The shipped program waits
# for nothing and is linked without it, a third of the wasm less.
add_compile_options(-fexceptions)
# Release is -O2 here rather than CMake's -O3, whose program came out larger (905 KB of wasm against 897 KB).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)

# Programs are run by node while libjpeg configures (its type-size checks).
# Node 20 needs --no-experimental-fetch there, or the loader fetches a file path
# and fails.
set(TESSARO_WEB_NODE /usr/bin/node CACHE FILEPATH "Node.js, for programs run at build time")
set(web_emulator "${TESSARO_WEB_NODE}|--no-experimental-fetch")

set(TESSARO_LIBJPEG_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libjpeg-turbo-2.1.5-2
  CACHE PATH "libjpeg-turbo's source tree for the web build")
if(NOT EXISTS ${TESSARO_LIBJPEG_SOURCE}/jpeglib.h)
  message(FATAL_ERROR "No libjpeg-turbo source in ${TESSARO_LIBJPEG_SOURCE}: run scripts/install-deps.sh")
endif()

get_filename_component(toolchain_file ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
set(jpeg_build ${CMAKE_BINARY_DIR}/libjpeg-turbo)
ExternalProject_Add(libjpeg_turbo_build
  SOURCE_DIR ${TESSARO_LIBJPEG_SOURCE}
  BINARY_DIR ${jpeg_build}
  LIST_SEPARATOR |
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${toolchain_file}
    -DCMAKE_CROSSCOMPILING_EMULATOR=${web_emulator}
    -DCMAKE_BUILD_TYPE=Release
    # For size: the decoder is a good part of what a visitor downloads, and its
    # integer arithmetic decodes the same pixels at any optimisation level.
    "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG"
    -DCMAKE_INSTALL_PREFIX=${jpeg_build}/unused
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${jpeg_build} --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)

# jconfig.h is generated in the build folder; the other headers are the source's.
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${jpeg_build}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES "${TESSARO_LIBJPEG_SOURCE};${jpeg_build}")
add_dependencies(JPEG::JPEG libjpeg_turbo_build)
file(MAKE_DIRECTORY ${jpeg_build})

if(TESSARO_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # A test program runs on the page's one thread.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The embed tool and the content check run on this machine, so they are the
# Linux build's: the Makefile hands in its tools/ folder, as it hands the
# content check to the Windows builds. On its own this build makes them in
# host-tools/, from the same sources and as the Linux build is by default, so
# that a compiler cache serves both. resources/ uses them by their usual names.
set(TESSARO_HOST_TOOLS_DIR "" CACHE PATH "The Linux build's tools/ folder (embed tool, content check); empty: build them here")
if(TESSARO_HOST_TOOLS_DIR)
  set(host_tools ${TESSARO_HOST_TOOLS_DIR})
else()
  set(host_build ${CMAKE_BINARY_DIR}/host-tools)
  set(host_tools ${host_build}/tools)
  ExternalProject_Add(tessaro_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_build}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCHMARKS=OFF
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_build} --target tessaro_embed tessaro_content_check
    # Its own build decides whether the tools are out of date.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_tools}/tessaro_embed ${host_tools}/tessaro_content_check
    LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
endif()
foreach(tool tessaro_embed tessaro_content_check)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools}/${tool})
  if(TARGET tessaro_host_tools)
    add_dependencies(${tool} tessaro_host_tools)
  endif()
endforeach()
