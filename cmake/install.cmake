# What `cmake --install` puts where: the program, its licence and the fonts' licences beside
# it (the desktop entry and the icons come with the desktop_icon asset snippet).
install(TARGETS trelan-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/fonts/OFL.txt
              ${CMAKE_SOURCE_DIR}/data/fonts/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/trelan-demo)
# The shipped cable scenarios, for --scenario and the window's File › Scenario › Examples.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/scenarios/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/trelan-demo/scenarios FILES_MATCHING
        PATTERN "*.toml")
# The shipped lessons, for File › Lessons and --lesson-to-gif; their scenario lines name
# ../scenarios/, beside them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/lessons/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/trelan-demo/lessons FILES_MATCHING
        PATTERN "*.script")
