# The installed program (cmake --install, and the package CPack makes from
# it): the layout that utils/app_paths.h finds from the program's folder.
#
#   bin/kestrum
#   lib/kestrum/libkestrum_start.so, libkestrum_program.so (and libApp.so when that loads it)
#   lib/kestrum/libkestrum_<module>.so
#   share/kestrum/assets/fonts/
#   share/applications, share/metainfo, share/icons/hicolor
set(KESTRUM_MODULE_INSTALL_DIR lib/kestrum)
if(NOT TARGET kestrum)
  return()
endif()

install(TARGETS kestrum RUNTIME DESTINATION bin)
install(TARGETS KestrumStart kestrum_program kestrum_web_engine kestrum_charts kestrum_phone_numbers kestrum_ocr
        LIBRARY DESTINATION ${KESTRUM_MODULE_INSTALL_DIR})
if(NOT KESTRUM_PROGRAM_FROM_OBJECTS)
  install(TARGETS App LIBRARY DESTINATION ${KESTRUM_MODULE_INSTALL_DIR})
endif()
# Poppins, when the set-up script could fetch it (the program falls back to
# the system sans-serif without it).
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/assets/fonts DESTINATION share/kestrum/assets OPTIONAL)

set(KESTRUM_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/host/desktop)
set(KESTRUM_APP_ID com.kestrum.Kestrum)
configure_file(${KESTRUM_DESKTOP_DIR}/${KESTRUM_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${KESTRUM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KESTRUM_DESKTOP_DIR}/${KESTRUM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KESTRUM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${KESTRUM_DESKTOP_DIR}/icons/${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${KESTRUM_APP_ID}.png)
endforeach()
install(FILES ${KESTRUM_DESKTOP_DIR}/${KESTRUM_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The Debian package: its library dependencies read from the installed
# programs and modules by dpkg-shlibdeps; the data the program opens at run
# time (fonts, the OCR language, the time zones) named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VENDOR Kestrum)
set(CPACK_PACKAGE_CONTACT "Kestrum <support@kestrum.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sales CRM with AI outreach agents")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# (Qt's platform plug-ins, the window system's, come in a package of their own.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-inter, fonts-material-design-icons-iconfont, \
fonts-noto-color-emoji, tesseract-ocr-eng, tzdata")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The modules live in a private folder, not the library path: dpkg-shlibdeps
# must find the program's libApp there when the program loads it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
include(CPack)
