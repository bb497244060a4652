// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/toolkitarguments.h"

ToolkitArguments::ToolkitArguments(int program_argc, char *program_argv[])
    // A program started with an empty argument vector has no name to hand on.
    : argc(program_argc > 0 ? 1 : 0)
    , argv{program_argc > 0 ? program_argv[0] : nullptr, nullptr}
{ }
