# The text table: make_text_table converts the per-language UTF-8 sources under data/texts
# into the generated compact text table.
add_executable(make_text_table ${CMAKE_SOURCE_DIR}/tools/texts/make_text_table.cpp
                               ${CMAKE_SOURCE_DIR}/src/gfx/text_codec.cpp
                               ${CMAKE_SOURCE_DIR}/src/gfx/charset.cpp)
target_include_directories(make_text_table PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(make_text_table PRIVATE trelan_warnings)

set(TRELAN_TEXT_SOURCES ${CMAKE_SOURCE_DIR}/data/texts/en.txt ${CMAKE_SOURCE_DIR}/data/texts/ru.txt
                        ${CMAKE_SOURCE_DIR}/data/texts/de.txt ${CMAKE_SOURCE_DIR}/data/texts/it.txt
                        ${CMAKE_SOURCE_DIR}/data/texts/sk.txt)
set(TRELAN_TEXT_TABLE ${TRELAN_GENERATED_DIR}/text_table_data.cpp)
# The named text ids, for the core's include root: #include "gfx/text_ids.h".
set(TRELAN_TEXT_IDS_ROOT ${TRELAN_GENERATED_DIR}/ids)
set(TRELAN_TEXT_IDS ${TRELAN_TEXT_IDS_ROOT}/gfx/text_ids.h)
file(MAKE_DIRECTORY ${TRELAN_TEXT_IDS_ROOT}/gfx)
add_custom_command(
  OUTPUT ${TRELAN_TEXT_TABLE} ${TRELAN_TEXT_IDS}
  COMMAND make_text_table ${CMAKE_SOURCE_DIR}/data/texts ${TRELAN_TEXT_TABLE} ${TRELAN_TEXT_IDS}
  DEPENDS make_text_table ${TRELAN_TEXT_SOURCES}
  COMMENT "Converting the text sources"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY TRELAN_GENERATED_SOURCES ${TRELAN_TEXT_TABLE} ${TRELAN_TEXT_IDS})

# The converter refuses broken sources, naming the row and the column.
add_test(NAME texts.duplicate_row_fails
         COMMAND make_text_table ${CMAKE_SOURCE_DIR}/tests/gfx/text_sources/duplicate_row
                 ${CMAKE_BINARY_DIR}/texts_duplicate_row.cpp)
set_tests_properties(texts.duplicate_row_fails PROPERTIES
                     PASS_REGULAR_EXPRESSION "de.txt:3: row 12, column de: given twice")
add_test(NAME texts.unencodable_fails
         COMMAND make_text_table ${CMAKE_SOURCE_DIR}/tests/gfx/text_sources/unencodable
                 ${CMAKE_BINARY_DIR}/texts_unencodable.cpp)
set_tests_properties(texts.unencodable_fails PROPERTIES
                     PASS_REGULAR_EXPRESSION "ru.txt:1: row 9, column ru: 'Ä'")

# A second, small table from a fixture whose every column but Italian has texts of its own
# (Slovak too), linked into the tests under a name of its own.
if(BUILD_TESTING AND NOT EMSCRIPTEN)
  set(TRELAN_TEXT_FIXTURE_DIR ${CMAKE_SOURCE_DIR}/tests/gfx/text_sources/every_column)
  set(TRELAN_TEXT_FIXTURE_TABLE ${TRELAN_GENERATED_DIR}/text_table_every_column.cpp)
  add_custom_command(
    OUTPUT ${TRELAN_TEXT_FIXTURE_TABLE}
    COMMAND make_text_table --table kEveryColumnTextTable ${TRELAN_TEXT_FIXTURE_DIR}
            ${TRELAN_TEXT_FIXTURE_TABLE}
    DEPENDS make_text_table ${TRELAN_TEXT_FIXTURE_DIR}/en.txt ${TRELAN_TEXT_FIXTURE_DIR}/ru.txt
            ${TRELAN_TEXT_FIXTURE_DIR}/de.txt ${TRELAN_TEXT_FIXTURE_DIR}/it.txt
            ${TRELAN_TEXT_FIXTURE_DIR}/sk.txt
    COMMENT "Converting the text fixture"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY TRELAN_TEST_GENERATED_SOURCES ${TRELAN_TEXT_FIXTURE_TABLE})
endif()
