# The Windows installer beside the zip: tessaro-VERSION-win32.msi or -win64.msi,
# built by wixl (msitools) from resources/windows/tessaro.wxs.in with the
# program's names (the brand's, cmake/Brand.cmake) and the zip's files. Per machine, into
# the program files folder of its architecture, with a Start menu entry.
# Included from cmake/WindowsPackaging.cmake, which sets TESSARO_WINDOWS_STAGE
# (the folder of the zip's files) and its stamp TESSARO_WINDOWS_STAGE_STAMP.
find_program(TESSARO_WIXL wixl REQUIRED)

# Text as an XML attribute value.
function(tessaro_xml_escape text output)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

tessaro_xml_escape("${TESSARO_DISPLAY_NAME}" MSI_NAME)
tessaro_xml_escape("${TESSARO_VENDOR}" MSI_VENDOR)
tessaro_xml_escape("${TESSARO_HOMEPAGE}" MSI_HELP_LINK)
# wixl takes the files' paths relative to the .wxs file only.
set(TESSARO_MSI_WXS ${CMAKE_BINARY_DIR}/installer/tessaro.wxs)
set(msi_icon ${TESSARO_BRAND}/icons/icon.ico)
file(RELATIVE_PATH MSI_ICON ${CMAKE_BINARY_DIR}/installer ${msi_icon})
file(RELATIVE_PATH MSI_STAGE ${CMAKE_BINARY_DIR}/installer ${TESSARO_WINDOWS_STAGE})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(msi_arch x64)
  set(msi_suffix win64)
  set(MSI_PROGRAM_FILES ProgramFiles64Folder)
  set(MSI_WIN64 yes)
else()
  set(msi_arch x86)
  set(msi_suffix win32)
  set(MSI_PROGRAM_FILES ProgramFilesFolder)
  set(MSI_WIN64 no)
endif()
set(msi_template ${PROJECT_SOURCE_DIR}/resources/windows/tessaro.wxs.in)
configure_file(${msi_template} ${TESSARO_MSI_WXS} @ONLY)

# How an installer of this build is made at any version (the test makes a newer one).
set(TESSARO_MSI_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/BuildInstaller.cmake)
set(TESSARO_MSI_DEFINES -DWIXL=${TESSARO_WIXL} -DWXS=${TESSARO_MSI_WXS} -DARCH=${msi_arch} -DAPP_ID=${TESSARO_APP_ID})
set(TESSARO_MSI ${CMAKE_BINARY_DIR}/tessaro-${PROJECT_VERSION}-${msi_suffix}.msi)
add_custom_command(
  OUTPUT ${TESSARO_MSI}
  COMMAND ${CMAKE_COMMAND} ${TESSARO_MSI_DEFINES} -DVERSION=${PROJECT_VERSION} -DOUTPUT=${TESSARO_MSI}
          -P ${TESSARO_MSI_SCRIPT}
  DEPENDS ${TESSARO_WINDOWS_STAGE_STAMP} ${TESSARO_MSI_WXS} ${msi_icon} ${TESSARO_MSI_SCRIPT}
  COMMENT "Building the installer tessaro-${PROJECT_VERSION}-${msi_suffix}.msi"
  VERBATIM)
add_custom_target(tessaro_msi ALL DEPENDS ${TESSARO_MSI})
