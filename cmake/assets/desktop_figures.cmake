# trelan-desktop-figures (run by make bench): the desktop window's idle CPU share and the
# drift of its clock against the desktop clock, on the offscreen platform.
if(Qt6_FOUND)
  add_executable(trelan-desktop-figures ${CMAKE_SOURCE_DIR}/bench/qt/desktop_figures.cpp)
  target_compile_options(trelan-desktop-figures PRIVATE ${TRELAN_WARNINGS})
  target_link_libraries(trelan-desktop-figures PRIVATE trelan_qt)
endif()
