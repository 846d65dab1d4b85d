# Tests: GoogleTest for the logic (each test on its own and the whole suite shuffled in one
# process), scripts through the headless runner, Qt Test for the window, and the layer rules.
include(GoogleTest)
include(${CMAKE_SOURCE_DIR}/cmake/soak.cmake)
# The headless program once more with another build stamp, as a later build of the same
# sources would have: only the parameter memory, which holds the stamp, is compiled again,
# against a build_stamp.h of its own, and its object takes the place of the archive's. The
# two-builds test opens one memory file with both programs.
function(trelan_restamped_program)
  set(TRELAN_BUILD_STAMP "Jan  2 2001 03:04:05")
  if(TRELAN_BUILD_STAMP STREQUAL TRELAN_THIS_STAMP)
    set(TRELAN_BUILD_STAMP "Feb  3 2002 04:05:06")
  endif()
  set(TRELAN_OTHER_BUILD_STAMP "${TRELAN_BUILD_STAMP}" PARENT_SCOPE)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/build_stamp.h.in
                 ${TRELAN_GENERATED_DIR}/restamped/build_stamp.h @ONLY)
endfunction()
set(TRELAN_THIS_STAMP "${TRELAN_BUILD_STAMP}")
trelan_restamped_program()
add_executable(trelan-demo-restamped ${CMAKE_SOURCE_DIR}/src/host/main/main.cpp
               ${CMAKE_SOURCE_DIR}/src/kernel/param_memory.cpp)
target_include_directories(trelan-demo-restamped BEFORE PRIVATE ${TRELAN_GENERATED_DIR}/restamped)
target_link_libraries(trelan-demo-restamped PRIVATE trelan_warnings trelan_headless)

file(GLOB_RECURSE TRELAN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
list(FILTER TRELAN_TEST_SOURCES EXCLUDE REGEX "/tests/host/qt/")
file(GLOB_RECURSE TRELAN_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
# Tables that asset converters make from test fixtures.
get_property(TRELAN_TEST_GENERATED_SOURCES GLOBAL PROPERTY TRELAN_TEST_GENERATED_SOURCES)
add_executable(trelan-tests ${TRELAN_TEST_SOURCES} ${TRELAN_TEST_SUPPORT}
                            ${TRELAN_TEST_GENERATED_SOURCES})
target_include_directories(trelan-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The browser edition's stand-ins for missing library pieces, held against the native library.
trelan_layer_root(web-compat host/web/std_compat.h host/web/double_text.h)
target_include_directories(trelan-tests PRIVATE ${TRELAN_LAYER_ROOT}/web-compat)
target_link_libraries(trelan-tests PRIVATE trelan_warnings)
target_compile_definitions(trelan-tests PRIVATE TRELAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           TRELAN_DEMO_EXE="$<TARGET_FILE:trelan-demo>"
                           TRELAN_RESTAMPED_EXE="$<TARGET_FILE:trelan-demo-restamped>"
                           TRELAN_OTHER_BUILD_STAMP="${TRELAN_OTHER_BUILD_STAMP}")
# giflib decodes the GIFs the program writes, as an independent check of its own coder.
target_link_libraries(trelan-tests PRIVATE trelan_headless trelan_soak GIF::GIF GTest::gtest
                                           GTest::gmock GTest::gtest_main)
add_dependencies(trelan-tests trelan-demo trelan-demo-restamped)
gtest_discover_tests(trelan-tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
# The whole suite in one process in a random order: a state that a reset forgets shows up as
# a test that fails after some other test.
add_test(NAME gtest.whole_suite_shuffled
         COMMAND trelan-tests --gtest_shuffle --gtest_repeat=1 --gtest_brief=1
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# Alone: its tests share their files and folders with the same tests run one by one.
set_tests_properties(gtest.whole_suite_shuffled PROPERTIES RUN_SERIAL TRUE)

# Every script under tests/e2e runs through the headless runner and must exit 0.
file(GLOB TRELAN_E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.script)
foreach(script ${TRELAN_E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(workdir ${CMAKE_BINARY_DIR}/e2e/${name})
  file(MAKE_DIRECTORY ${workdir})
  add_test(NAME e2e.${name} COMMAND trelan-demo --headless ${script} WORKING_DIRECTORY ${workdir})
endforeach()

# Every shipped lesson is a test too: it runs headless and checks what it expects.
file(GLOB TRELAN_LESSONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lessons/*.script)
foreach(lesson ${TRELAN_LESSONS})
  get_filename_component(name ${lesson} NAME_WE)
  set(workdir ${CMAKE_BINARY_DIR}/lessons/${name})
  file(MAKE_DIRECTORY ${workdir})
  add_test(NAME lesson.${name} COMMAND trelan-demo --headless ${lesson} WORKING_DIRECTORY ${workdir})
endforeach()

file(GLOB TRELAN_QT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/host/qt/*_test.cpp)
if(TRELAN_QT_TEST_SOURCES AND TARGET trelan_qt AND TARGET Qt6::Test)
  foreach(src ${TRELAN_QT_TEST_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(qt-${name} ${src})
    set_target_properties(qt-${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(qt-${name} PRIVATE trelan_warnings)
    target_link_libraries(qt-${name} PRIVATE trelan_qt Qt6::Test)
    target_compile_definitions(qt-${name} PRIVATE TRELAN_DEMO_EXE="$<TARGET_FILE:trelan-demo>")
    add_dependencies(qt-${name} trelan-demo)
    add_test(NAME qt.${name} COMMAND qt-${name})
    set_tests_properties(qt.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
  # The window read over AT-SPI by a client under Xvfb; skipped where those are missing.
  # The window in each of its languages, as the desktop's locale chooses it.
  foreach(locale de_DE ru_RU it_IT)
    add_test(NAME qt.window_language.${locale} COMMAND qt-window_language_test)
    set_tests_properties(qt.window_language.${locale} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;LANG=${locale}.UTF-8;LANGUAGE=${locale}.UTF-8")
  endforeach()
  # Every string of the window has its translation in each language, none left over.
  add_test(NAME qt.translations_complete
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/host/qt/translations_test.sh ${TRELAN_LUPDATE}
                   ${CMAKE_SOURCE_DIR} ${TRELAN_LUPDATE_ARGS})
  add_test(NAME qt.atspi COMMAND ${CMAKE_SOURCE_DIR}/tests/host/qt/atspi_test.sh
           $<TARGET_FILE:trelan-demo> ${CMAKE_SOURCE_DIR}/tests/host/qt/atspi_client.py)
  set_tests_properties(qt.atspi PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# The layer rules: a probe includes one header with the include roots one layer compiles
# with. "name|layer roots|header|allowed" - a forbidden header must not be found, an allowed
# one must compile (so that a refused probe fails for the right reason).
set(TRELAN_ROOTS_base ${TRELAN_LAYER_ROOT}/base)
set(TRELAN_ROOTS_device ${TRELAN_LAYER_ROOT}/device ${TRELAN_LAYER_ROOT}/device-host)
# The core's floors, each with the roots of the floors below; "core" is the top of the core.
set(roots ${TRELAN_LAYER_ROOT}/base ${TRELAN_LAYER_ROOT}/device)
foreach(folder ${TRELAN_CORE_FOLDERS})
  list(PREPEND roots ${TRELAN_LAYER_ROOT}/core-${folder})
  set(TRELAN_ROOTS_${folder} ${roots})
endforeach()
set(TRELAN_ROOTS_core ${roots})
set(TRELAN_ROOTS_app ${TRELAN_LAYER_ROOT}/app ${TRELAN_ROOTS_core} ${TRELAN_LAYER_ROOT}/device-host)
foreach(probe "base_sees_no_gfx|base|gfx/draw.h|no"
              "base_sees_itself|base|base/calendar.h|yes"
              "device_sees_no_core|device|gfx/draw.h|no"
              "device_sees_its_host_half|device|host/device_host.h|yes"
              "core_sees_no_host_interface|core|host/host.h|no"
              "core_sees_no_host_half|core|host/device_host.h|no"
              "core_sees_no_key_movie|core|host/key_movie.h|no"
              "core_sees_no_headless_shell|core|host/headless/headless_host.h|no"
              "core_sees_no_qt_shell|core|host/qt/qt_host.h|no"
              "core_sees_no_app|core|app/run_instrument.h|no"
              "core_sees_no_program_state|core|app/program_state.h|no"
              "core_sees_device_services|core|host/device_services.h|yes"
              "core_sees_base|core|base/no_value.h|yes"
              "core_sees_its_folders|core|settings/device_info.h|yes"
              "gfx_sees_no_kernel|gfx|kernel/key_input.h|no"
              "gfx_sees_device_services|gfx|host/device_services.h|yes"
              "kernel_sees_no_ui|kernel|ui/dialogs.h|no"
              "kernel_sees_gfx|kernel|gfx/draw.h|yes"
              "ui_sees_no_settings|ui|settings/parameter_editor.h|no"
              "ui_sees_kernel|ui|kernel/param_memory.h|yes"
              "settings_sees_no_meas|settings|meas/calibration_block.h|no"
              "settings_sees_ui|settings|ui/entry_editors.h|yes"
              "meas_sees_no_fault|meas|fault/fault_result_pages.h|no"
              "meas_sees_no_sequences|meas|sequences/test_grids.h|no"
              "meas_sees_no_memory|meas|memory/result_store.h|no"
              "meas_sees_settings|meas|settings/parameter_editor.h|yes"
              "fault_sees_no_sequences|fault|sequences/quality_test.h|no"
              "fault_sees_no_memory|fault|memory/setup_store.h|no"
              "fault_sees_meas|fault|meas/result_registry.h|yes"
              "sequences_sees_no_memory|sequences|memory/result_store.h|no"
              "sequences_sees_fault|sequences|fault/fault_location.h|yes"
              "memory_sees_no_app|memory|app/program_start.h|no"
              "memory_sees_sequences|memory|sequences/quick_test.h|yes"
              "app_sees_no_headless_shell|app|host/headless/script_runner.h|no"
              "app_sees_the_core_and_host_half|app|app/program_start.h|yes")
  string(REPLACE "|" ";" parts "${probe}")
  list(GET parts 0 name)
  list(GET parts 1 layer)
  list(GET parts 2 header)
  list(GET parts 3 allowed)
  set(flags)
  foreach(root ${TRELAN_ROOTS_${layer}})
    list(APPEND flags -I${root})
  endforeach()
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${flags}
                   -DTRELAN_PROBE_HEADER="${header}" ${CMAKE_SOURCE_DIR}/tests/layers/probe.cpp)
  if(allowed STREQUAL "no")
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(layers.${name} PROPERTIES
                         PASS_REGULAR_EXPRESSION "${pattern}.*(No such file|not found)")
  endif()
endforeach()

# The browser edition's local server and its table of texts, wherever node is installed (the
# rest of the suite does not need it; `make web-test` always runs them).
find_program(TRELAN_NODE node)
if(TRELAN_NODE)
  add_test(NAME web.serve COMMAND ${TRELAN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/serve_test.mjs)
  add_test(NAME web.page_texts COMMAND ${TRELAN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/page_texts_test.mjs)
endif()

# The include graph between the layers, from the #include lines of src/ and data/: every edge
# goes down and none closes a circle. The fixture tree has an upward include round a circle.
add_test(NAME layers.graph_downwards_without_circle
         COMMAND ${CMAKE_COMMAND} -DTRELAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/folder_graph.cmake)
add_test(NAME layers.graph_refuses_an_upward_circle
         COMMAND ${CMAKE_COMMAND} -DTRELAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers/upward
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/folder_graph.cmake)
set_tests_properties(layers.graph_refuses_an_upward_circle PROPERTIES PASS_REGULAR_EXPRESSION
                     "a\\.h \\(gfx\\) includes kernel/b\\.h of kernel, a layer above.*include each other round a circle")

# Every writable object of the base, device, core and app layers lies in a layer state that
# ResetProgramState assigns its default; the stray fixture keeps a counter and a buffer of its
# own and is refused.
set(TRELAN_STATE_CHECK ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
    -DRESET_SOURCE=${CMAKE_SOURCE_DIR}/src/app/program_state.cpp)
add_test(NAME layers.state_only_in_layer_states
         COMMAND ${TRELAN_STATE_CHECK}
                 "-DARCHIVES=$<TARGET_FILE:trelan_base>;$<TARGET_FILE:trelan_device>;$<TARGET_FILE:trelan_logic>;$<TARGET_FILE:trelan_app>"
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/state_symbols.cmake)
add_library(trelan_stray_state STATIC ${CMAKE_SOURCE_DIR}/tests/layers/stray_state/stray_state.cpp)
add_test(NAME layers.state_refuses_a_stray_object
         COMMAND ${TRELAN_STATE_CHECK} "-DARCHIVES=$<TARGET_FILE:trelan_stray_state>"
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/state_symbols.cmake)
set_tests_properties(layers.state_refuses_a_stray_object PROPERTIES PASS_REGULAR_EXPRESSION
                     "g_counter is writable state.*StrayBuffer\\(char\\)::buffer is writable state")
