// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/scratchfolder.h"

#include <random>
#include <string>
#include <system_error>

ScratchFolder::ScratchFolder(std::string_view prefix)
{
    // What mkdtemp does, with the standard library alone: create_directory
    // fails on a name that exists, so two runs never get the same folder.
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(prefix);
        name += '-';
        for (int k = 0; k < 8; ++k)
            name += letters[letter(random)];
        std::error_code error;
        if (std::filesystem::create_directory(base / name, error)) {
            folder = base / name;
            // Private to the user, as mkdtemp makes it.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return;
        }
        if (error)
            throw std::system_error(error, "create_directory " + (base / name).string());
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists),
                            "no free scratch folder name under " + base.string());
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
