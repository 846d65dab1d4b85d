# trelan-desktop-figures, trelan-idle-floor and trelan-launch-figures (run by make bench): the
# desktop window's launch and CPU share beside a bare window's, and the drift of its clock.
if(Qt6_FOUND)
  add_executable(trelan-desktop-figures ${CMAKE_SOURCE_DIR}/bench/qt/desktop_figures.cpp)
  target_link_libraries(trelan-desktop-figures PRIVATE trelan_warnings)
  target_link_libraries(trelan-desktop-figures PRIVATE trelan_qt)
  # The floor the figures are read against: a bare window with the same two timers.
  add_executable(trelan-idle-floor ${CMAKE_SOURCE_DIR}/bench/qt/idle_floor.cpp)
  target_link_libraries(trelan-idle-floor PRIVATE trelan_warnings)
  target_link_libraries(trelan-idle-floor PRIVATE Qt6::Widgets)
  # The launch figures watch both programs start from outside, as an X client with the
  # Damage extension; without its headers (libxcb-damage0-dev) they are not built.
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(TRELAN_XCB_DAMAGE QUIET IMPORTED_TARGET xcb xcb-damage)
  endif()
  if(TRELAN_XCB_DAMAGE_FOUND)
    add_executable(trelan-launch-figures ${CMAKE_SOURCE_DIR}/bench/qt/launch_figures.cpp)
    target_link_libraries(trelan-launch-figures PRIVATE trelan_warnings
                                                        PkgConfig::TRELAN_XCB_DAMAGE)
  endif()
endif()
