// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testoanalisi.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using modello::accuratezza_iec60909;
using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::dt;
using modello::nota_del_passo;
using modello::righe_confronto_iec;

namespace {

struct NoteCase {
    std::string name;
    double ratio;
    std::string expected;
};

void PrintTo(const NoteCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepNote = testing::TestWithParam<NoteCase>;

// One branch of R 1 Ohm and the step's line that the box shows for it.
struct BranchCase {
    std::string name;
    double L;
    std::string step_line;
};

void PrintTo(const BranchCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepLine = testing::TestWithParam<BranchCase>;

const char *const oscillating = "oscillazione numerica all'inizio della curva";
const char *const unstable = "passo instabile, risultati non attendibili";

} // namespace

TEST_P(StepNote, SaysOnWhichSideOfEachLimitTheRunIs)
{
    EXPECT_EQ(nota_del_passo(GetParam().ratio), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Model, StepNote,
    testing::Values(
        NoteCase{"defaults", 0.005, ""}, NoteCase{"just_below_one", 0.9999, ""},
        NoteCase{"one", 1.0, std::string("R·dt/L = 1.00: ") + oscillating},
        NoteCase{"R_1_L_40_uH", 1.25, std::string("R·dt/L = 1.25: ") + oscillating},
        // Below 2 it still oscillates, though two decimals round it up.
        NoteCase{"just_below_two", 1.999, std::string("R·dt/L = 2.00: ") + oscillating},
        NoteCase{"two", 2.0, std::string("R·dt/L = 2.00 ≥ 2: ") + unstable},
        NoteCase{"R_1_L_24_uH", 1 * dt / 24e-6, std::string("R·dt/L = 2.08 ≥ 2: ") + unstable},
        NoteCase{"far_past_the_limit", 5000.0, std::string("R·dt/L = 5000.00 ≥ 2: ") + unstable},
        NoteCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(),
                 std::string("R·dt/L = nan ≥ 2: ") + unstable}),
    [](const auto &info) { return info.param.name; });

TEST_P(StepLine, NamesTheRegimeOfTheStep)
{
    const AnalisiGuasto analisi = analizza_guasto({20000, 50, 1, GetParam().L, 90});
    const std::vector<std::string> lines = righe_confronto_iec(analisi, 50);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[2], GetParam().step_line);
}

INSTANTIATE_TEST_SUITE_P(
    Model, StepLine,
    testing::Values(BranchCase{"stable", 1e-3, "Rapporto del passo R·dt/L: 0.050 (stabile)"},
                    BranchCase{
                        "on_the_first_limit", 50e-6,
                        "Rapporto del passo R·dt/L: 1.000 (oscillante: la curva ha un'oscillazione "
                        "numerica all'inizio)"},
                    BranchCase{"on_the_second_limit", 25e-6,
                               "Rapporto del passo R·dt/L: 2.000 (instabile: i risultati non sono "
                               "attendibili)"},
                    BranchCase{"overflowing", 10e-6,
                               "Rapporto del passo R·dt/L: 5.000 (instabile: i risultati non sono "
                               "attendibili)"}),
    [](const auto &info) { return info.param.name; });

// Without the standard's figures, at f = 0, their three lines give way to one
// that says why, and the accuracy of i_p goes with them.
TEST(ComparisonLines, StandardsLinesGoWhereItDoesNotApply)
{
    const auto count = [](const std::vector<std::string> &lines, const std::string &start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &line) { return line.rfind(start, 0) == 0; });
    };
    const std::vector<std::string> at_50
        = righe_confronto_iec(analizza_guasto({20000, 50, 0.1, 1e-3, 90}), 50);
    const std::vector<std::string> at_0
        = righe_confronto_iec(analizza_guasto({20000, 0, 0.1, 1e-3, 90}), 0);
    for (const char *start : {"Corrente simmetrica iniziale", "Fattore di picco", "Picco IEC 60909",
                              accuratezza_iec60909}) {
        EXPECT_EQ(count(at_50, start), 1) << start;
        EXPECT_EQ(count(at_0, start), 0) << start;
    }
    EXPECT_EQ(count(at_50, "IEC 60909: la norma non si applica"), 0);
    EXPECT_EQ(count(at_0, "IEC 60909: la norma non si applica con f = 0 Hz"), 1);
    EXPECT_EQ(at_0.size() + 3, at_50.size());
}
