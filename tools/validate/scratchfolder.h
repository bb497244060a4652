// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes, so that parallel runs never meet.
class ScratchFolder
{
public:
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return folder; }

private:
    std::filesystem::path folder;
};
