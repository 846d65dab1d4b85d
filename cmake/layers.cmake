# The layers of the program, bottom up, one target each. A layer sees only the include roots
# of itself and of the layers below it: each root under build/layers/ holds links to exactly
# that layer's folders and headers, so including a header of a layer above fails to compile.
#
#   trelan_base         src/base: calendar arithmetic, the no-value markers
#   trelan_device       src/host/*.cpp: device services, host interface, power cycle, key
#                       movie, front-panel keys; the logic sees host/device_services.h only
#   trelan_logic        the instrument core, one floor per folder, bottom up:
#     trelan_core_gfx       src/gfx: drawing, fonts, texts, pictures, number printing
#     trelan_core_kernel    src/kernel: clock, keys, parameter memory, stored words
#     trelan_core_ui        src/ui: menu engine, dialogs, entry editors
#     trelan_core_settings  src/settings: parameter editor, settings screens, device info
#     trelan_core_meas      src/meas: measurement record, acquisition, calibration and cable
#                           data, measurement screens, the result screen and its registry
#     trelan_core_fault     src/fault: fault-location screens, cable models' editors, pages
#     trelan_core_sequences src/sequences: quick and quality tests, their grids
#     trelan_core_memory    src/memory: result and setup stores, stored-items browser
#                         and on top data/ with the generated tables: the constant tables
#                         that name every floor's actions (menus, parameters, cables)
#   trelan_app          src/app: program-start reset, start-up routine, hook wiring
#   trelan_headless     src/host/headless: virtual-time host, runner, PNG, GIF, text dump
#   trelan_qt           src/host/qt: the desktop window
#   trelan-demo         src/host/main: the command line
# Each folder of src/ belongs to exactly one layer, so the include graph between the folders
# is the graph between the layers.
set(TRELAN_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${TRELAN_LAYER_ROOT})

# trelan_layer_root(<root> <path relative to src> ...): links each path into the root.
function(trelan_layer_root root)
  foreach(path ${ARGN})
    get_filename_component(parent ${TRELAN_LAYER_ROOT}/${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${TRELAN_LAYER_ROOT}/${root}/${path} SYMBOLIC)
  endforeach()
endfunction()

# The core's floors, bottom up: a floor includes its own folder and the floors below it.
set(TRELAN_CORE_FOLDERS gfx kernel ui settings meas fault sequences memory)

# Headers of src/host: device_services.h is the logic's; all others belong to the hosts' side
# of the device layer.
file(GLOB TRELAN_DEVICE_HOST_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
     ${CMAKE_SOURCE_DIR}/src/host/*.h)
list(REMOVE_ITEM TRELAN_DEVICE_HOST_HEADERS host/device_services.h)

trelan_layer_root(base base)
trelan_layer_root(device host/device_services.h)
trelan_layer_root(device-host ${TRELAN_DEVICE_HOST_HEADERS})
foreach(folder ${TRELAN_CORE_FOLDERS})
  trelan_layer_root(core-${folder} ${folder})
endforeach()
trelan_layer_root(app app)
trelan_layer_root(headless host/headless)
trelan_layer_root(qt host/qt)

# Base.
file(GLOB_RECURSE TRELAN_BASE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/base/*.cpp)
add_library(trelan_base STATIC ${TRELAN_BASE_SOURCES})
target_include_directories(trelan_base PUBLIC ${TRELAN_LAYER_ROOT}/base)
target_link_libraries(trelan_base PRIVATE trelan_warnings)

# Device layer: the logic's services and the hosts' side of them.
file(GLOB TRELAN_DEVICE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/*.cpp)
add_library(trelan_device STATIC ${TRELAN_DEVICE_SOURCES})
target_include_directories(trelan_device PUBLIC ${TRELAN_LAYER_ROOT}/device
                           PRIVATE ${TRELAN_LAYER_ROOT}/device-host)
target_link_libraries(trelan_device PRIVATE trelan_warnings)
# The hosts' side of the device services, for the app wiring and the shells only.
add_library(trelan_device_host INTERFACE)
target_include_directories(trelan_device_host INTERFACE ${TRELAN_LAYER_ROOT}/device-host)
target_link_libraries(trelan_device_host INTERFACE trelan_device)

# The instrument core: one object library per floor, each linking the floor below, so that
# a floor compiles with the include roots of itself and the floors under it only; the top
# target holds data/ and the generated tables and links every floor's objects into one
# archive (the tables are defined there and named by headers of the lower floors).
set(below trelan_base trelan_device)
set(TRELAN_CORE_FLOOR_TARGETS)
foreach(folder ${TRELAN_CORE_FOLDERS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(target trelan_core_${folder})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${TRELAN_LAYER_ROOT}/core-${folder}
                             PRIVATE ${TRELAN_GENERATED_DIR})
  # The named text ids sit on the bottom floor, with the text table they name.
  if(folder STREQUAL gfx)
    target_include_directories(${target} PUBLIC ${TRELAN_TEXT_IDS_ROOT})
    target_sources(${target} PRIVATE ${TRELAN_TEXT_IDS})
  endif()
  target_link_libraries(${target} PRIVATE trelan_warnings)
  target_link_libraries(${target} PUBLIC ${below})
  list(APPEND TRELAN_CORE_FLOOR_TARGETS ${target})
  set(below ${target})
endforeach()
file(GLOB TRELAN_CORE_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.cpp)
add_library(trelan_logic STATIC ${TRELAN_CORE_DATA_SOURCES} ${TRELAN_GENERATED_SOURCES})
target_include_directories(trelan_logic PRIVATE ${TRELAN_GENERATED_DIR})
target_link_libraries(trelan_logic PRIVATE trelan_warnings)
target_compile_definitions(trelan_logic PUBLIC TRELAN_VERSION="${PROJECT_VERSION}")
target_link_libraries(trelan_logic PUBLIC ${TRELAN_CORE_FLOOR_TARGETS} trelan_base trelan_device)

# The app layer: the start-up routine and the wiring of the hooks.
file(GLOB_RECURSE TRELAN_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
add_library(trelan_app STATIC ${TRELAN_APP_SOURCES})
target_include_directories(trelan_app PUBLIC ${TRELAN_LAYER_ROOT}/app)
target_link_libraries(trelan_app PRIVATE trelan_warnings)
target_link_libraries(trelan_app PUBLIC trelan_logic trelan_device_host)

# The headless and Qt shells and the program; the emscripten builds bring their own hosts.
if(NOT EMSCRIPTEN)
# The headless shell.
file(GLOB_RECURSE TRELAN_HEADLESS_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/host/headless/*.cpp)
add_library(trelan_headless STATIC ${TRELAN_HEADLESS_SOURCES})
target_include_directories(trelan_headless PUBLIC ${TRELAN_LAYER_ROOT}/headless)
target_link_libraries(trelan_headless PRIVATE trelan_warnings)
target_link_libraries(trelan_headless PUBLIC trelan_app PNG::PNG Threads::Threads)

# The Qt shell.
if(TRELAN_WITH_QT)
  file(GLOB TRELAN_QT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/qt/*.cpp
       ${CMAKE_SOURCE_DIR}/src/host/qt/*.h)
  add_library(trelan_qt STATIC ${TRELAN_QT_SOURCES})
  set_target_properties(trelan_qt PROPERTIES AUTOMOC ON)
  target_include_directories(trelan_qt PUBLIC ${TRELAN_LAYER_ROOT}/qt)
  target_link_libraries(trelan_qt PRIVATE trelan_warnings)
  # The lessons the window plays are runner scripts, read with the headless shell's parse.
  target_link_libraries(trelan_qt PUBLIC trelan_app trelan_headless Qt6::Core Qt6::Gui Qt6::Widgets)
  # The program starts its state and reads the font configuration on a thread of its own
  # while it connects to the display (Qt reads the same configuration later); without
  # fontconfig Qt reads its fonts itself.
  find_package(Threads REQUIRED)
  target_link_libraries(trelan_qt PRIVATE Threads::Threads)
  find_package(Fontconfig QUIET)
  if(Fontconfig_FOUND)
    target_link_libraries(trelan_qt PRIVATE Fontconfig::Fontconfig)
    target_compile_definitions(trelan_qt PRIVATE TRELAN_HAVE_FONTCONFIG=1)
  endif()
  # Where File > Scenario > Examples looks when the program runs from its build tree.
  target_compile_definitions(trelan_qt PRIVATE
                             TRELAN_SOURCE_SCENARIOS="${CMAKE_SOURCE_DIR}/data/scenarios")
  include(${CMAKE_SOURCE_DIR}/cmake/translations.cmake)
endif()

# The program.
add_executable(trelan-demo ${CMAKE_SOURCE_DIR}/src/host/main/main.cpp)
target_link_libraries(trelan-demo PRIVATE trelan_warnings)
target_link_libraries(trelan-demo PRIVATE trelan_headless)
if(TARGET trelan_qt)
  target_link_libraries(trelan-demo PRIVATE trelan_qt)
  target_compile_definitions(trelan-demo PRIVATE TRELAN_HAVE_QT=1)
endif()
endif()

# The core and the layers under it link neither Qt, libpng, giflib nor threads.
foreach(layer trelan_base trelan_device trelan_logic ${TRELAN_CORE_FLOOR_TARGETS})
  get_target_property(libraries ${layer} LINK_LIBRARIES)
  foreach(library ${libraries})
    if(library MATCHES "Qt|PNG|png|GIF|gif|Threads|pthread")
      message(FATAL_ERROR "${layer} links ${library}; only the shells may")
    endif()
  endforeach()
endforeach()
