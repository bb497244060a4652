// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/studioradiale.h"

#include "engineersstudy.h"

#include "model/analisiguasto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace modello;

namespace {

// A figure and the half unit of its last digit, as a hand calculation gives it.
struct Figure {
    const char *what;
    std::function<double(const CorrentiDiGuasto &)> of;
    double expected;
    double half_unit;
};

struct Reference {
    std::string name;
    DatiStudio data;
    std::size_t point;
    Caso caso;
    std::vector<Figure> figures;
};

Figure R_mohm(double v, double h)
{
    return {"R [mOhm]", [](const CorrentiDiGuasto &c) { return c.ramo.Z_k.R * 1e3; }, v, h};
}
Figure X_mohm(double v, double h)
{
    return {"X [mOhm]", [](const CorrentiDiGuasto &c) { return c.ramo.Z_k.X * 1e3; }, v, h};
}
Figure I_k_kA(double v, double h)
{
    return {"I''k [kA]", [](const CorrentiDiGuasto &c) { return c.ramo.I_k / 1e3; }, v, h};
}
Figure kappa(double v, double h)
{
    return {"kappa", [](const CorrentiDiGuasto &c) { return c.kappa; }, v, h};
}
Figure i_p_kA(double v, double h)
{
    return {"i_p [kA]", [](const CorrentiDiGuasto &c) { return c.i_p / 1e3; }, v, h};
}
Figure K_T(double v, double h)
{
    return {"K_T", [](const CorrentiDiGuasto &c) { return c.ramo.K_T; }, v, h};
}

class StudyReference : public testing::TestWithParam<Reference>
{ };

// The engineer's figures from an independent calculation, to their digits;
// then the other figures of the same points, worked out by hand to five or
// six digits (m, I_th, i_DC after IEC 60909-0 with T_k 1 s and t_min 20 ms).
const Reference references[] = {
    {"BoardLargestWithTolerance6",
     engineers_study(1.05, 0.95),
     1,
     Caso::massimo,
     {R_mohm(4.8213, 5e-5),
      X_mohm(17.211, 5e-4),
      I_k_kA(13.567, 5e-4),
      kappa(1.4429, 5e-5),
      i_p_kA(27.684, 5e-4),
      // m = (e^(4 f T_k ln(kappa - 1)) - 1) / (2 f T_k ln(kappa - 1)) = 0.0122793;
      // I_th = I''k sqrt(m + 1) = 13.6499 kA.
      {"m", [](const CorrentiDiGuasto &c) { return c.m; }, 0.0122793, 5e-8},
      {"I_th [kA]", [](const CorrentiDiGuasto &c) { return c.I_th / 1e3; }, 13.6499, 5e-5},
      {"I_b [kA]", [](const CorrentiDiGuasto &c) { return c.I_b / 1e3; }, 13.5668, 5e-5},
      // X/R = 3.56981; i_DC = sqrt(2) I''k e^(-2 pi 50 0.02 / 3.56981) = 3.30063 kA;
      // sqrt(I_b^2 + i_DC^2) = 13.9626 kA.
      {"X/R", [](const CorrentiDiGuasto &c) { return c.x_r; }, 3.56981, 5e-6},
      {"i_DC [kA]", [](const CorrentiDiGuasto &c) { return c.i_DC / 1e3; }, 3.30063, 5e-6},
      {"I_b,asym [kA]", [](const CorrentiDiGuasto &c) { return c.I_b_asimmetrica / 1e3; }, 13.9626,
       5e-5},
      {"|Z| [mOhm]", [](const CorrentiDiGuasto &c) { return c.modulo_Z * 1e3; }, 17.8735, 5e-5},
      {"c", [](const CorrentiDiGuasto &c) { return c.c; }, 1.05, 0}}},
    // c 0.95 with K_T at c_max and the cable at 20 °C: 12.275 kA, not the
    // 13.31 kA that K_T at c = 0.95 gave.
    {"BoardSmallestCableAtTwentyDegrees",
     [] {
         DatiStudio d = engineers_study(1.05, 0.95);
         d.sezioni[0].theta_e = 20;
         return d;
     }(),
     1,
     Caso::minimo,
     {I_k_kA(12.275, 5e-4), K_T(0.963336, 5e-7)}},
    {"BoardSmallestCableAt160Degrees",
     engineers_study(1.05, 0.95),
     1,
     Caso::minimo,
     {I_k_kA(12.018, 5e-4), K_T(0.963336, 5e-7),
      // R = 4.82126 + 0.03 * 0.0754 * 0.56 = 6.08798 mOhm; X as in the largest case.
      R_mohm(6.08798, 5e-6), X_mohm(17.211, 5e-4)}},
    {"TerminalsLargestWithTolerance10",
     engineers_study(1.10, 0.90),
     0,
     Caso::massimo,
     {K_T(1.0092, 5e-5), I_k_kA(16.150, 5e-4),
      // X/R = 5.78459; kappa = 1.60344, i_p = 36.6221 kA.
      kappa(1.60344, 5e-6), i_p_kA(36.6221, 5e-5)}},
    // The smallest at the terminals with a feeder of 250 MVA at its weakest:
    // Z_Q = 1.1 * 20^2 / 250 = 1.76 ohm, the rest as above; I''k = 14.2633 kA.
    {"TerminalsSmallestWithAWeakerFeeder",
     [] {
         DatiStudio d = engineers_study(1.05, 0.95);
         d.valore_min = 250e6;
         return d;
     }(),
     0,
     Caso::minimo,
     {I_k_kA(14.2633, 5e-5)}},
    // A 20 kV feeder alone (c_max 1.1, c_min 1.0) and 2 km of cable of
    // 0.125 + j 0.112 ohm/km, 250 °C at the end: at Q R 0.0875633 and X 0.875633
    // ohm, I''k 14.4338 kA; at the end R 0.337563 (0.567563 at 250 °C) and X
    // 1.09963 ohm, I''k 11.0423 and 9.33118 kA, kappa 1.41018 and 1.22833.
    {"MediumVoltageFeederAtItsEndLargest",
     [] {
         DatiStudio d;
         d.U_n = 20e3;
         d.rete = {.U_nQ = 20e3, .c_Q = 1.1, .dato = DatoRete::S_kQ, .valore = 500e6, .x_r = 10};
         d.sezioni = {{.R_1 = 0.125, .X_1 = 0.112, .lunghezza = 2, .theta_e = 250}};
         return d;
     }(),
     1,
     Caso::massimo,
     {I_k_kA(11.0423, 5e-5), kappa(1.41018, 5e-6), i_p_kA(22.0216, 5e-5)}},
};

TEST_P(StudyReference, HoldsTheHandWorkedFigures)
{
    const Reference &reference = GetParam();
    const StudioRadiale studio = studia_rete_radiale(reference.data);
    ASSERT_GT(studio.punti.size(), reference.point);
    const CorrentiDiGuasto &c = studio.punti[reference.point].caso(reference.caso);
    for (const Figure &figure : reference.figures)
        EXPECT_NEAR(figure.of(c), figure.expected, figure.half_unit) << figure.what;
}

INSTANTIATE_TEST_SUITE_P(RadialStudy, StudyReference, testing::ValuesIn(references),
                         [](const testing::TestParamInfo<Reference> &info) {
                             return info.param.name;
                         });

TEST(RadialStudy, MediumVoltageFeederGivesBothPointsInBothCases)
{
    DatiStudio d;
    d.U_n = 20e3;
    d.rete = {.U_nQ = 20e3, .c_Q = 1.1, .dato = DatoRete::S_kQ, .valore = 500e6, .x_r = 10};
    d.sezioni = {{.R_1 = 0.125, .X_1 = 0.112, .lunghezza = 2, .theta_e = 250}};
    const StudioRadiale studio = studia_rete_radiale(d);
    ASSERT_EQ(studio.punti.size(), 2u);
    EXPECT_EQ(studio.punti[0].nome, "Punto di connessione Q");
    EXPECT_EQ(studio.punti[1].nome, "Fine della sezione 1");
    EXPECT_NEAR(studio.punti[0].massimo.ramo.I_k / 1e3, 14.4338, 5e-5);
    EXPECT_NEAR(studio.punti[0].minimo.ramo.I_k / 1e3, 13.1216, 5e-5);
    EXPECT_NEAR(studio.punti[1].minimo.ramo.I_k / 1e3, 9.33118, 5e-6);
    EXPECT_NEAR(studio.punti[1].minimo.kappa, 1.22833, 5e-6);
    EXPECT_EQ(studio.punti[0].massimo.ramo.K_T, 1.0);
}

// Each branch of the study, put into the window, is the branch its own
// analysis sees: the worst-angle peak is the one of today's analysis of that
// branch, and it lies within the published accuracy of i_p.
TEST(RadialStudy, TransientPeakIsTheAnalysisOfTheSameBranch)
{
    const StudioRadiale studio = studia_rete_radiale(engineers_study(1.05, 0.95));
    ASSERT_EQ(studio.punti.size(), 2u);
    EXPECT_EQ(studio.punti[0].nome, "Morsetti del trasformatore");
    for (const PuntoDiGuasto &punto : studio.punti) {
        for (const Caso caso : {Caso::massimo, Caso::minimo}) {
            const CorrentiDiGuasto &c = punto.caso(caso);
            const RiduzioneRete &r = c.ramo;
            const AnalisiGuasto analisi
                = analizza_guasto({.V_eff = r.V_eff, .f = r.f, .R = r.Z_k.R, .L = r.L});
            EXPECT_EQ(c.angolo_peggiore_deg, analisi.angolo_peggiore.phi_guasto_deg);
            EXPECT_EQ(c.picco_transitorio, std::fabs(analisi.angolo_peggiore.esatto.valore));
            EXPECT_NEAR(c.picco_transitorio / c.i_p, 1.0, 0.0056) << punto.nome;
            // The same kappa and i_p as the box of the window gives the branch.
            ASSERT_TRUE(analisi.iec.has_value());
            EXPECT_DOUBLE_EQ(c.kappa, analisi.iec->kappa);
            EXPECT_DOUBLE_EQ(c.ramo.I_k, analisi.iec->I_k);
        }
    }
}

// m tends to 2 as kappa tends to 2, and to 0 for a long fault of a resistive
// branch: I_th between I''k and sqrt(3) I''k.
TEST(RadialStudy, HeatOfTheDirectComponentStaysWithinItsLimits)
{
    DatiStudio d = engineers_study(1.05, 0.95);
    d.rete.x_r = 1000;
    d.trasformatore->dato = DatoResistenza::x_r;
    d.trasformatore->valore = 1000;
    d.sezioni.clear();
    d.T_k = 1e-3;
    const CorrentiDiGuasto reactive = studia_rete_radiale(d).punti[0].massimo;
    EXPECT_NEAR(reactive.m, 2, 0.01);
    EXPECT_NEAR(reactive.I_th / reactive.ramo.I_k, std::sqrt(3.0), 0.01);

    d.rete.x_r = 1e-3;
    d.trasformatore->valore = 1e-3;
    d.T_k = 10;
    const CorrentiDiGuasto resistive = studia_rete_radiale(d).punti[0].massimo;
    EXPECT_GT(resistive.m, 0);
    EXPECT_LT(resistive.m, 1e-3);
    EXPECT_NEAR(resistive.I_th / resistive.ramo.I_k, 1, 1e-3);
}

struct StudyRefusal {
    std::string name;
    std::function<void(DatiStudio &)> change;
    Dato dato;
    std::string what;
};

class StudyRefused : public testing::TestWithParam<StudyRefusal>
{ };

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const StudyRefusal study_refusals[] = {
    {"SmallestFactorAboveTheLargest", [](DatiStudio &d) { d.c_min = 1.1; }, Dato::c_min,
     "c_min deve essere minore o uguale a c_max."},
    {"LargestFactorOutOfRange", [](DatiStudio &d) { d.c_max = 2; }, Dato::c_max,
     "c_max deve essere tra 0.8 e 1.2."},
    {"SmallestFactorNotANumber", [](DatiStudio &d) { d.c_min = nan; }, Dato::c_min,
     "c_min deve essere tra 0.8 e 1.2."},
    {"WeakestFeederStrongerThanTheStrongest", [](DatiStudio &d) { d.valore_min = 600e6; },
     Dato::S_kQ_min, "S''kQmin deve essere minore o uguale a S''kQ."},
    {"WeakestFeederCurrentOutOfRange",
     [](DatiStudio &d) {
         d.rete.dato = DatoRete::I_kQ;
         d.rete.valore = 14e3;
         d.valore_min = 0;
     },
     Dato::I_kQ_min, "I''kQmin deve essere tra 1 A e 1000 kA."},
    {"SevenSections", [](DatiStudio &d) { d.sezioni.resize(7, d.sezioni[0]); }, Dato::sezioni,
     "Il numero di sezioni deve essere tra 0 e 6."},
    {"NoFaultDuration", [](DatiStudio &d) { d.T_k = 0; }, Dato::T_k,
     "T_k deve essere tra 0.001 e 10 s."},
    {"NegativeMinimumDelay", [](DatiStudio &d) { d.t_min = -0.01; }, Dato::t_min,
     "t_min deve essere tra 0 e 10 s."},
    // The end temperature counts in the smallest case only, and is refused all the same.
    {"EndTemperatureBelowTwentyDegrees", [](DatiStudio &d) { d.sezioni[0].theta_e = 10; },
     Dato::temperatura, "La temperatura della sezione 1 deve essere tra 20 e 400 °C."},
    // A datum of the network is refused before the second section's, whatever point comes first.
    {"FaultVoltageOnTheNetworkSide", [](DatiStudio &d) { d.U_n = 20e3; }, Dato::U_n,
     "U_n deve essere entro il 10 % di U_rTLV: il guasto è sul lato del trasformatore verso il "
     "guasto."},
};

TEST_P(StudyRefused, NamesTheDatum)
{
    const StudyRefusal &refusal = GetParam();
    DatiStudio data = engineers_study(1.05, 0.95);
    ASSERT_NO_THROW(studia_rete_radiale(data));
    refusal.change(data);
    try {
        studia_rete_radiale(data);
        FAIL() << "accepted";
    } catch (const DatoNonValido &error) {
        EXPECT_EQ(error.dato(), refusal.dato);
        EXPECT_EQ(std::string(error.what()), refusal.what);
    }
}

INSTANTIATE_TEST_SUITE_P(RadialStudy, StudyRefused, testing::ValuesIn(study_refusals),
                         [](const testing::TestParamInfo<StudyRefusal> &info) {
                             return info.param.name;
                         });

TEST(RadialStudy, VoltageFactorsFollowTheLevelOfTheNominalVoltage)
{
    const std::vector<FattoriDiTensione> low = fattori_di_tensione(400);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low[0].c_max, 1.05);
    EXPECT_EQ(low[0].c_min, 0.95);
    EXPECT_EQ(low[1].c_max, 1.10);
    EXPECT_EQ(low[1].c_min, 0.90);
    EXPECT_EQ(fattori_di_tensione(1000).size(), 2u);
    const std::vector<FattoriDiTensione> medium = fattori_di_tensione(20e3);
    ASSERT_EQ(medium.size(), 1u);
    EXPECT_EQ(medium[0].c_max, 1.10);
    EXPECT_EQ(medium[0].c_min, 1.00);
    // Not yet a voltage: every row is offered.
    EXPECT_EQ(fattori_di_tensione(0).size(), 3u);
    EXPECT_EQ(fattori_di_tensione(nan).size(), 3u);
}

TEST(RadialStudy, ConversionsBetweenTheFormsOfADatum)
{
    // 500 MVA at 20 kV: 14.4338 kA.
    EXPECT_NEAR(corrente_da_potenza(500e6, 20e3), 14433.8, 0.05);
    EXPECT_NEAR(potenza_da_corrente(corrente_da_potenza(500e6, 20e3), 20e3) / 500e6, 1, 1e-15);
    // 6.5 kW of 630 kVA, u_k 6 %: r_T 0.0103175, x_T 0.0591063, X/R 5.72876.
    EXPECT_NEAR(rapporto_da_perdite(6500, 630e3, 6).value(), 5.72876, 5e-6);
    // X/R 5: r_T = 0.06 / sqrt(26), 7413.19 W.
    EXPECT_NEAR(perdite_da_rapporto(5, 630e3, 6).value(), 7413.19, 5e-3);
    EXPECT_NEAR(perdite_da_rapporto(rapporto_da_perdite(6500, 630e3, 6).value(), 630e3, 6).value(),
                6500, 1e-9);
    // No losses have no ratio; losses that fill the impedance leave no reactance.
    EXPECT_FALSE(rapporto_da_perdite(0, 630e3, 6));
    EXPECT_FALSE(rapporto_da_perdite(37.8e3, 630e3, 6));
    EXPECT_FALSE(rapporto_da_perdite(6500, nan, 6));
    EXPECT_FALSE(perdite_da_rapporto(5, 630e3, nan));
}

TEST(RadialStudy, BoxLinesNameThePointTheCaseAndTheBreakingFigures)
{
    const StudioRadiale studio = studia_rete_radiale(engineers_study(1.05, 0.95));
    const std::vector<std::string> lines = righe_dal_calcolo_di_rete(studio, 1, Caso::massimo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Dal calcolo di rete: Fine della sezione 1, caso massimo (c = 1.05)");
    EXPECT_EQ(lines[1],
              "Corrente di interruzione simmetrica I_b = I''k (lontano dai generatori): 13.57 kA");
    EXPECT_EQ(lines[2],
              "Componente continua a t_min = 20 ms: i_DC = 3.30 kA, corrente di "
              "interruzione asimmetrica 13.96 kA");
    EXPECT_EQ(righe_dal_calcolo_di_rete(studio, 0, Caso::minimo)[0],
              "Dal calcolo di rete: Morsetti del trasformatore, caso minimo (c = 0.95)");
}

} // namespace
