# Pictures: text-art sources under data/pictures, run-length coded into the picture table.
add_executable(picture_compiler ${CMAKE_SOURCE_DIR}/tools/picture_compiler.cpp)
target_link_libraries(picture_compiler PRIVATE trelan_warnings)
file(GLOB TRELAN_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/pictures/*.pic)
set(TRELAN_PICTURE_TABLE ${TRELAN_GENERATED_DIR}/picture_table.cpp)
add_custom_command(
  OUTPUT ${TRELAN_PICTURE_TABLE}
  COMMAND picture_compiler ${TRELAN_PICTURE_TABLE} ${TRELAN_PICTURE_SOURCES}
  DEPENDS picture_compiler ${TRELAN_PICTURE_SOURCES}
  COMMENT "Coding the pictures"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY TRELAN_GENERATED_SOURCES ${TRELAN_PICTURE_TABLE})
