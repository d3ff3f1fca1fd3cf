# cmake -DSC_DESKTOP_ENTRY=desktop/DesktopEntry.cmake -P DesktopEntryEscapes.cmake: checks what the install rule
# writes into the desktop entry for paths that an install prefix can hold, a backslash among them, which
# `cmake --install --prefix` turns into a slash before the rule sees it.
include(${SC_DESKTOP_ENTRY})

function(expect what path wanted)
    cmake_language(CALL sc_desktop_${what} written "${path}")
    if(NOT written STREQUAL wanted)
        message(SEND_ERROR "${what} of [${path}] is [${written}], not [${wanted}]")
    endif()
endfunction()

expect(command_argument "/opt/sc viewer/bin/sc-viewer" [["/opt/sc viewer/bin/sc-viewer"]])
expect(command_argument [[/opt/say "hi"/sc-viewer]] [["/opt/say \\"hi\\"/sc-viewer"]])
expect(command_argument [[/opt/$HOME/`id`/sc-viewer]] [["/opt/\\$HOME/\\`id\\`/sc-viewer"]])
expect(command_argument [[/opt/back\slash/sc-viewer]] [["/opt/back\\\\slash/sc-viewer"]])
expect(command_argument "/opt/100%f/sc-viewer" [["/opt/100%%f/sc-viewer"]])
expect(command_argument "/opt/line\nend\tand\rback" [["/opt/line\nend\tand\rback"]])
expect(string [[/opt/back\slash/"$`%/sc-viewer]] [[/opt/back\\slash/"$`%/sc-viewer]])
expect(string "/opt/line\nend" [[/opt/line\nend]])
