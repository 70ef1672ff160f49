# Installing Tessaro and building its Debian package. Included from the top-level CMakeLists.txt
# after the app/ folder has defined the `tessaro` target. Every name comes
# from the brand (cmake/Brand.cmake).

set(TESSARO_ICON_SIZES 16 32 48 64 128 256)

include(GNUInstallDirs)
# The package is called tessaro, so its documents belong in
# /usr/share/doc/tessaro rather than under the project's capitalised name.
# Qt's package files have already run GNUInstallDirs, so a default cannot be
# given beforehand; a DOCDIR chosen on the command line still wins.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaro")
  GNUInstallDirs_get_absolute_install_dir(CMAKE_INSTALL_FULL_DOCDIR CMAKE_INSTALL_DOCDIR DOCDIR)
endif()

install(TARGETS tessaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A licence text as the body of a machine-readable copyright file's License
# paragraph: every line indented by one space, empty lines written " .".
# FIRST_LINE is where the licence itself starts, after the file's own title
# and copyright notices.
function(tessaro_copyright_body file first_line output)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(body "")
  set(started FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${first_line}")
      set(started TRUE)
    endif()
    if(started)
      string(STRIP "${line}" stripped)
      if(stripped STREQUAL "")
        string(APPEND body " .\n")
      else()
        string(APPEND body " ${line}\n")
      endif()
    endif()
  endforeach()
  if(NOT started)
    message(FATAL_ERROR "${file} has no line starting \"${first_line}\"")
  endif()
  string(REGEX REPLACE "( \\.\n)+$" "" body "${body}")
  string(REGEX REPLACE "\n$" "" body "${body}")
  set(${output} "${body}" PARENT_SCOPE)
endfunction()

# The copyright file is put together from the licences themselves, so that
# it cannot drift from them.
set(TESSARO_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set(TESSARO_OFL_FILE ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TESSARO_LICENSE_FILE} ${TESSARO_OFL_FILE})
tessaro_copyright_body(${TESSARO_LICENSE_FILE} "Permission is hereby granted" TESSARO_MIT_TEXT)
tessaro_copyright_body(${TESSARO_OFL_FILE} "SIL OPEN FONT LICENSE" TESSARO_OFL_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog and the manual page are installed compressed, as gzip -9n does
# it: no name or time stamp in the header, so the bytes depend on the text only.
find_program(TESSARO_GZIP gzip REQUIRED)
set(TESSARO_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/debian/changelog.gz)
set(TESSARO_MANPAGE_GZ ${PROJECT_BINARY_DIR}/man/tessaro.1.gz)
foreach(pair "${TESSARO_BRAND}/changelog|${TESSARO_CHANGELOG_GZ}" "${TESSARO_BRAND}/manual.1|${TESSARO_MANPAGE_GZ}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${TESSARO_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endforeach()
# Part of every full build, but not of the window's own target: make run skips it.
add_custom_target(tessaro_package_docs ALL DEPENDS ${TESSARO_CHANGELOG_GZ} ${TESSARO_MANPAGE_GZ})
# The package is native (its own upstream), so the changelog is changelog.gz.
install(FILES ${TESSARO_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${TESSARO_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(UNIX AND NOT APPLE)
  # The desktop entry and the metainfo, named after the application id and
  # written in the brand's words (TESSARO_DESKTOP_DIR: the packaging tests read them).
  set(TESSARO_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
  configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/tessaro.desktop.in
    ${TESSARO_DESKTOP_DIR}/${TESSARO_APP_ID}.desktop @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/tessaro.metainfo.xml.in
    ${TESSARO_DESKTOP_DIR}/${TESSARO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${TESSARO_DESKTOP_DIR}/${TESSARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${TESSARO_DESKTOP_DIR}/${TESSARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS TESSARO_ICON_SIZES)
    install(FILES ${TESSARO_BRAND}/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TESSARO_APP_ID}.png)
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME tessaro)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
  set(CPACK_PACKAGE_VENDOR "${TESSARO_VENDOR}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TESSARO_PACKAGE_SUMMARY}")
  # CPack garbles a straight quotation mark on the way to the control file
  # (as a list separator, or as XML when read from a file): typographic ones
  # pass, and read better.
  string(REGEX REPLACE "\"([^\"]*)\"" "“\\1”" CPACK_PACKAGE_DESCRIPTION "${TESSARO_DESCRIPTION_DEBIAN}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARO_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSARO_HOMEPAGE}")
  # Depends: is worked out from the libraries the executable links (Qt,
  # libjpeg, the C++ runtime) by dpkg-shlibdeps from dpkg-dev.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The package carries the program without its debugging information (a
  # seventh of the size); the build folder keeps the unstripped one.
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
