# Where the program, its libraries and its resources land.
set(SC_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# The C++ files below `folder`.
function(sc_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# sc_room(<name> [SHARED] [QT] [USES <room>...] [LIBS <library>...])
#
# Makes the current folder a library. USES are the rooms that it builds on, LIBS the outside libraries that only its
# own sources include. A QT room also passes Qt on to the rooms above it.
function(sc_room name)
    cmake_parse_arguments(PARSE_ARGV 1 ROOM "SHARED;QT" "" "USES;LIBS")
    sc_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ROOM_SHARED)
        add_library(${name} SHARED ${sources})
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${SC_BIN_DIR})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${name} PUBLIC ${ROOM_USES} PRIVATE ${ROOM_LIBS})
    if(ROOM_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
    endif()
endfunction()
