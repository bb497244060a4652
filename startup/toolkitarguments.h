// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// The command line as the QApplication is to see it: the program's name and
// nothing else, so that none of the toolkit's own options (-reverse, -style,
// -name, -platform, -display...) can be given on the program's command line.
// The environment variables that Qt reads are not touched. QApplication keeps
// a reference to `argc` and to the `argv` array: this object must outlive it.
struct ToolkitArguments {
    ToolkitArguments(int program_argc, char *program_argv[]);
    ToolkitArguments(const ToolkitArguments &) = delete;
    ToolkitArguments &operator=(const ToolkitArguments &) = delete;

    int argc;
    char *argv[2];
};
