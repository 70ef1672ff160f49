# Installing Tessaro and building its Debian package, plus the Windows
# resources of the executable. Included from the top-level CMakeLists.txt
# after the app/ folder has defined the `tessaro` target.

set(TESSARO_APP_ID com.example.Tessaro)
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

if(WIN32)
  # Icon, version block and common-controls manifest of tessaro.exe.
  enable_language(RC)
  target_sources(tessaro PRIVATE ${PROJECT_SOURCE_DIR}/resources/windows/tessaro.rc)
  set_target_properties(tessaro PROPERTIES WIN32_EXECUTABLE ON)
  if(MSVC)
    # Our resource script already carries the manifest; a second one from
    # the linker would clash with it.
    target_link_options(tessaro PRIVATE /MANIFEST:NO)
  endif()
endif()

install(TARGETS tessaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(UNIX AND NOT APPLE)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${TESSARO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${TESSARO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS TESSARO_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/${TESSARO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME tessaro)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
  set(CPACK_PACKAGE_VENDOR "Tessaro Storage")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helps you choose the size of a self-storage unit")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessaro asks whether a storage unit is for personal or business use\n"
    "and how many rooms of goods it must hold, then shows a picture of the\n"
    "recommended unit with its size and contents, a description and a\n"
    "disclaimer.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessaro Storage <tessaro@example.com>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com/tessaro/")
  # Depends: is worked out from the libraries the executable links (Qt,
  # libjpeg, the C++ runtime) by dpkg-shlibdeps from dpkg-dev.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  include(CPack)
endif()
