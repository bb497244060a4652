# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# Run by qt_discover_tests() after a build: writes one add_test() per function.
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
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
        set(name "${PREFIX}${CMAKE_MATCH_1}")
        string(APPEND content
            "add_test([=[${name}]=] [=[${EXECUTABLE}]=] [=[${CMAKE_MATCH_1}]=])\n"
            "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${environment}]=])\n")
    endif()
endforeach()
if(content STREQUAL "")
    message(FATAL_ERROR "${EXECUTABLE} lists no test function")
endif()
file(WRITE "${OUTPUT}" "${content}")
