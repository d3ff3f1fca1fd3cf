# The target Resources lays resources/ beside the program. Generated resources add themselves as its dependencies.
file(GLOB_RECURSE resources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/resources/*)
set(copies)
foreach(resource ${resources})
    add_custom_command(
        OUTPUT ${SC_BIN_DIR}/${resource}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/${resource} ${SC_BIN_DIR}/${resource}
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/${resource}
        VERBATIM)
    list(APPEND copies ${SC_BIN_DIR}/${resource})
endforeach()
add_custom_target(Resources ALL DEPENDS ${copies})
