// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testoanalisi.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using modello::accuratezza_iec60909;
using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::dt;
using modello::FaultParameters;
using modello::nota_del_passo;
using modello::righe_confronto_iec;

namespace {

// A branch of R 1 Ohm with L = dt / ratio, so that R dt / L is `ratio`.
FaultParameters with_step_ratio(double ratio, double f = 50)
{
    return {.f = f, .R = 1, .L = dt / ratio};
}

struct NoteCase {
    std::string name;
    FaultParameters p;
    // The whole note, compared character by character; empty where the ratio is below 1 and
    // nothing is to be said.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoteCase; a failure then shows the case's name.
void PrintTo(const NoteCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepNote = testing::TestWithParam<NoteCase>;

const std::string unstable = "passo instabile, risultati non attendibili";

} // namespace

TEST_P(StepNote, SaysWhatTheStepDoesOnWhichSideOfEachLimit)
{
    EXPECT_EQ(nota_del_passo(GetParam().p), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Model, StepNote,
    testing::Values(
        NoteCase{"defaults", {}, ""},
        // Rounded to two decimals it would read 1.00, a limit it is not on.
        NoteCase{"just_below_one", with_step_ratio(0.9999), ""},
        NoteCase{
            "one",
            {.R = 1, .L = 50e-6},
            "R·dt/L = 1.000: la parte unidirezionale si annulla in un passo, senza oscillazione "
            "numerica"},
        // Within the tolerance of "exactly", and just outside it.
        NoteCase{
            "one_within_the_tolerance", with_step_ratio(1 + 5e-10),
            "R·dt/L = 1.000: la parte unidirezionale si annulla in un passo, senza oscillazione "
            "numerica"},
        NoteCase{"just_past_one", with_step_ratio(1.0004),
                 "R·dt/L = 1.0004: oscillazione numerica: lo zig-zag cambia segno a ogni passo e "
                 "si riduce a 0.0004 volte, sotto l'1 % dopo 1 passo (0.05 ms); il picco può "
                 "superare quello vero fino allo 0.06 %"},
        NoteCase{"R_1_L_40_uH",
                 {.R = 1, .L = 40e-6},
                 "R·dt/L = 1.250: oscillazione numerica: lo zig-zag cambia segno a ogni passo e si "
                 "riduce a 0.250 volte, sotto l'1 % dopo 4 passi (0.20 ms); il picco può superare "
                 "quello vero fino al 25.02 %"},
        // Still there at the end of the window, and never "2.00" below 2.
        NoteCase{"just_below_two", with_step_ratio(1.999),
                 "R·dt/L = 1.999: oscillazione numerica: lo zig-zag cambia segno a ogni passo e "
                 "si riduce a 0.999 volte, e all'ultimo campione (99.95 ms) ne resta il 13.5 %; il "
                 "picco può superare quello vero fino al 99.92 %"},
        // Below a period in the window the bound of the peak does not hold.
        NoteCase{"oscillating_at_5_Hz", with_step_ratio(1.25, 5),
                 "R·dt/L = 1.250: oscillazione numerica: lo zig-zag cambia segno a ogni passo e si "
                 "riduce a 0.250 volte, sotto l'1 % dopo 4 passi (0.20 ms); il picco non è "
                 "attendibile"},
        NoteCase{"two", {.R = 1, .L = 25e-6}, "R·dt/L = 2.000 ≥ 2: " + unstable},
        NoteCase{"R_1_L_24_uH", {.R = 1, .L = 24e-6}, "R·dt/L = 2.083 ≥ 2: " + unstable},
        NoteCase{"far_past_the_limit", with_step_ratio(5000), "R·dt/L = 5000 ≥ 2: " + unstable},
        // No number longer than a word, and none that is not one.
        NoteCase{"huge", {.R = 1e300, .L = 1e-3}, "R·dt/L = 5.000e+298 ≥ 2: " + unstable},
        NoteCase{"beyond_a_double",
                 {.R = 1e300, .L = 1e-300},
                 "R·dt/L oltre il massimo rappresentabile: " + unstable}),
    [](const auto &info) { return info.param.name; });

namespace {

// One branch and the step's line that the box shows for it.
struct BranchCase {
    std::string name;
    FaultParameters p;
    std::string step_line;
};

void PrintTo(const BranchCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepLine = testing::TestWithParam<BranchCase>;

std::vector<std::string> box_lines(const FaultParameters &p)
{
    return righe_confronto_iec(analizza_guasto(p));
}

// The line of `lines` that starts with `start`, or an empty one.
std::string line_starting(const std::vector<std::string> &lines, std::string_view start)
{
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.starts_with(start);
    });
    return found == lines.end() ? std::string() : *found;
}

} // namespace

// The box says what the note says, and below 1 that the step is stable.
TEST_P(StepLine, NamesTheRegimeOfTheStepInTheNotesWords)
{
    const BranchCase &c = GetParam();
    const std::vector<std::string> lines = box_lines(c.p);
    EXPECT_EQ(line_starting(lines, "Rapporto del passo"), c.step_line);
    const std::string note = nota_del_passo(c.p);
    if (!note.empty()) {
        EXPECT_EQ(c.step_line, "Rapporto del passo " + note);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Model, StepLine,
    testing::Values(
        BranchCase{
            "defaults",
            {},
            "Rapporto del passo R·dt/L = 0.005000: stabile, la parte unidirezionale si smorza "
            "senza oscillare"},
        BranchCase{"stable",
                   {.R = 1},
                   "Rapporto del passo R·dt/L = 0.05000: stabile, la parte "
                   "unidirezionale si smorza senza oscillare"},
        BranchCase{
            "on_the_first_limit",
            {.R = 1, .L = 50e-6},
            "Rapporto del passo R·dt/L = 1.000: la parte unidirezionale si annulla in un passo, "
            "senza oscillazione numerica"},
        BranchCase{"oscillating",
                   {.R = 1, .L = 40e-6},
                   "Rapporto del passo R·dt/L = 1.250: oscillazione numerica: lo zig-zag cambia "
                   "segno a ogni passo e si riduce a 0.250 volte, sotto l'1 % dopo 4 passi (0.20 "
                   "ms); il picco può superare quello vero fino al 25.02 %"},
        BranchCase{"on_the_second_limit",
                   {.R = 1, .L = 25e-6},
                   "Rapporto del passo R·dt/L = 2.000 ≥ 2: passo instabile, risultati non "
                   "attendibili"},
        BranchCase{"overflowing",
                   {.R = 1, .L = 10e-6},
                   "Rapporto del passo R·dt/L = 5.000 ≥ 2: passo instabile, risultati non "
                   "attendibili"}),
    [](const auto &info) { return info.param.name; });

// Without the standard's figures, at f = 0 and below, their three lines give
// way to one that says why, and the accuracy of i_p and the thermal current go
// with them; the Joule integrals of the run stay.
TEST(ComparisonLines, StandardsLinesGoWhereItDoesNotApply)
{
    const auto count = [](const std::vector<std::string> &lines, const std::string &start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &line) { return line.starts_with(start); });
    };
    const std::vector<std::string> at_50 = box_lines({});
    const std::vector<std::string> at_0 = box_lines({.f = 0});
    for (const char *start : {"Corrente simmetrica iniziale", "Fattore di picco", "Picco IEC 60909",
                              "Corrente termica IEC 60909", accuratezza_iec60909}) {
        EXPECT_EQ(count(at_50, start), 1) << start;
        EXPECT_EQ(count(at_0, start), 0) << start;
    }
    EXPECT_EQ(count(at_50, "IEC 60909: la norma non si applica"), 0);
    EXPECT_EQ(count(at_0, "IEC 60909: la norma non si applica con f = 0 Hz"), 1);
    EXPECT_EQ(count(at_0, "Integrale di Joule"), 1);
    EXPECT_EQ(at_0.size() + 4, at_50.size());
}

namespace {

struct HostileCase {
    std::string name;
    FaultParameters p;
    std::vector<std::string> lines; // that the box must hold, whole
};

void PrintTo(const HostileCase &c, std::ostream *out)
{
    *out << c.name;
}

using HostileBox = testing::TestWithParam<HostileCase>;

const std::string beyond = "non calcolabile (supera il massimo rappresentabile)";

} // namespace

// Whatever the numbers, the box names the run's inputs, writes no figure
// longer than a word of the box (which it could only cut) and no "nan" or
// "inf", and says in words what it cannot compute.
TEST_P(HostileBox, SaysInWordsWhatItCannotCompute)
{
    const HostileCase &c = GetParam();
    const std::vector<std::string> lines = box_lines(c.p);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("Ultimo calcolo riuscito: V_eff = ")) << lines.front();
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        std::size_t word = 0;
        for (std::size_t start = 0; start <= line.size(); start = word + 1) {
            word = std::min(line.find(' ', start), line.size());
            EXPECT_LE(word - start, 30u) << line;
        }
    }
    for (const std::string &expected : c.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << "not in the box: " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Model, HostileBox,
    testing::Values(
        HostileCase{"V_eff_0",
                    {.V_eff = 0},
                    {"All'angolo di 90.00°: picco di Eulero 0.00 kA, picco esatto 0.00 kA (scarto "
                     "non definito: il picco esatto è nullo)",
                     "Angolo più gravoso per Eulero: nessuno, la corrente è nulla a ogni angolo",
                     "Angolo più gravoso per la soluzione esatta: nessuno, la corrente è nulla a "
                     "ogni angolo"}},
        HostileCase{"time_constant_1e303_ms",
                    {.V_eff = 1e300, .R = 1e-300, .L = 1},
                    {"Costante di tempo L/R: 1.000e+303 ms",
                     "Corrente simmetrica iniziale I''k = V_eff/|Z|: 3.183e+294 kA"}},
        HostileCase{"time_constant_beyond_a_double",
                    {.R = 1e-300, .L = 1e300},
                    {"Costante di tempo L/R: " + beyond}},
        HostileCase{"currents_beyond_a_double",
                    {.V_eff = 1e308, .R = 1e-308, .L = 1e-308},
                    {"Corrente simmetrica iniziale I''k = V_eff/|Z|: " + beyond,
                     "Angolo più gravoso per Eulero: non calcolabile (i campioni non sono più "
                     "numeri finiti)"}},
        HostileCase{"angle_1e300", {.phi_guasto_deg = 1e300}, {}},
        HostileCase{"frequency_1e15",
                    {.f = 1e15},
                    {"Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 4.80 kA, "
                     "picco esatto non calcolato (i 99.95 ms dei campioni contengono più di 1000 "
                     "periodi)"}},
        HostileCase{"frequency_1e300", {.f = 1e300}, {}},
        HostileCase{"inductance_of_one_subnormal", {.R = 1, .L = 5e-324}, {}},
        HostileCase{"negative_frequency",
                    {.f = -50},
                    {"Con f < 0 la sorgente V_eff·√2·sin(2πf·t + φ) è quella di f = 50 Hz "
                     "all'angolo 180° − φ = 90.00°: i picchi e gli integrali sono quelli di quel "
                     "calcolo.",
                     "IEC 60909: la norma non si applica con f = -50 Hz, perché vale per una "
                     "sorgente alternata (f > 0): I''k, κ e i_p non sono definiti."}}),
    [](const auto &info) { return info.param.name; });

// A negative frequency is the positive one at 180 degrees less the angle:
// sin(-wt + phi) = sin(wt + 180 - phi). The box's figures are that run's.
TEST(ComparisonLines, NegativeFrequencyIsReadAsThePositiveOneAtTheSupplementaryAngle)
{
    const AnalisiGuasto negative = analizza_guasto({.f = -50, .phi_guasto_deg = 30});
    const AnalisiGuasto positive = analizza_guasto({.phi_guasto_deg = 150});
    EXPECT_NEAR(negative.angolo_dato.picco_eulero, positive.angolo_dato.picco_eulero,
                1e-9 * positive.angolo_dato.picco_eulero);
    EXPECT_NEAR(std::fabs(negative.angolo_dato.esatto.valore),
                std::fabs(positive.angolo_dato.esatto.valore),
                1e-9 * positive.angolo_dato.picco_eulero);
    EXPECT_NEAR(negative.joule_esatto, positive.joule_esatto, 1e-9 * positive.joule_esatto);
}
