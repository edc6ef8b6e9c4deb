# Small helpers so that each target is declared in a few lines.

# Warnings are always on; CI turns them into errors.
option(REELHAUS_WERROR "Treat compiler warnings as errors" OFF)

# Compiler settings shared by every target of the project.
function(reelhaus_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    if(REELHAUS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Headers are included by their path from the source root ("platform/Twips.h"),
# but a target sees only the headers of what it links. Each target gets an
# include folder of its own in the build tree that holds links to the headers
# listed among its sources, under that same path; nobody includes the source
# root itself, so an include of another layer's header fails to build.
# reelhaus_expose_headers(target PUBLIC|PRIVATE|INTERFACE)
function(reelhaus_expose_headers target scope)
    file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include/${target})
    get_target_property(sources ${target} SOURCES)
    reelhaus_link_headers(${target} ${scope} ${sources})
endfunction()

# Links the headers among the given sources (relative to the calling folder)
# into the target's include folder.
function(reelhaus_link_headers target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    foreach(source IN LISTS ARGN)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(header ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
        get_filename_component(folder ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# Sources of another folder built into a library; their headers are exposed
# with the library's own.
# reelhaus_add_sources(target sources...)
function(reelhaus_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    reelhaus_link_headers(${target} PUBLIC ${ARGN})
endfunction()

# A library that exposes its own headers to whoever links it.
# reelhaus_add_library(name SHARED|STATIC SOURCES ... LIBS ... [PRIVATE_LIBS ...])
function(reelhaus_add_library name kind)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} ${kind} ${ARG_SOURCES})
    reelhaus_target_defaults(${name})
    reelhaus_expose_headers(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    if(kind STREQUAL "SHARED")
        set_target_properties(${name} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${REELHAUS_APP_DIR}
            BUILD_RPATH "$ORIGIN")
    endif()
endfunction()

# Headers only, with what including them needs.
# reelhaus_add_header_library(name HEADERS ... LIBS ...)
function(reelhaus_add_header_library name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} INTERFACE ${ARG_HEADERS})
    reelhaus_expose_headers(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

# A program of the project: its own headers and what it links.
# reelhaus_add_executable(name SOURCES ... LIBS ...)
function(reelhaus_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    reelhaus_target_defaults(${name})
    reelhaus_expose_headers(${name} PRIVATE)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# A Qt Test executable run by CTest offscreen. Every test carries a label.
# reelhaus_add_test(name SOURCES ... LIBS ... LABELS ...)
function(reelhaus_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_LABELS)
        message(FATAL_ERROR "The test ${name} needs LABELS (see the README for the list).")
    endif()
    reelhaus_add_executable(${name} SOURCES ${ARG_SOURCES} LIBS Qt6::Test ${ARG_LIBS})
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
    reelhaus_add_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Proves that a layer cannot reach a header it must not see: a test that
# compiles one include of the header with the include folders of the target
# `like`, and passes only when the compiler cannot find that header.
# reelhaus_add_layer_check(name LIKE target INCLUDE header)
function(reelhaus_add_layer_check name)
    cmake_parse_arguments(ARG "" "LIKE;INCLUDE" "" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${ARG_INCLUDE}\"\n" @ONLY)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_include_directories(${name} PRIVATE
        $<TARGET_PROPERTY:${ARG_LIKE},INCLUDE_DIRECTORIES>)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
    string(REPLACE "." "\\." header_pattern ${ARG_INCLUDE})
    set_tests_properties(${name} PROPERTIES
        LABELS layers
        RESOURCE_LOCK build-tree
        PASS_REGULAR_EXPRESSION "${header_pattern}'?(: No such file or directory| file not found)")
endfunction()
