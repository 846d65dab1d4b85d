# The four bitmap fonts: text-art sources under data/fonts, converted to kFontTable.
add_executable(font_converter ${CMAKE_SOURCE_DIR}/tools/font_converter.cpp)
target_link_libraries(font_converter PRIVATE trelan_warnings)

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

# The converter refuses broken sources, naming the file and line.
set(TRELAN_FONT_BAD ${CMAKE_SOURCE_DIR}/tests/gfx/font_sources)
set(TRELAN_FONTS_AFTER_FIRST ${TRELAN_FONT_SOURCES})
list(REMOVE_AT TRELAN_FONTS_AFTER_FIRST 0)
foreach(case "bad_character|bad_character.txt:6: unexpected character 'x'"
             "short_row|short_row.txt:6: row of 2 columns, glyph width is 3"
             "missing_row|missing_row.txt:6: the glyph above has 1 of 2 rows"
             "missing_glyph|missing_glyph.txt: english set lacks glyph 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  add_test(NAME fonts.${name}_fails
           COMMAND font_converter ${CMAKE_BINARY_DIR}/fonts_${name}.cpp ${TRELAN_FONT_BAD}/${name}.txt
                   ${TRELAN_FONTS_AFTER_FIRST})
  set_tests_properties(fonts.${name}_fails PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
