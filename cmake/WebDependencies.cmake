# The web build (emscripten, with the toolchain file cmake/Emscripten.cmake;
# see the web preset): what it links besides emscripten's own libraries, its
# compiler and linker flags, and the build-time tools it runs on this machine.
# Nothing is downloaded: no emscripten ports.
#  - libjpeg-turbo, built for wasm as the Windows build builds it for mingw
#    (cmake/CrossBuild.cmake).
#  - GoogleTest, from the sources Debian's googletest package installs.
include(${CMAKE_CURRENT_LIST_DIR}/CrossBuild.cmake)

# Errors are C++ exceptions, so every object is compiled with them. The page a
# visitor gets throws WebAssembly's own (-fwasm-exceptions): no call that may
# throw goes out to JavaScript and back, so it starts sooner, and its download
# is smaller. Test programs are linked with Asyncify, so that C++ can wait for
# the browser (tests/web/): a test pumps events, an error box waits for its OK.
# Asyncify cannot take WebAssembly's exceptions, so a build with tests compiles
# with emscripten's JavaScript-based ones and makes the page in a build of its
# own (cmake/WebPage.cmake). The shipped program waits for nothing and is
# linked without Asyncify, a third of the wasm less.
if(TESSARO_BUILD_TESTS)
  set(TESSARO_WEB_EXCEPTIONS -fexceptions)
else()
  set(TESSARO_WEB_EXCEPTIONS -fwasm-exceptions)
endif()
add_compile_options(${TESSARO_WEB_EXCEPTIONS})
# Release is -O2 here rather than CMake's -O3, whose program came out larger (905 KB of wasm against 897 KB).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(${TESSARO_WEB_EXCEPTIONS} -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)

# For size, libjpeg-turbo is compiled with -Os: the decoder is a good part of
# what a visitor downloads, and its integer arithmetic decodes the same pixels
# at any optimisation level.
tessaro_cross_libjpeg(C_FLAGS_RELEASE "-Os -DNDEBUG")

# Node.js, which the toolchain runs programs in, also checks the page's
# scripts' syntax (tests/web).
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 TESSARO_WEB_NODE)

if(TESSARO_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # A test program runs on the page's one thread.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# resources/ uses the embed tool and the content check by their usual names.
tessaro_host_tools()
