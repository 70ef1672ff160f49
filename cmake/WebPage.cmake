# The page a visitor gets, for a web build with tests: that build compiles
# with emscripten's JavaScript-based exceptions, which its Asyncify test
# programs need, so the page is made in a build of its own (page/) with
# WebAssembly's (cmake/WebDependencies.cmake), from the same sources and brand
# and with this build's tools and libjpeg-turbo. Its files are copied to this
# build's top, where the page has always been. The target is named tessaro,
# as the program is in every other build.
include(ExternalProject)

set(page_build ${CMAKE_BINARY_DIR}/page)
set(page_files index.html tessaro.js tessaro.wasm tessaro-page.js tessaro.css tessaro-icon.png)
set(page_copies ${page_files})
list(TRANSFORM page_copies PREPEND ${CMAKE_BINARY_DIR}/)

get_target_property(embed_tool tessaro_embed IMPORTED_LOCATION)
get_filename_component(host_tools ${embed_tool} DIRECTORY)
get_filename_component(toolchain_file ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
get_target_property(jpeg_library JPEG::JPEG IMPORTED_LOCATION)
get_filename_component(jpeg_build ${jpeg_library} DIRECTORY)

set(prerequisites)
foreach(target tessaro_host_tools libjpeg_turbo_build)
  if(TARGET ${target})
    list(APPEND prerequisites ${target})
  endif()
endforeach()

ExternalProject_Add(tessaro
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${page_build}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${toolchain_file}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DTESSARO_BUILD_TESTS=OFF
    -DTESSARO_BUILD_BENCHMARKS=OFF
    -DTESSARO_BRAND=${TESSARO_BRAND}
    -DTESSARO_HOST_TOOLS_DIR=${host_tools}
    -DTESSARO_LIBJPEG_SOURCE=${TESSARO_LIBJPEG_SOURCE}
    -DTESSARO_LIBJPEG_BUILD=${jpeg_build}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${page_build} --target tessaro
  # Its own build decides whether the page is out of date.
  BUILD_ALWAYS ON
  # Run in the page build's folder, whose top holds the page's files.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${CMAKE_BINARY_DIR}
  BUILD_BYPRODUCTS ${page_copies}
  DEPENDS ${prerequisites}
  # Its configure and build logs are shown only when they fail.
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
