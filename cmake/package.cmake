# package.cmake: what `make package` builds beside the program: the manual page from --help,
# the Debian copyright file and changelog, the AppStream metainfo, the window's screenshot for
# a release, and the CPack settings of the .deb. Leans on install.cmake and desktop_icon.
set(TRELAN_PACKAGE_DIR ${TRELAN_GENERATED_DIR}/package)
file(MAKE_DIRECTORY ${TRELAN_PACKAGE_DIR})
find_program(TRELAN_GZIP gzip REQUIRED)
set(TRELAN_CONTACT "TRELAN Test Instruments <demo@trelan.example>")
# Dates of the build (SOURCE_DATE_EPOCH when set).
string(TIMESTAMP TRELAN_PACKAGE_DAY "%Y-%m-%d" UTC)
string(TIMESTAMP TRELAN_PACKAGE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The manual page, from the program's own --help.
add_custom_command(
  OUTPUT ${TRELAN_PACKAGE_DIR}/trelan-demo.1.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:trelan-demo>
          -DOUTPUT=${TRELAN_PACKAGE_DIR}/trelan-demo.1 -DDATE=${TRELAN_PACKAGE_DAY}
          -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
  COMMAND ${TRELAN_GZIP} -9nf ${TRELAN_PACKAGE_DIR}/trelan-demo.1
  DEPENDS trelan-demo ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
  COMMENT "Writing the manual page from trelan-demo --help"
  VERBATIM)

# The copyright file as Debian reads it, from the licences.
add_custom_command(
  OUTPUT ${TRELAN_PACKAGE_DIR}/copyright
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUTPUT=${TRELAN_PACKAGE_DIR}/copyright
          -P ${CMAKE_SOURCE_DIR}/cmake/copyright.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/copyright.cmake ${CMAKE_SOURCE_DIR}/LICENSE
          ${CMAKE_SOURCE_DIR}/data/fonts/OFL.txt
  VERBATIM)

# The changelog of this version, as a native package carries it.
file(WRITE ${TRELAN_PACKAGE_DIR}/changelog
     "trelan-demo (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * The desktop demo of the TRELAN fault locator bridge, version ${PROJECT_VERSION}.\n\n"
     " -- ${TRELAN_CONTACT}  ${TRELAN_PACKAGE_TIME}\n")
add_custom_command(
  OUTPUT ${TRELAN_PACKAGE_DIR}/changelog.gz
  COMMAND ${TRELAN_GZIP} -9nkf ${TRELAN_PACKAGE_DIR}/changelog
  DEPENDS ${TRELAN_PACKAGE_DIR}/changelog
  VERBATIM)
add_custom_target(trelan_package_files ALL
                  DEPENDS ${TRELAN_PACKAGE_DIR}/trelan-demo.1.gz ${TRELAN_PACKAGE_DIR}/copyright
                          ${TRELAN_PACKAGE_DIR}/changelog.gz)

install(FILES ${TRELAN_PACKAGE_DIR}/trelan-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TRELAN_PACKAGE_DIR}/copyright ${TRELAN_PACKAGE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/trelan-demo)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/trelan-demo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo RENAME example.trelan.demo.metainfo.xml)

# The screenshot the metainfo names: the window at the main menu, rendered offscreen. A release
# publishes it at the metainfo's address; it is not installed.
if(TARGET trelan_qt)
  add_executable(render_screenshot ${CMAKE_SOURCE_DIR}/tools/render_screenshot.cpp)
  target_link_libraries(render_screenshot PRIVATE trelan_warnings)
  target_link_libraries(render_screenshot PRIVATE trelan_qt trelan_headless)
  set(TRELAN_SCREENSHOT ${TRELAN_PACKAGE_DIR}/trelan-demo-window.png)
  add_custom_command(
    OUTPUT ${TRELAN_SCREENSHOT}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:render_screenshot> ${TRELAN_SCREENSHOT}
    DEPENDS render_screenshot
    COMMENT "Rendering the window's screenshot"
    VERBATIM)
  add_custom_target(trelan_screenshot ALL DEPENDS ${TRELAN_SCREENSHOT})
endif()

# The .deb: shared-library dependencies found by dpkg-shlibdeps, the window's font beside them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelan-demo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TRELAN Test Instruments")
set(CPACK_PACKAGE_CONTACT "${TRELAN_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop demo of the TRELAN fault locator bridge")
# One string, lines short enough for the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The TRELAN fault locator bridge is a handheld instrument for telecom cable\n"
       "testing and fault location. This program runs its operating logic in a window\n"
       "that shows the front panel: the colour display and the seventeen keys, clicked\n"
       "or pressed on the keyboard. Demo readings stand in for the measuring hardware,\n"
       "so that every screen, computation and stored result can be shown and taught on\n"
       "a PC. Key movies replay a demonstration and export as animated GIFs; a memory\n"
       "file keeps stored results between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
