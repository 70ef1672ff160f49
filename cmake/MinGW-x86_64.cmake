# Cross-building the 64-bit Windows program with Debian's mingw-w64 (the posix
# thread model, which the C++ standard library's threads need). The one that
# runs under Wine here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSARO_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
