# translations/xx.po becomes locale/xx/LC_MESSAGES/xx.mo beside the program.
file(GLOB translations CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.po)
set(catalogues)
foreach(translation ${translations})
    cmake_path(GET translation STEM language)
    set(folder ${SC_BIN_DIR}/locale/${language}/LC_MESSAGES)
    add_custom_command(
        OUTPUT ${folder}/${language}.mo
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --check-format -o ${folder}/${language}.mo ${translation}
        DEPENDS ${translation}
        VERBATIM)
    list(APPEND catalogues ${folder}/${language}.mo)
endforeach()
add_custom_target(Catalogues DEPENDS ${catalogues})
add_dependencies(Resources Catalogues)

# The translator looks beside the running program, so the test programs get a link to the catalogues.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
file(CREATE_LINK ../bin/locale ${PROJECT_BINARY_DIR}/tests/locale SYMBOLIC)
