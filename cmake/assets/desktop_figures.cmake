# trelan-desktop-figures and trelan-idle-floor (run by make bench): the desktop window's idle
# CPU share beside a bare window's, and the drift of its clock, on the offscreen platform.
if(Qt6_FOUND)
  add_executable(trelan-desktop-figures ${CMAKE_SOURCE_DIR}/bench/qt/desktop_figures.cpp)
  target_link_libraries(trelan-desktop-figures PRIVATE trelan_warnings)
  target_link_libraries(trelan-desktop-figures PRIVATE trelan_qt)
  # The floor the idle figure is read against: a bare window with the same two timers.
  add_executable(trelan-idle-floor ${CMAKE_SOURCE_DIR}/bench/qt/idle_floor.cpp)
  target_link_libraries(trelan-idle-floor PRIVATE trelan_warnings)
  target_link_libraries(trelan-idle-floor PRIVATE Qt6::Widgets)
endif()
