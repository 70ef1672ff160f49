# What the Windows build links besides the system's own DLLs, built here from
# source with the same mingw-w64 toolchain, static:
#  - libjpeg-turbo, from the source release the Linux build links (Debian's
#    2.1.5 package, fetched by scripts/install-deps.sh). Without SIMD, whose
#    assembler we do not need: the decoded pixels are the same.
#  - GoogleTest, from the sources Debian's googletest package installs.
include(ExternalProject)

set(TESSARO_LIBJPEG_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libjpeg-turbo-2.1.5-2
  CACHE PATH "libjpeg-turbo's source tree for the Windows build")
if(NOT EXISTS ${TESSARO_LIBJPEG_SOURCE}/jpeglib.h)
  message(FATAL_ERROR "No libjpeg-turbo source in ${TESSARO_LIBJPEG_SOURCE}: run scripts/install-deps.sh")
endif()

get_filename_component(toolchain_file ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
set(jpeg_build ${CMAKE_BINARY_DIR}/libjpeg-turbo)
ExternalProject_Add(libjpeg_turbo_build
  SOURCE_DIR ${TESSARO_LIBJPEG_SOURCE}
  BINARY_DIR ${jpeg_build}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${toolchain_file}
    -DCMAKE_BUILD_TYPE=Release
    # Never installed; its default would be a Windows path, which it cannot configure with.
    -DCMAKE_INSTALL_PREFIX=${jpeg_build}/unused
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${jpeg_build} --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a)

# jconfig.h is generated in the build folder; the other headers are the source's.
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${jpeg_build}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES "${TESSARO_LIBJPEG_SOURCE};${jpeg_build}")
add_dependencies(JPEG::JPEG libjpeg_turbo_build)
# The include folder must exist when the imported target is used.
file(MAKE_DIRECTORY ${jpeg_build})

if(TESSARO_BUILD_TESTS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # Defines GTest::gtest and GTest::gtest_main, as find_package(GTest) does on Linux.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
