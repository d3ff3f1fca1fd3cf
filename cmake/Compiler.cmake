set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Assertions stay on in every build. Line tables are enough for a readable call stack.
foreach(language C CXX)
    set(CMAKE_${language}_FLAGS_RELEASE "-O2 -g1")
    set(CMAKE_${language}_FLAGS_SANITIZE
        "-Og -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
    set(CMAKE_${language}_FLAGS_THREADSANITIZE "-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer")
endforeach()

# The same input must give the same numbers and bytes on every processor.
add_compile_options(-ffp-contract=off -fsigned-char)
add_compile_options(-Wall -Wextra -Wformat-security -Wno-missing-field-initializers)

if(SC_FUZZ)
    add_compile_options(-O1 -fsanitize=fuzzer-no-link)
else()
    add_compile_options(-Werror)
    # GCC 12 raises these falsely inside the standard library's inlined code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

