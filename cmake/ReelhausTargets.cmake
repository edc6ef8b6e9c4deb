# Small helpers so that each target is declared in a few lines.

# Compiler settings shared by every target of the project.
function(reelhaus_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endfunction()

# A library whose headers are included as "folder/Header.h" from the source root.
# reelhaus_add_library(name SHARED|STATIC SOURCES ... LIBS ...)
function(reelhaus_add_library name kind)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} ${kind} ${ARG_SOURCES})
    reelhaus_target_defaults(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(kind STREQUAL "SHARED")
        set_target_properties(${name} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${REELHAUS_APP_DIR}
            BUILD_RPATH "$ORIGIN")
    endif()
endfunction()

# A Qt Test executable run by CTest offscreen.
# reelhaus_add_test(name SOURCES ... LIBS ... [LABELS ...])
function(reelhaus_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    reelhaus_target_defaults(${name})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    # A user's data folder of the test's own: a test never touches the home
    # of whoever runs it.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;REELHAUS_APP_DIR=${REELHAUS_APP_DIR};XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-data-home"
        LABELS "${ARG_LABELS}")
endfunction()

# A libFuzzer target, built only when REELHAUS_FUZZ is on (clang needed).
# reelhaus_add_fuzzer(name SOURCES ... LIBS ...)
function(reelhaus_add_fuzzer name)
    if(NOT REELHAUS_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    reelhaus_target_defaults(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
