# The four bitmap fonts: text-art sources under data/fonts, converted to kFontTable.
add_executable(font_converter ${CMAKE_SOURCE_DIR}/tools/font_converter.cpp)
target_compile_options(font_converter PRIVATE ${TRELAN_WARNINGS})

set(TRELAN_FONT_SOURCES
    ${CMAKE_SOURCE_DIR}/data/fonts/font0.txt ${CMAKE_SOURCE_DIR}/data/fonts/font1.txt
    ${CMAKE_SOURCE_DIR}/data/fonts/font2.txt ${CMAKE_SOURCE_DIR}/data/fonts/font3.txt)
add_custom_command(
  OUTPUT ${TRELAN_GENERATED_DIR}/font_table.cpp
  COMMAND font_converter ${TRELAN_GENERATED_DIR}/font_table.cpp ${TRELAN_FONT_SOURCES}
  DEPENDS font_converter ${TRELAN_FONT_SOURCES}
  COMMENT "Converting the font sources"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY TRELAN_GENERATED_SOURCES ${TRELAN_GENERATED_DIR}/font_table.cpp)
