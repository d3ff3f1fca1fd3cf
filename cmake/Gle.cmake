# The target `Gle`: the GLE tubing library, cut loose from OpenGL. A copy of the archive has its OpenGL imports renamed
# to the forwarders in src/Sc/Model/Tubes/Tube.cpp, so tubes can be recorded without a context or a display.
find_library(GLE_ARCHIVE libgle.a REQUIRED)

set(renames)
foreach(name Begin End Vertex3dv Normal3dv TexCoord2d Color3fv Color4fv PushMatrix PopMatrix MultMatrixd IsEnabled)
    list(APPEND renames --redefine-sym gl${name}=sc_gle_gl${name})
endforeach()

set(renamed ${PROJECT_BINARY_DIR}/libgle-forwarded.a)
if(${GLE_ARCHIVE} IS_NEWER_THAN ${renamed} OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${renamed})
    execute_process(COMMAND ${CMAKE_OBJCOPY} ${renames} ${GLE_ARCHIVE} ${renamed} COMMAND_ERROR_IS_FATAL ANY)
endif()

add_library(Gle STATIC IMPORTED)
set_target_properties(Gle PROPERTIES IMPORTED_LOCATION ${renamed} INTERFACE_LINK_LIBRARIES OpenGL::GLU)
