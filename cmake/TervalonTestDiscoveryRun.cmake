# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# Run by tervalon_discover_tests() after a build: writes one add_test() per function.
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
string(REPLACE "|" ";" skip "${SKIP}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${EXECUTABLE}" -functions
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} -functions failed (${result}):\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
        set(function "${CMAKE_MATCH_1}")
        if(NOT function IN_LIST skip)
            set(name "${PREFIX}${function}")
            string(APPEND content
                "add_test([=[${name}]=] [=[${EXECUTABLE}]=] [=[${function}]=])\n"
                "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${environment}]=])\n")
        endif()
    endif()
endforeach()
if(content STREQUAL "")
    message(FATAL_ERROR "${EXECUTABLE} lists no test function")
endif()
file(WRITE "${OUTPUT}" "${content}")
