# Cross-building the 32-bit Windows program, the one released, with Debian's
# mingw-w64. It cannot run on this machine (no 32-bit Wine); it is checked as a file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TESSARO_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
