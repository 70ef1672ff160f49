# What the Windows build links besides the system's own DLLs, built here from
# source with the same mingw-w64 toolchain, static: libjpeg-turbo
# (cmake/CrossBuild.cmake), and GoogleTest from the sources Debian's
# googletest package installs. The content check it runs on its resources is
# built for this machine.
include(${CMAKE_CURRENT_LIST_DIR}/CrossBuild.cmake)
tessaro_cross_libjpeg()
tessaro_host_tools()

if(TESSARO_BUILD_TESTS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # Defines GTest::gtest and GTest::gtest_main, as find_package(GTest) does on Linux.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
