# package.cmake: what `make package` builds beside the program: the manual page, the Debian
# copyright file and changelog, the AppStream metainfo, the window's screenshot for a release,
# and the CPack settings of the .deb. Leans on install.cmake, desktop_icon and metainfo.cmake.
set(TRELAN_PACKAGE_DIR ${TRELAN_GENERATED_DIR}/package)
file(MAKE_DIRECTORY ${TRELAN_PACKAGE_DIR})
find_program(TRELAN_GZIP gzip REQUIRED)
set(TRELAN_CONTACT "TRELAN Test Instruments <demo@trelan.example>")
# The day this version is released: the changelog, the manual page and the metainfo carry it.
set(TRELAN_RELEASE_DATE 2026-12-18)
if(NOT TRELAN_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "TRELAN_RELEASE_DATE is not YYYY-MM-DD: ${TRELAN_RELEASE_DATE}")
endif()
# The changelog's RFC 5322 date needs the weekday: Sakamoto's rule, 0 for Sunday.
set(release_day_text ${CMAKE_MATCH_3})
math(EXPR release_year "${CMAKE_MATCH_1}")
math(EXPR release_month "${CMAKE_MATCH_2}")
math(EXPR release_day "${CMAKE_MATCH_3}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${release_month} - 1")
list(GET month_offsets ${month_index} month_offset)
set(year ${release_year})
if(release_month LESS 3)
  math(EXPR year "${year} - 1")
endif()
math(EXPR weekday
     "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${month_offset} + ${release_day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${month_index} month_name)
set(TRELAN_RELEASE_TIME
    "${weekday_name}, ${release_day_text} ${month_name} ${release_year} 00:00:00 +0000")

# The manual page, a source of its own with the release date and the version filled in.
configure_file(${CMAKE_SOURCE_DIR}/data/man/trelan-demo.1.in ${TRELAN_PACKAGE_DIR}/trelan-demo.1
               @ONLY)
add_custom_command(
  OUTPUT ${TRELAN_PACKAGE_DIR}/trelan-demo.1.gz
  COMMAND ${TRELAN_GZIP} -9nkf ${TRELAN_PACKAGE_DIR}/trelan-demo.1
  DEPENDS ${TRELAN_PACKAGE_DIR}/trelan-demo.1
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
     " -- ${TRELAN_CONTACT}  ${TRELAN_RELEASE_TIME}\n")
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

# The screenshot the metainfo names: the window at the main menu, rendered offscreen at its
# own size, which the metainfo states. A release publishes it at the metainfo's address; it is
# not installed. The metainfo comes with the desktop entry, which it names.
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
  set(TRELAN_METAINFO ${TRELAN_PACKAGE_DIR}/example.trelan.demo.metainfo.xml)
  add_custom_command(
    OUTPUT ${TRELAN_METAINFO}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/data/desktop/trelan-demo.metainfo.xml.in
            -DOUTPUT=${TRELAN_METAINFO} -DVERSION=${PROJECT_VERSION}
            -DRELEASE_DATE=${TRELAN_RELEASE_DATE} -DSCREENSHOT=${TRELAN_SCREENSHOT}
            -P ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
    DEPENDS ${TRELAN_SCREENSHOT} ${CMAKE_SOURCE_DIR}/data/desktop/trelan-demo.metainfo.xml.in
            ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
    VERBATIM)
  add_custom_target(trelan_screenshot ALL DEPENDS ${TRELAN_SCREENSHOT} ${TRELAN_METAINFO})
  install(FILES ${TRELAN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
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
