# The browser edition under emscripten, one of two flavours per build directory:
#   TRELAN_WEB_FLAVOUR=page    trelan-web: the instrument over the web host with Asyncify,
#                              written with the page's files into TRELAN_WEB_SITE_DIR
#   TRELAN_WEB_FLAVOUR=node    trelan-node-runner: the headless runner for node, with
#                              exceptions (configure with -fexceptions) and the real files
# Both stand on the layer targets; the asset converters run under node on the real files.
# Programs for node compile their wasm synchronously: node 18 and later has a fetch of its
# own that the loader of this emscripten would take for a browser.
set(TRELAN_WEB_FLAVOUR "page" CACHE STRING "page (the browser edition) or node (the runner)")
set(TRELAN_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page's folder is written")

foreach(converter font_converter make_text_table picture_compiler)
  if(TARGET ${converter})
    target_link_options(${converter} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                        -sWASM_ASYNC_COMPILATION=0
                        -sEXIT_RUNTIME=1)
  endif()
endforeach()

# This emscripten's libc++ lacks std::bit_cast: every target of ours gets it from a forced
# header, so the sources stay as the native builds compile them.
set(TRELAN_WEB_COMPAT_OPTION -include ${CMAKE_SOURCE_DIR}/src/host/web/std_compat.h)

# The scenario files' parser is header-only toml++, from the build machine's Debian package:
# the app layer sees it through a root of its own, not the machine's whole include folder.
find_path(TRELAN_TOMLPP_DIR toml++/toml.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT TRELAN_TOMLPP_DIR)
  message(FATAL_ERROR "toml++ not found: install libtomlplusplus-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/toml-root)
file(CREATE_LINK ${TRELAN_TOMLPP_DIR}/toml++ ${CMAKE_BINARY_DIR}/toml-root/toml++ SYMBOLIC)
target_include_directories(trelan_app PRIVATE ${CMAKE_BINARY_DIR}/toml-root)

# The web host's own include root, beside the device layer's host half.
trelan_layer_root(web host/web host/headless/script_parse.h)

find_program(TRELAN_NODE node REQUIRED)

if(TRELAN_WEB_FLAVOUR STREQUAL "page")
  # The page's program is linked twice from the same objects: trelan-web, and trelan-web-plain
  # without Asyncify (it cannot wait), which `make web-bench` builds to weigh what Asyncify adds.
  add_library(trelan_web_objects OBJECT ${CMAKE_SOURCE_DIR}/src/host/web/web_host.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_memory.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_screen_text.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_scenario.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_lesson.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_strtod.cpp
                                     ${CMAKE_SOURCE_DIR}/src/host/web/web_main.cpp)
  target_include_directories(trelan_web_objects PRIVATE ${TRELAN_LAYER_ROOT}/web)
  target_link_libraries(trelan_web_objects PRIVATE trelan_warnings trelan_app)
  set(TRELAN_WEB_PAGE_LINK_OPTIONS
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=16777216 -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sFILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=['_main','_trelan_key_for_pc','_trelan_key_field','_trelan_key_legend','_trelan_version','_trelan_clock_seconds','_trelan_check_uploaded_movie','_trelan_check_uploaded_memory','_trelan_save_memory_now','_trelan_stored_results','_trelan_movie_first_key_ticks','_trelan_handover_layout','_trelan_install_scenario','_trelan_scenario_size','_trelan_use_demo_readings','_trelan_scenario_text','_trelan_lesson_load','_trelan_lesson_add','_trelan_caption_size','_trelan_lesson_count','_trelan_lesson_end_ms','_trelan_lesson_action','_trelan_lesson_apply','_trelan_lesson_clear_caption','_trelan_power_is_on','_trelan_caption_strip','_trelan_caption_strip_height','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','allocateUTF8','addRunDependency','removeRunDependency']"
    # The glue reads only the Module fields trelan.js sets, and decodes text with the
    # browser's TextDecoder alone.
    "-sINCOMING_MODULE_JS_API=['preRun','instantiateWasm','onRuntimeInitialized','print','printErr','onAbort']"
    -sTEXTDECODER=2
    # The page allocates little and seldom (a lesson's actions, file names): the small
    # allocator does.
    -sMALLOC=emmalloc
    # Numbers are read by web_strtod.cpp in doubles: the C library's strtod works in 128-bit
    # long double and brings its soft-float arithmetic.
    -Wl,--wrap=strtod)
  foreach(variant trelan-web trelan-web-plain)
    add_executable(${variant} $<TARGET_OBJECTS:trelan_web_objects>)
    target_link_libraries(${variant} PRIVATE trelan_app)
    target_link_options(${variant} PRIVATE ${TRELAN_WEB_PAGE_LINK_OPTIONS})
  endforeach()
  # The page's glue is minified whole (it halves under gzip); the names the page and the glue
  # share are kept by page_externs.js. The minifier is the closure compiler of
  # web/package.json (`make web` runs npm ci first): this emscripten finds none of its own.
  # trelan-web-plain is weighed by its .wasm alone, and its glue, which names the Asyncify it
  # lacks, is left as emscripten writes it.
  find_program(TRELAN_CLOSURE_COMPILER google-closure-compiler
               PATHS ${CMAKE_SOURCE_DIR}/web/node_modules/.bin NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TRELAN_CLOSURE_COMPILER)
    message(FATAL_ERROR "the page's closure compiler is missing: run `npm ci` in web/")
  endif()
  target_link_options(trelan-web PRIVATE --closure 1
                      "--closure-args=--externs=${CMAKE_SOURCE_DIR}/src/host/web/page_externs.js")
  set_target_properties(trelan-web PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${TRELAN_CLOSURE_COMPILER}"
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/page_externs.js)
  set_target_properties(trelan-web-plain PROPERTIES EXCLUDE_FROM_ALL ON)
  # The link's optimizer runs once, before Asyncify instruments the program; run again over
  # the finished program until it shrinks no more, it takes off another 1 % (binaryen's
  # wasm-opt, which emscripten itself runs).
  find_program(TRELAN_WASM_OPT wasm-opt REQUIRED)
  foreach(variant trelan-web trelan-web-plain)
    add_custom_command(TARGET ${variant} POST_BUILD
                       COMMAND ${TRELAN_WASM_OPT} -Oz --converge --mvp-features
                               $<TARGET_FILE_DIR:${variant}>/${variant}.wasm
                               -o $<TARGET_FILE_DIR:${variant}>/${variant}.wasm
                       VERBATIM)
  endforeach()
  # The pump sleeps through Asyncify; the page calls the key lookups while it sleeps. Every
  # function that can be on the stack while the pump sleeps must be instrumented: the waits
  # are also reached through the sample sources' and the menus' function pointers, so
  # ASYNCIFY_IGNORE_INDIRECT would leave some out, and this binaryen's add list instruments
  # only the functions named, none of their callers. With one host in the page, LTO's
  # whole-program vtables make the host's calls direct, so Asyncify sees which can wait.
  target_link_options(trelan-web PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144
                      -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify_never_waits.txt)
  # The functions that call through pointers but never wait are left as compiled (a quarter of
  # the page's code): the list with the reasons is src/host/web/asyncify_never_waits.txt,
  # here without its comments and the targets after "->".
  file(STRINGS ${CMAKE_SOURCE_DIR}/src/host/web/asyncify_never_waits.txt never_waits_lines
       REGEX "^[^#]")
  set(never_waits "")
  foreach(line IN LISTS never_waits_lines)
    string(REGEX REPLACE " *->.*$" "" name "${line}")
    string(APPEND never_waits "${name}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/asyncify_never_waits.txt "${never_waits}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/src/host/web/asyncify_never_waits.txt)
  set_target_properties(trelan-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRELAN_WEB_SITE_DIR})
  # The page's file readers, the scenario parser (toml++) and the runner's parse for lessons: a
  # program of their own, which the page loads when a scenario or a lesson is first opened, so
  # that the instrument's download does not carry them. They hand what they read to the
  # instrument as the plain structures' bytes (web_handover.h).
  add_executable(trelan-readers ${CMAKE_SOURCE_DIR}/src/host/web/web_readers.cpp
                                ${CMAKE_SOURCE_DIR}/src/host/web/web_strtod.cpp
                                ${CMAKE_SOURCE_DIR}/src/host/headless/script_parse.cpp)
  target_include_directories(trelan-readers PRIVATE ${TRELAN_LAYER_ROOT}/web)
  target_link_libraries(trelan-readers PRIVATE trelan_warnings trelan_app)
  target_link_options(trelan-readers PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1 -sEXPORT_NAME=TrelanReaders
    -sFILESYSTEM=1 --no-entry -sTEXTDECODER=2 -sMALLOC=emmalloc -Wl,--wrap=strtod
    "-sEXPORTED_FUNCTIONS=['_trelan_handover_layout','_trelan_read_scenario','_trelan_scenario_bytes','_trelan_read_lesson','_trelan_read_lesson_count','_trelan_read_lesson_end_ms','_trelan_read_lesson_action','_trelan_read_lesson_caption','_trelan_read_lesson_scenario','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','allocateUTF8']")
  set_target_properties(trelan-readers PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRELAN_WEB_SITE_DIR})
  add_custom_command(TARGET trelan-readers POST_BUILD
                     COMMAND ${TRELAN_WASM_OPT} -Oz --converge --mvp-features
                             ${TRELAN_WEB_SITE_DIR}/trelan-readers.wasm
                             -o ${TRELAN_WEB_SITE_DIR}/trelan-readers.wasm
                     VERBATIM)
  # Asyncify's account of what it instrumented and why, and the program's direct calls, from
  # a third link of the same objects with names: make web-test checks the list against them.
  add_executable(trelan-web-advice $<TARGET_OBJECTS:trelan_web_objects>)
  target_link_libraries(trelan-web-advice PRIVATE trelan_app)
  target_link_options(trelan-web-advice PRIVATE ${TRELAN_WEB_PAGE_LINK_OPTIONS} -sASYNCIFY=1
                      -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify_never_waits.txt
                      -sASYNCIFY_ADVISE=1 --profiling-funcs)
  set_target_properties(trelan-web-advice PROPERTIES EXCLUDE_FROM_ALL ON RULE_LAUNCH_LINK
    "sh ${CMAKE_SOURCE_DIR}/tools/link_output_to.sh ${CMAKE_BINARY_DIR}/asyncify_advice.txt")
  add_custom_command(TARGET trelan-web-advice POST_BUILD
                     COMMAND ${TRELAN_WASM_OPT} --print-call-graph
                             $<TARGET_FILE_DIR:trelan-web-advice>/trelan-web-advice.wasm
                             -o /dev/null > ${CMAKE_BINARY_DIR}/asyncify_calls.dot
                     VERBATIM)
  # The page's own files beside the program.
  file(GLOB TRELAN_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
       ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.svg
       ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
  set(TRELAN_WEB_PAGE_OUTPUTS)
  foreach(file ${TRELAN_WEB_PAGE_FILES})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${TRELAN_WEB_SITE_DIR}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${TRELAN_WEB_SITE_DIR}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND TRELAN_WEB_PAGE_OUTPUTS ${TRELAN_WEB_SITE_DIR}/${name})
  endforeach()
  # The shipped scenarios, packed into one script of the page as the files' texts.
  file(GLOB TRELAN_WEB_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/scenarios/*.toml)
  list(SORT TRELAN_WEB_SCENARIOS)
  add_custom_command(OUTPUT ${TRELAN_WEB_SITE_DIR}/scenarios.js
                     COMMAND ${TRELAN_NODE} ${CMAKE_SOURCE_DIR}/tools/pack_scenarios.mjs
                             ${TRELAN_WEB_SITE_DIR}/scenarios.js ${TRELAN_WEB_SCENARIOS}
                     DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack_scenarios.mjs ${TRELAN_WEB_SCENARIOS}
                     VERBATIM)
  list(APPEND TRELAN_WEB_PAGE_OUTPUTS ${TRELAN_WEB_SITE_DIR}/scenarios.js)
  # The shipped lessons the same way, for the page's Lessons group.
  file(GLOB TRELAN_WEB_LESSONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lessons/*.script)
  list(SORT TRELAN_WEB_LESSONS)
  add_custom_command(OUTPUT ${TRELAN_WEB_SITE_DIR}/lessons.js
                     COMMAND ${TRELAN_NODE} ${CMAKE_SOURCE_DIR}/tools/pack_scenarios.mjs
                             --as TrelanLessons ${TRELAN_WEB_SITE_DIR}/lessons.js
                             ${TRELAN_WEB_LESSONS}
                     DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack_scenarios.mjs ${TRELAN_WEB_LESSONS}
                     VERBATIM)
  list(APPEND TRELAN_WEB_PAGE_OUTPUTS ${TRELAN_WEB_SITE_DIR}/lessons.js)
  add_custom_target(trelan_web_page ALL DEPENDS ${TRELAN_WEB_PAGE_OUTPUTS})
elseif(TRELAN_WEB_FLAVOUR STREQUAL "node")
  file(GLOB TRELAN_NODE_HEADLESS_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/host/headless/headless_host.cpp
       ${CMAKE_SOURCE_DIR}/src/host/headless/script_runner.cpp
       ${CMAKE_SOURCE_DIR}/src/host/headless/script_parse.cpp)
  add_executable(trelan-node-runner ${TRELAN_NODE_HEADLESS_SOURCES}
                 ${CMAKE_SOURCE_DIR}/src/host/headless/text_dump.cpp
                 ${CMAKE_SOURCE_DIR}/src/host/web/png_stored.cpp
                 ${CMAKE_SOURCE_DIR}/src/host/web/gif_refused.cpp
                 ${CMAKE_SOURCE_DIR}/src/host/web/node_runner_main.cpp)
  target_include_directories(trelan-node-runner PRIVATE ${TRELAN_LAYER_ROOT}/headless)
  target_link_libraries(trelan-node-runner PRIVATE trelan_warnings)
  target_link_libraries(trelan-node-runner PRIVATE trelan_app)
  target_link_options(trelan-node-runner PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=8388608
                      -sWASM_ASYNC_COMPILATION=0)
else()
  message(FATAL_ERROR "TRELAN_WEB_FLAVOUR is page or node, not '${TRELAN_WEB_FLAVOUR}'")
endif()

get_property(TRELAN_WEB_ALL_TARGETS DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${TRELAN_WEB_ALL_TARGETS})
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    target_compile_options(${target} PRIVATE ${TRELAN_WEB_COMPAT_OPTION})
    # The page is downloaded: its code is compiled and linked for size, which costs the
    # instrument's logic nothing it would notice; optimized across files at the link, the
    # program is 5 % smaller. Nothing asks a type at run time (no dynamic_cast, no typeid), so
    # no type information is built; nothing throws, so the library's throws are aborts, as
    # they were in effect: the page catches none.
    if(TRELAN_WEB_FLAVOUR STREQUAL "page")
      target_compile_options(${target} PRIVATE -Oz -flto -fwhole-program-vtables
                             -fvisibility=hidden -fno-rtti -fno-exceptions)
      target_link_options(${target} PRIVATE -Oz -flto -fwhole-program-vtables)
    endif()
  endif()
endforeach()
