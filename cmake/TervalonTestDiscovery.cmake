# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# tervalon_discover_tests(<target> [PREFIX <prefix>] [ENVIRONMENT <VAR=value>...]
#                         [SKIP <function>...])
#
# Registers each test function of a Qt Test executable as a ctest test of its
# own, named <prefix><function>, so that ctest reports the cases one by one.
# The list is read from the executable's -functions output after every build.
# One executable may be registered several times, with other prefixes and
# environments (under several locales, say); SKIP leaves out the functions
# that one of these registrations does not need to repeat.

set(_tervalon_discover_script "${CMAKE_CURRENT_LIST_DIR}/TervalonTestDiscoveryRun.cmake")

function(tervalon_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "ENVIRONMENT;SKIP")
    set(environment QT_QPA_PLATFORM=offscreen ${arg_ENVIRONMENT})
    # A list cannot cross the -D boundary of a script call as it is.
    string(REPLACE ";" "|" environment "${environment}")
    string(REPLACE ";" "|" skip "${arg_SKIP}")

    string(MAKE_C_IDENTIFIER "${target}_${arg_PREFIX}" registration)
    set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${registration}_tests.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${registration}_include.cmake")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}"
            -D "EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "OUTPUT=${ctest_file}"
            -D "PREFIX=${arg_PREFIX}"
            -D "ENVIRONMENT=${environment}"
            -D "SKIP=${skip}"
            -P "${_tervalon_discover_script}"
        BYPRODUCTS "${ctest_file}"
        VERBATIM)
    file(WRITE "${include_file}"
        "if(EXISTS \"${ctest_file}\")\n"
        "    include(\"${ctest_file}\")\n"
        "else()\n"
        "    add_test(${registration}_NOT_BUILT ${registration}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
