# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# Runs EXECUTABLE with ARGUMENT and passes only when it fails with a report that
# matches REPORT: a non-zero status alone could be any other failure.
execute_process(
    COMMAND "${EXECUTABLE}" "${ARGUMENT}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 60)
if(status EQUAL 0)
    message(FATAL_ERROR "'${ARGUMENT}' ran to the end unreported:\n${output}${errors}")
endif()
if(NOT errors MATCHES "${REPORT}")
    message(FATAL_ERROR "'${ARGUMENT}' failed (${status}) without the report '${REPORT}':\n${errors}")
endif()
