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

# sc_generated_resources(<target> <writer> <folder> <file>...)
#
# Resources that the build makes: the project's program <writer> writes the files into <folder> beside the program.
function(sc_generated_resources target writer folder)
    add_custom_command(
        OUTPUT ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${writer} ${folder}
        DEPENDS ${writer}
        VERBATIM)
    add_custom_target(${target} DEPENDS ${ARGN})
    add_dependencies(Resources ${target})
endfunction()
