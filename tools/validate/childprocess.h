// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs argv[0], looked up on the PATH, in `folder` with no input and its
// output and errors in the file `log` there, and waits for it. Returns its
// exit status, or -1 when it could not be started or did not exit normally.
int run_program(const std::filesystem::path &folder, std::vector<std::string> argv,
                const std::string &log);

// The whole content of a file, empty when it cannot be read.
std::string read_file(const std::filesystem::path &path);
