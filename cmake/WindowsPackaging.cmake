# The Windows program as users get it: tessaro.exe for the graphical
# subsystem with its resources, and beside it a zip and an installer
# (cmake/WindowsInstaller.cmake) that carry the executable and the licence
# files: the program's, and libjpeg-turbo's, which is linked in and whose
# licence asks for its notices with every binary copy. Included from the
# top-level CMakeLists.txt after app/.
target_link_libraries(tessaro PRIVATE tessaro_resources)
set_target_properties(tessaro PROPERTIES WIN32_EXECUTABLE ON)
# The release carries no symbols: a fifth of the size.
target_link_options(tessaro PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)

# The files as users get them, in one folder.
set(zip_name tessaro-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}.zip)
set(TESSARO_WINDOWS_STAGE ${CMAKE_CURRENT_BINARY_DIR}/zip/tessaro-${PROJECT_VERSION})
set(TESSARO_WINDOWS_STAGE_STAMP ${CMAKE_CURRENT_BINARY_DIR}/zip/files.stamp)
add_custom_command(
  OUTPUT ${TESSARO_WINDOWS_STAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TESSARO_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARO_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tessaro> ${TESSARO_WINDOWS_STAGE}/tessaro.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${TESSARO_WINDOWS_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARO_LIBJPEG_SOURCE}/LICENSE.md ${TESSARO_WINDOWS_STAGE}/libjpeg-turbo-LICENSE.md
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARO_LIBJPEG_SOURCE}/README.ijg ${TESSARO_WINDOWS_STAGE}/libjpeg-turbo-README.ijg
  COMMAND ${CMAKE_COMMAND} -E touch ${TESSARO_WINDOWS_STAGE_STAMP}
  DEPENDS tessaro ${PROJECT_SOURCE_DIR}/LICENSE ${TESSARO_LIBJPEG_SOURCE}/LICENSE.md ${TESSARO_LIBJPEG_SOURCE}/README.ijg
  COMMENT "Gathering the files users get"
  VERBATIM)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${zip_name}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_CURRENT_BINARY_DIR}/${zip_name} --format=zip tessaro-${PROJECT_VERSION}
  DEPENDS ${TESSARO_WINDOWS_STAGE_STAMP}
  COMMENT "Zipping ${zip_name}"
  VERBATIM)
add_custom_target(tessaro_zip ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${zip_name})

include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
