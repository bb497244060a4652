// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/scratchfolder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <stdlib.h>

ScratchFolder::ScratchFolder(std::string_view prefix)
{
    std::string pattern = std::filesystem::temp_directory_path() / prefix;
    pattern += "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    folder = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
