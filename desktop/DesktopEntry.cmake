# How a path goes into the desktop entry, which has escapes of its own: used by the install rule and by its test.

# Text as a value of the entry's string type: a backslash, a line end, a tab and a carriage return become escapes.
function(sc_desktop_string result text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# A path as one argument of the entry's command line: in double quotes, with a backslash before each character that
# stays special inside them, a percent sign doubled so that no field code begins there, and then as a string value.
function(sc_desktop_command_argument result path)
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    sc_desktop_string(value "\"${quoted}\"")
    set(${result} "${value}" PARENT_SCOPE)
endfunction()
