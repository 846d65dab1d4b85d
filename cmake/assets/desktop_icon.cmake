# The desktop entry and the program's icon, rendered from its vector drawing at build time
# into the icon theme's sizes and as a scalable SVG; both are installed with the program.
if(Qt6_FOUND)
  find_package(Qt6 REQUIRED COMPONENTS Svg)
  add_executable(render_icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp
                             ${CMAKE_SOURCE_DIR}/src/host/qt/front_panel_icon.cpp)
  target_include_directories(render_icon PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(render_icon PRIVATE trelan_warnings)
  target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(TRELAN_ICON_DIR ${TRELAN_GENERATED_DIR}/icons)
  set(TRELAN_ICON_STAMP ${TRELAN_ICON_DIR}/256x256/apps/trelan-demo.png)
  add_custom_command(
    OUTPUT ${TRELAN_ICON_STAMP} ${TRELAN_ICON_DIR}/scalable/apps/trelan-demo.svg
    COMMAND render_icon ${TRELAN_ICON_DIR}
    DEPENDS render_icon
    COMMENT "Rendering the program icon"
    VERBATIM)
  add_custom_target(trelan_icon ALL DEPENDS ${TRELAN_ICON_STAMP})
  install(DIRECTORY ${TRELAN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/trelan-demo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
