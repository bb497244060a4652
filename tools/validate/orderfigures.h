// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <string>

// The orders of convergence of the study window's three methods, as its order
// plot measures them (convergenza): the table of the report for a few branches,
// and the orders at the defaults alone. The map holds the template's fields.
std::map<std::string, std::string> order_figures();
