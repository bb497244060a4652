// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testostudio.h"

#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

// The note on the step: where r lies, its text, and the sentences for each case.

using modello::FaultParameters;
using modello::leggi_numero;
using modello::ZonaDelRapporto;

namespace {

struct ZoneCase {
    std::string name;
    // The ratio R·dt/L, without a unit: the time step divided by the branch's time constant L/R.
    double r;
    ZonaDelRapporto zona;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ZoneCase. Without it, a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const ZoneCase &c, std::ostream *out)
{
    *out << c.name;
}

using RatioZone = testing::TestWithParam<ZoneCase>;

} // namespace

// "At" 1 and 2 means within 1e-9 of them, relatively; r is written with four
// significant digits or as many more as keep it on its side.
TEST_P(RatioZone, AndItsTextStayOnTheSameSide)
{
    const ZoneCase &c = GetParam();
    // Both are EXPECT, so that a row with the wrong zone still shows the text it got.
    EXPECT_EQ(modello::zona_del_rapporto(c.r), c.zona);
    EXPECT_EQ(modello::testo_del_rapporto(c.r), c.text);
}

// The tolerance is relative, so its width doubles at 2: 2 - 1e-9 is off by 5e-10 of 2 and counts
// as equal, while 2 + 3e-9 is off by 1.5e-9 and does not. The text gets more digits only where
// four would cross over: 1.99999 would become 2.000, so it keeps six. The names become part of the
// test names, so each must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TestoStudio, RatioZone,
    testing::Values(
        ZoneCase{"smallest", 1e-15, ZonaDelRapporto::sotto_1, "1.000e-15"},
        ZoneCase{"the_models_default", 0.005, ZonaDelRapporto::sotto_1, "0.005000"},
        ZoneCase{"just_below_1", 0.99995, ZonaDelRapporto::sotto_1, "0.99995"},
        ZoneCase{"below_the_tolerance_of_1", 1 - 2e-9, ZonaDelRapporto::sotto_1, "0.999999998"},
        ZoneCase{"within_the_tolerance_below_1", 1 - 5e-10, ZonaDelRapporto::uguale_1, "1.000"},
        ZoneCase{"exactly_1", 1, ZonaDelRapporto::uguale_1, "1.000"},
        ZoneCase{"within_the_tolerance_above_1", 1 + 9e-10, ZonaDelRapporto::uguale_1, "1.000"},
        ZoneCase{"above_the_tolerance_of_1", 1 + 2e-9, ZonaDelRapporto::tra_1_e_2, "1.000000002"},
        ZoneCase{"lecture_1_25", 1.25, ZonaDelRapporto::tra_1_e_2, "1.250"},
        ZoneCase{"just_below_2", 1.99999, ZonaDelRapporto::tra_1_e_2, "1.99999"},
        ZoneCase{"within_the_tolerance_below_2", 2 - 1e-9, ZonaDelRapporto::uguale_2, "2.000"},
        ZoneCase{"exactly_2", 2, ZonaDelRapporto::uguale_2, "2.000"},
        ZoneCase{"above_the_tolerance_of_2", 2 + 3e-9, ZonaDelRapporto::oltre_2, "2.000000003"},
        ZoneCase{"lecture_2_1", 2.1, ZonaDelRapporto::oltre_2, "2.100"},
        ZoneCase{"largest", 3, ZonaDelRapporto::oltre_2, "3.000"}),
    [](const auto &info) { return info.param.name; });

// Near each edge of a zone, every r is written so that it reads back in its zone.
TEST(TestoStudio, NoRatioIsWrittenAcrossAThreshold)
{
    // The four borders of the tolerance bands around 1 and 2; at 2 the offset is 2e-9, because
    // 1e-9 is relative.
    for (const double edge : {1 - 1e-9, 1 + 1e-9, 2 - 2e-9, 2 + 2e-9}) {
        for (int k = -2000; k <= 2000; ++k) {
            // Moves in steps of about 1e-13, so the 4001 values reach some 2e-10 to either side of
            // the edge and k = 0 is the edge itself. The band is 1e-9 wide on each side of 1, so
            // the sweep crosses its border without reaching 1.
            const double r = edge * (1 + k * 1e-15) + k * 1e-13;
            const std::string text = modello::testo_del_rapporto(r);
            EXPECT_EQ(modello::zona_del_rapporto(leggi_numero(text, "r")),
                      modello::zona_del_rapporto(r))
                << text << " for " << r;
        }
    }
}

namespace {

// Solves X = 2πfL for L, with X = R · x_r. For R = 0.1 and x_r = 10, X is 1 ohm and L is about
// 3.183 mH. The 50 here must match the frequency in the FaultParameters that take the result, or
// their X/R is no longer x_r.
double inductance(double R, double x_r)
{
    return R * x_r / (2 * std::numbers::pi * 50);
}

// The lecturer's branch: X/R 10 at 230 V, angle 0, and L / R = 31.83 ms.
const FaultParameters lecture{230, 50, 0.1, inductance(0.1, 10), 0};

// Takes r instead of a step, so that a case can name the ratio it is about; the step follows from
// the R and L of g. On the lecturer's branch r = 1.25 gives 1.25 · 31.83 = 39.79 ms. The span is
// in seconds.
std::vector<std::string> note(const FaultParameters &g, double r, double span)
{
    const double passo = modello::passo_dal_rapporto(g.R, g.L, r);
    return modello::nota_dello_studio(modello::studia_passo(g, passo, span));
}

} // namespace

// r = 1.25 on the lecturer's branch, with a span of 2 s: every line as the window shows it.
TEST(TestoStudio, TheNoteOfTheLecturesOscillatingStep)
{
    // The factors follow from r = 1.25: 1 - 1.25 = -0.250, 1/2.25 = 0.444 and 0.375/1.625 = 0.231.
    // The last line is there because 20 / 39.79 = 0.503 steps a period; the 2 s hold about 50
    // steps, so nothing is said of the span.
    const std::vector<std::string> expected{
        "Passo dt = 39.79 ms, r = R·dt/L = 1.250.",
        "Eulero esplicito: il fattore 1 − r = -0.250 è tra -1 e 0: la parte che si smorza "
        "cambia segno a ogni passo (oscillazione numerica) mentre decade.",
        "Eulero implicito: il fattore 1/(1 + r) = 0.444 è tra 0 e 1 con qualunque passo: la "
        "parte che si smorza decade senza cambiare segno e la corrente resta limitata.",
        "Regola dei trapezi: il fattore (1 − r/2)/(1 + r/2) = 0.231 è tra 0 e 1: la parte che si "
        "smorza decade senza cambiare segno.",
        "Con f = 50 Hz un periodo dura 20.00 ms e contiene 0.503 passi, meno di 10: i campioni "
        "sono troppo radi per seguire la sinusoide della sorgente.",
    };
    // Compares whole vectors, so an extra, missing or reordered line fails too.
    EXPECT_EQ(note(lecture, 1.25, 2), expected);
}

namespace {

// One note checked by fragments, so that a case states only the wording it is about.
struct NoteCase {
    std::string name;
    FaultParameters g;
    double r;
    double span;
    // Parts of the lines after the first: explicit, implicit, trapezoidal, then the rest.
    std::vector<std::string> parts;
    // The size of the whole note, first line included. It catches a remark that appears or
    // vanishes without being named in parts, and it must exceed parts.size().
    std::size_t lines;
};

void PrintTo(const NoteCase &c, std::ostream *out)
{
    *out << c.name;
}

using Note = testing::TestWithParam<NoteCase>;

// Whatever the model's own defaults are; the line counts of the cases that use them depend on
// those values.
const FaultParameters defaults;

const std::string decays = "decade senza cambiare segno";
// Begins with the whole of decays, so a search for decays would match this sentence as well; the
// implicit line is checked with this longer one.
const std::string bounded = "decade senza cambiare segno e la corrente resta limitata";

} // namespace

TEST_P(Note, SaysWhatEachMethodDoesAtTheStep)
{
    const NoteCase &c = GetParam();
    const std::vector<std::string> lines = note(c.g, c.r, c.span);
    // ASSERT, not EXPECT: the loop reads lines[k + 1], which would run past the end of a note that
    // came out too short.
    ASSERT_EQ(lines.size(), c.lines);
    for (std::size_t k = 0; k < c.parts.size(); ++k)
        EXPECT_NE(lines[k + 1].find(c.parts[k]), std::string::npos)
            << "line " << k + 1 << ": " << lines[k + 1] << "\nlacks: " << c.parts[k];
}

// Four lines are the step and the three methods; a fifth or sixth comes from fewer than 10 steps a
// period, a span with too few steps, or overflow. With "overflow" the step is 3 · 0.2 = 0.6 ms,
// about 33 a period, so its fifth line is the overflow alone, at 1002 · 0.6 = 601.2 ms. Factors
// gain decimals until they leave the limit: at r = 1.999999 the trapezoidal one is about 2.5e-7,
// written 0.0000003.
INSTANTIATE_TEST_SUITE_P(
    TestoStudio, Note,
    testing::Values(
        NoteCase{
            "the_models_step",
            defaults,
            0.005,
            0.1,
            {"1 − r = 0.995, tra 0 e 1: " + decays, "= 0.995 è tra 0 e 1", "= 0.995 è tra 0 e 1"},
            4},
        NoteCase{"below_1",
                 lecture,
                 0.5,
                 2,
                 {"1 − r = 0.500, tra 0 e 1: " + decays, bounded,
                  "= 0.600 è tra 0 e 1: la parte che si smorza " + decays},
                 5},
        NoteCase{"factor_near_1_not_written_as_1",
                 defaults,
                 1e-4,
                 0.1,
                 {"1 − r = 0.9999, tra 0 e 1"},
                 4},
        NoteCase{"at_1",
                 lecture,
                 1,
                 2,
                 {"con r = 1 (entro un miliardesimo, in valore relativo) il fattore 1 − r è zero: "
                  "la parte "
                  "che si smorza scompare in un solo passo.",
                  bounded, "= 0.333 è tra 0 e 1"},
                 5},
        NoteCase{
            "lecture_1_25",
            lecture,
            1.25,
            2,
            {"cambia segno a ogni passo (oscillazione numerica) mentre decade", bounded, decays},
            5},
        NoteCase{"at_2",
                 lecture,
                 2,
                 2,
                 {"con r = 2 (entro un miliardesimo, in valore relativo) il fattore 1 − r è -1: la "
                  "parte "
                  "che si smorza cambia segno a ogni passo senza decadere",
                  bounded,
                  "con r = 2 (entro un miliardesimo, in valore relativo) il fattore (1 − r/2)/(1 + "
                  "r/2) è "
                  "zero: la parte che si smorza scompare in un solo passo."},
                 5},
        NoteCase{"lecture_2_1",
                 lecture,
                 2.1,
                 2,
                 {"1 − r = -1.100 è minore di -1: la parte che si smorza cambia segno e cresce "
                  "a ogni passo, il metodo è instabile.",
                  bounded,
                  "= -0.024 è tra -1 e 0: la corrente resta limitata, ma la parte che si smorza "
                  "cambia segno a ogni passo (oscillazione numerica) mentre decade."},
                 5},
        NoteCase{"trapezoidal_factor_near_0_not_written_as_0",
                 lecture,
                 1.999999,
                 2,
                 {"= -0.999999 è tra -1 e 0", bounded, "= 0.0000003 è tra 0 e 1"},
                 5},
        // Three steps of 31.83 ms in the 100 ms, 0.628 a period.
        NoteCase{"few_steps_in_the_span",
                 lecture,
                 1,
                 0.1,
                 {"", "", "", "contiene 0.628 passi, meno di 10",
                  "L'intervallo di 100.0 ms contiene solo 3 passi: allungare l'intervallo o "
                  "accorciare il passo per seguire l'andamento della corrente."},
                 6},
        NoteCase{"one_step_in_the_span",
                 lecture,
                 3,
                 0.1,
                 {"", "", "", "", "L'intervallo di 100.0 ms contiene un solo passo"},
                 6},
        NoteCase{"step_longer_than_the_span",
                 lecture,
                 3,
                 0.05,
                 {"", "", "", "",
                  "L'intervallo di 50.00 ms è più corto del passo e mostra solo il campione "
                  "iniziale"},
                 6},
        // r = 3 at L / R = 0.2 ms: explicit Euler doubles at every step over the 2 s.
        NoteCase{"overflow",
                 {20000, 50, 1, 0.0002, 0},
                 3,
                 2,
                 {"", "", "",
                  "Eulero esplicito: dal campione 1002 (t = 601.2 ms) i valori non "
                  "sono più numeri finiti."},
                 5}),
    [](const auto &info) { return info.param.name; });

// 9.99996 steps a period is written as such, never as 10.0, which would not be
// fewer than 10; 20 steps have no such line.
TEST(TestoStudio, StepsAPeriodAreNotRoundedUpToTen)
{
    // Gives a step just over 2 ms; the 50 has to be the default frequency for the period to hold
    // 9.99996 steps.
    const double passo = 1 / (50 * 9.99996);
    const std::vector<std::string> coarse
        = modello::nota_dello_studio(modello::studia_passo(defaults, passo, 0.1));
    // Guards coarse[4], the line after the three methods; the 0.1 s hold about 50 steps, so the
    // span adds no line of its own.
    ASSERT_EQ(coarse.size(), 5U);
    EXPECT_NE(coarse[4].find("contiene 9.99996 passi, meno di 10"), std::string::npos) << coarse[4];
    // A step of 1 ms puts 20 in a period and 100 in the span, which leaves only the four fixed
    // lines.
    EXPECT_EQ(modello::nota_dello_studio(modello::studia_passo(defaults, 0.001, 0.1)).size(), 4U);
}
