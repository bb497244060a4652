// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <map>
#include <string>

// The dense sweeps of the report: every published accuracy figure as the
// worst case over a named domain, the table of them that the suite's sweep
// test reads back, and the heat map of the peak error and the plot of the
// IEC 60909 gap drawn by gnuplot into `figures`. The map holds the template's
// fields.
std::map<std::string, std::string> accuracy_figures(const std::filesystem::path &figures,
                                                    int threads);
