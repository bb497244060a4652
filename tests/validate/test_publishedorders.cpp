// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// docs/validation.md quotes the orders of convergence the study of the step
// measures now: each field the tool writes for them is on the page as it is.

#include "tools/validate/childprocess.h"
#include "tools/validate/orderfigures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path source_dir = TERVALON_SOURCE_DIR;

} // namespace

TEST(PublishedOrders, ThePageQuotesTheOrdersMeasuredNow)
{
    const std::string page = read_file(source_dir / "docs" / "validation.md");
    ASSERT_FALSE(page.empty());
    for (const auto &[field, text] : order_figures()) {
        EXPECT_NE(page.find(text), std::string::npos)
            << field << " is not on the page as the model gives it now:\n"
            << text << "\nRun ./scripts/validate.";
    }
    // The sentence with the defaults' orders, whole.
    const auto figures = order_figures();
    EXPECT_NE(page.find("**At the defaults the measured orders are\n"
                        + figures.at("ORDER_DEF_EXPLICIT") + " for explicit Euler, "
                        + figures.at("ORDER_DEF_IMPLICIT") + " for implicit Euler\nand "
                        + figures.at("ORDER_DEF_TRAPEZI") + " for the trapezoidal rule**"),
              std::string::npos);
}
