# What `cmake --install` puts where: the program, beside it the user's README, its licence and
# the fonts' note and licences (the desktop entry and the icons come with desktop_icon).
install(TARGETS trelan-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The fonts' developer note keeps a name of its own beside the user's README.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/data/fonts/OFL.txt
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/trelan-demo)
install(FILES ${CMAKE_SOURCE_DIR}/data/fonts/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/trelan-demo RENAME README.fonts.md)
# The shipped cable scenarios, for --scenario and the window's File › Scenario › Examples.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/scenarios/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/trelan-demo/scenarios FILES_MATCHING
        PATTERN "*.toml")
# The shipped lessons, for File › Lessons and --lesson-to-gif; their scenario lines name
# ../scenarios/, beside them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/lessons/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/trelan-demo/lessons FILES_MATCHING
        PATTERN "*.script")
