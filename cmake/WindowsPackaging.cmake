# The Windows program as users get it: tessaro.exe for the graphical
# subsystem with its resources, and a zip beside it holding the executable and
# the licence files: the program's, and libjpeg-turbo's, which is linked in and
# whose licence asks for its notices with every binary copy. Included from the
# top-level CMakeLists.txt after app/.
target_link_libraries(tessaro PRIVATE tessaro_resources)
set_target_properties(tessaro PROPERTIES WIN32_EXECUTABLE ON)
# The release carries no symbols: a fifth of the size.
target_link_options(tessaro PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)

set(zip_name tessaro-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}.zip)
set(zip_stage ${CMAKE_CURRENT_BINARY_DIR}/zip/tessaro-${PROJECT_VERSION})
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${zip_name}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tessaro> ${zip_stage}/tessaro.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${zip_stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARO_LIBJPEG_SOURCE}/LICENSE.md ${zip_stage}/libjpeg-turbo-LICENSE.md
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARO_LIBJPEG_SOURCE}/README.ijg ${zip_stage}/libjpeg-turbo-README.ijg
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_CURRENT_BINARY_DIR}/${zip_name} --format=zip tessaro-${PROJECT_VERSION}
  DEPENDS tessaro ${PROJECT_SOURCE_DIR}/LICENSE ${TESSARO_LIBJPEG_SOURCE}/LICENSE.md
  COMMENT "Zipping ${zip_name}"
  VERBATIM)
add_custom_target(tessaro_zip ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${zip_name})
