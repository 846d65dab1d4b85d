# The screen atlas: trelan-atlas renders the catalogue tests/atlas/screens.txt through the
# headless runner. It is a build and test tool, never installed; `make atlas` writes the
# review page, `make atlas-accept` the baseline, and the suite compares with that baseline.
add_executable(trelan-atlas ${CMAKE_SOURCE_DIR}/tools/trelan_atlas.cpp)
target_compile_options(trelan-atlas PRIVATE ${TRELAN_WARNINGS})
target_link_libraries(trelan-atlas PRIVATE trelan_headless)

# The sanitizer build runs the same screens much slower and finds nothing the plain build
# misses here: its runs of the e2e scripts already drive these screens.
if(BUILD_TESTING AND NOT TRELAN_SANITIZE)
  set(TRELAN_ATLAS_JOBS 4)
  add_test(NAME atlas.screens
           COMMAND trelan-atlas --catalogue ${CMAKE_SOURCE_DIR}/tests/atlas/screens.txt
                   --out ${CMAKE_BINARY_DIR}/atlas-check --languages en,ru,de,it
                   --jobs ${TRELAN_ATLAS_JOBS}
                   --check ${CMAKE_SOURCE_DIR}/tests/atlas/baseline.txt
                   --sources ${CMAKE_SOURCE_DIR})
  set_tests_properties(atlas.screens PROPERTIES PROCESSORS ${TRELAN_ATLAS_JOBS} TIMEOUT 300)
endif()
