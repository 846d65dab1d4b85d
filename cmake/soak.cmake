# The monkey soak: the stream, the run and the checks as a library for the suite's short run
# and the power-off injection tests, and trelan-soak for `make soak`.
file(GLOB TRELAN_SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/soak/*.cpp)
list(FILTER TRELAN_SOAK_SOURCES EXCLUDE REGEX "(_test|soak_main)\\.cpp$")
add_library(trelan_soak STATIC ${TRELAN_SOAK_SOURCES})
target_include_directories(trelan_soak PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(trelan_soak PRIVATE trelan_warnings)
target_link_libraries(trelan_soak PUBLIC trelan_headless)

add_executable(trelan-soak ${CMAKE_SOURCE_DIR}/tests/soak/soak_main.cpp)
target_link_libraries(trelan-soak PRIVATE trelan_warnings)
target_link_libraries(trelan-soak PRIVATE trelan_soak)

# Every failure the soak found, cut down to a script, replayed with the checks.
file(GLOB TRELAN_SOAK_REGRESSIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/soak/regressions/*.script)
foreach(script ${TRELAN_SOAK_REGRESSIONS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME soak.${name} COMMAND trelan-soak --replay ${script})
endforeach()
