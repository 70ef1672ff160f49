# What the Windows and web builds share: libjpeg-turbo built with their own
# toolchain, and the tools they run on this machine while building.
include(ExternalProject)

# libjpeg-turbo, from the source release the Linux build links (Debian's 2.1.5
# package, fetched by scripts/install-deps.sh), built static with the cross
# toolchain, whose file also carries what runs its configure's checks. Without
# SIMD, whose assembler neither target needs: the decoded pixels are the same.
# Defines JPEG::JPEG, as find_package(JPEG) does on Linux. C_FLAGS_RELEASE
# replaces CMake's release flags where a build has reason to.
function(tessaro_cross_libjpeg)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "C_FLAGS_RELEASE" "")
  set(flags)
  if(arg_C_FLAGS_RELEASE)
    set(flags "-DCMAKE_C_FLAGS_RELEASE=${arg_C_FLAGS_RELEASE}")
  endif()
  set(TESSARO_LIBJPEG_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libjpeg-turbo-2.1.5-2
    CACHE PATH "libjpeg-turbo's source tree for the cross builds")
  if(NOT EXISTS ${TESSARO_LIBJPEG_SOURCE}/jpeglib.h)
    message(FATAL_ERROR "No libjpeg-turbo source in ${TESSARO_LIBJPEG_SOURCE}: run scripts/install-deps.sh")
  endif()
  set(TESSARO_LIBJPEG_BUILD "" CACHE PATH
    "A folder where the same toolchain has built libjpeg-turbo, to link; empty: build it in libjpeg-turbo/")
  if(TESSARO_LIBJPEG_BUILD)
    tessaro_import_libjpeg(${TESSARO_LIBJPEG_BUILD})
    return()
  endif()
  get_filename_component(toolchain_file ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  set(jpeg_build ${CMAKE_BINARY_DIR}/libjpeg-turbo)
  ExternalProject_Add(libjpeg_turbo_build
    SOURCE_DIR ${TESSARO_LIBJPEG_SOURCE}
    BINARY_DIR ${jpeg_build}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${toolchain_file}
      -DCMAKE_BUILD_TYPE=Release
      ${flags}
      # Never installed; its default would be a Windows path, which it cannot configure with.
      -DCMAKE_INSTALL_PREFIX=${jpeg_build}/unused
      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${jpeg_build} --target jpeg-static
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a
    LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)

  tessaro_import_libjpeg(${jpeg_build})
  add_dependencies(JPEG::JPEG libjpeg_turbo_build)
endfunction()

# JPEG::JPEG from a libjpeg-turbo build folder: jconfig.h is generated there;
# the other headers are the source's.
function(tessaro_import_libjpeg jpeg_build)
  add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
  set_target_properties(JPEG::JPEG PROPERTIES
    IMPORTED_LOCATION ${jpeg_build}/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES "${TESSARO_LIBJPEG_SOURCE};${jpeg_build}")
  # The include folder must exist when the imported target is used.
  file(MAKE_DIRECTORY ${jpeg_build})
endfunction()

# The embed tool, the content check and the definition merge run on this
# machine, so they are built for it: in host-tools/, from the same sources and
# as the Linux build is by default, so that a compiler cache serves both; or
# taken from TESSARO_HOST_TOOLS_DIR, a Linux build's tools/ folder (the
# Makefile hands in its own, so that no cross build makes copies). Defines the imported
# executables tessaro_embed, tessaro_content_check and tessaro_merge_definition.
function(tessaro_host_tools)
  set(TESSARO_HOST_TOOLS_DIR "" CACHE PATH
    "A Linux build's tools/ folder (embed tool, content check, definition merge); empty: build them in host-tools/")
  set(tools tessaro_embed tessaro_content_check tessaro_merge_definition)
  if(TESSARO_HOST_TOOLS_DIR)
    set(host_tools ${TESSARO_HOST_TOOLS_DIR})
  else()
    set(host_build ${CMAKE_BINARY_DIR}/host-tools)
    set(host_tools ${host_build}/tools)
    set(products ${tools})
    list(TRANSFORM products PREPEND ${host_tools}/)
    ExternalProject_Add(tessaro_host_tools
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${host_build}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCHMARKS=OFF
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_build} --target ${tools}
      # Its own build decides whether the tools are out of date.
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS ${products}
      # Its configure and build logs are shown only when they fail.
      LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
  endif()
  foreach(tool IN LISTS tools)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools}/${tool})
    if(TARGET tessaro_host_tools)
      add_dependencies(${tool} tessaro_host_tools)
    endif()
  endforeach()
endfunction()
