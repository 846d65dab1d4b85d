# The window's languages: lrelease compiles data/translations/trelan_*.ts into .qm files that
# the Qt shell carries as resources (":/translations"); `make translations` refreshes the .ts
# from the sources with lupdate. Needs Debian's qt6-l10n-tools.
find_program(TRELAN_LRELEASE NAMES lrelease-qt6 lrelease
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
find_program(TRELAN_LUPDATE NAMES lupdate-qt6 lupdate
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
file(GLOB TRELAN_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/translations/trelan_*.ts)
set(TRELAN_QM_DIR ${TRELAN_GENERATED_DIR}/translations)
file(MAKE_DIRECTORY ${TRELAN_QM_DIR})
set(TRELAN_QM_FILES)
set(TRELAN_QRC_ENTRIES)
foreach(ts ${TRELAN_TS_FILES})
  get_filename_component(stem ${ts} NAME_WE)
  set(qm ${TRELAN_QM_DIR}/${stem}.qm)
  add_custom_command(OUTPUT ${qm}
                     COMMAND ${TRELAN_LRELEASE} -silent ${ts} -qm ${qm}
                     DEPENDS ${ts} VERBATIM)
  list(APPEND TRELAN_QM_FILES ${qm})
  string(APPEND TRELAN_QRC_ENTRIES "    <file>${stem}.qm</file>\n")
endforeach()
file(WRITE ${TRELAN_QM_DIR}/trelan_translations.qrc.in
     "<RCC>\n  <qresource prefix=\"/translations\">\n${TRELAN_QRC_ENTRIES}  </qresource>\n</RCC>\n")
configure_file(${TRELAN_QM_DIR}/trelan_translations.qrc.in
               ${TRELAN_QM_DIR}/trelan_translations.qrc COPYONLY)
qt6_add_resources(TRELAN_QM_RESOURCES ${TRELAN_QM_DIR}/trelan_translations.qrc)
set_source_files_properties(${TRELAN_QM_RESOURCES} PROPERTIES SKIP_AUTOGEN ON)
target_sources(trelan_qt PRIVATE ${TRELAN_QM_RESOURCES})

# The sources the translators' strings come from: the window and the host messages it shows.
# TRELAN_MESSAGE marks a host message for translation in code that knows nothing of Qt.
set(TRELAN_LUPDATE_ARGS -locations relative -I ${CMAKE_SOURCE_DIR}/src
    -tr-function-alias QT_TRANSLATE_NOOP+=TRELAN_MESSAGE
    ${CMAKE_SOURCE_DIR}/src/host/qt ${CMAKE_SOURCE_DIR}/src/host/key_movie.cpp
    ${CMAKE_SOURCE_DIR}/src/host/memory_file.cpp)
add_custom_target(translations
                  COMMAND ${TRELAN_LUPDATE} -no-obsolete ${TRELAN_LUPDATE_ARGS}
                          -ts ${TRELAN_TS_FILES}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM
                  COMMENT "Refreshing the window's translations from the sources")
