// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/riduzionerete.h"

#include "model/correnteeulero.h"
#include "model/piccoiec60909.h"
#include "model/risultatichiave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::DatiRete;
using modello::Dato;
using modello::DatoNonValido;
using modello::DatoResistenza;
using modello::DatoRete;
using modello::Impedenza;
using modello::Linea;
using modello::picco_iec60909;
using modello::PiccoIec60909;
using modello::ReteAMonte;
using modello::riduci_a_un_ramo;
using modello::RiduzioneRete;
using modello::Trasformatore;

namespace {

// The figures below are worked out by hand to six significant digits.
constexpr double hand_tolerance = 1e-5;

void expect_near(double actual, double expected, const char *what)
{
    EXPECT_NEAR(actual / expected, 1.0, hand_tolerance)
        << what << ": " << actual << " instead of " << expected;
}

void expect_near(const Impedenza &actual, const Impedenza &expected, const char *what)
{
    expect_near(actual.R, expected.R, what);
    expect_near(actual.X, expected.X, what);
}

// 20 kV network of 500 MVA, X/R 10, c_Q 1.10.
ReteAMonte network_500_MVA()
{
    return {.U_nQ = 20e3, .c_Q = 1.1, .dato = DatoRete::S_kQ, .valore = 500e6, .x_r = 10};
}

// 630 kVA, u_kr 6 %, 20 kV / 0.4 kV, X/R 5.
Trasformatore transformer_630_kVA(bool K_T)
{
    return {.S_rT = 630e3,
            .u_kr = 6,
            .dato = DatoResistenza::x_r,
            .valore = 5,
            .U_rTHV = 20e3,
            .U_rTLV = 400,
            .correzione_K_T = K_T};
}

struct Case {
    std::string name;
    DatiRete data;
    // Expected, all referred to the fault's voltage.
    Impedenza Z_Q;
    std::optional<Impedenza> Z_T;
    double K_T;
    std::vector<Impedenza> Z_L;
    Impedenza Z_k;
    double V_eff;
    double L;
    double I_k;
    double i_p; // IEC 60909: kappa sqrt(2) I''k, kappa = 1.02 + 0.98 e^(-3 R/X)
};

class Reduction : public testing::TestWithParam<Case>
{ };

// The transformer from its losses and a cable behind it. Built by a function:
// GCC 12 takes the vector of lines inside a static table's initialiser for
// one that may be destroyed uninitialised.
DatiRete losses_and_cable()
{
    DatiRete data{.U_n = 400,
                  .c = 1.05,
                  .c_max = 1.05,
                  .f = 50,
                  .rete
                  = {.U_nQ = 20e3, .c_Q = 1.1, .dato = DatoRete::I_kQ, .valore = 12.5e3, .x_r = 10},
                  .trasformatore = Trasformatore{.S_rT = 630e3,
                                                 .u_kr = 6,
                                                 .dato = DatoResistenza::P_krT,
                                                 .valore = 6500,
                                                 .U_rTHV = 20e3,
                                                 .U_rTLV = 400}};
    data.linee.push_back(Linea{.R_1 = 0.0754, .X_1 = 0.08, .lunghezza = 0.05});
    return data;
}

const Case cases[] = {
    // Z_Q = c_Q U_nQ^2 / S''kQ = 1.1 * 20000^2 / 500e6 = 0.88 ohm;
    // R_Q = 0.88 / sqrt(1 + 10^2) = 0.0875633, X_Q = 10 R_Q = 0.875633.
    // V_eff = 1.1 * 20000 / sqrt(3) = 12701.7 V; L = 0.875633 / (100 pi) = 2.78723e-3 H;
    // I''k = 12701.7 / 0.88 = 14433.8 A, which is S''kQ / (sqrt(3) U_nQ) as c = c_Q.
    // kappa = 1.02 + 0.98 e^-0.3 = 1.74600; i_p = 1.746 * sqrt(2) * 14433.8 = 35640.1 A.
    {"FeederAloneFromItsPower",
     {.U_n = 20e3, .c = 1.1, .f = 50, .rete = network_500_MVA()},
     {0.0875633, 0.875633},
     std::nullopt,
     1,
     {},
     {0.0875633, 0.875633},
     12701.7,
     2.78723e-3,
     14433.8,
     35640.1},
    // Z_Q = c_Q U_nQ / (sqrt(3) I''kQ) = 1.05 * 400 / (sqrt(3) * 20000) = 0.0121244 ohm;
    // R_Q = 0.0121244 / sqrt(10) = 3.83406e-3, X_Q = 3 R_Q = 0.0115022.
    // V_eff = 1.05 * 400 / sqrt(3) = 242.487 V; L = 0.0115022 / (100 pi) = 3.66126e-5 H;
    // I''k = 242.487 / 0.0121244 = 20000 A, I''kQ itself.
    // kappa = 1.02 + 0.98 e^-1 = 1.38052; i_p = 1.38052 * sqrt(2) * 20000 = 39047.1 A.
    {"FeederAloneFromItsCurrent",
     {.U_n = 400,
      .c = 1.05,
      .c_max = 1.05,
      .f = 50,
      .rete = {.U_nQ = 400, .c_Q = 1.05, .dato = DatoRete::I_kQ, .valore = 20e3, .x_r = 3}},
     {3.83406e-3, 0.0115022},
     std::nullopt,
     1,
     {},
     {3.83406e-3, 0.0115022},
     242.487,
     3.66126e-5,
     20000,
     39047.1},
    // Network: 0.88 ohm at 20 kV (above), / t_r^2 = / (20000 / 400)^2 = / 2500:
    // Z_Qt = 0.352 mohm, R_Qt = 0.0350253 mohm, X_Qt = 0.350253 mohm.
    // Transformer: Z_T = u_kr U_rTLV^2 / S_rT = 0.06 * 400^2 / 630e3 = 15.2381 mohm;
    // R_T = 15.2381 / sqrt(26) = 2.98844 mohm, X_T = 5 R_T = 14.9422 mohm;
    // x_T = 0.06 * 5 / sqrt(26) = 0.0588348;
    // K_T = 0.95 c_max / (1 + 0.6 x_T) = 0.95 * 1.05 / 1.0353009 = 0.963488;
    // Z_TK = K_T Z_T = 2.87932 + j 14.3966 mohm.
    // Sum: R_k = 2.91435 mohm, X_k = 14.7469 mohm, |Z_k| = 15.0321 mohm.
    // V_eff = 242.487 V; L = 14.7469e-3 / (100 pi) = 4.69407e-5 H;
    // I''k = 242.487 / 15.0321e-3 = 16131.3 A.
    // X/R = 5.06009, kappa = 1.02 + 0.98 e^(-3 / 5.06009) = 1.56168; i_p = 35626.8 A.
    {"TransformerOnTheNetworkWithItsCorrection",
     {.U_n = 400,
      .c = 1.05,
      .c_max = 1.05,
      .f = 50,
      .rete = network_500_MVA(),
      .trasformatore = transformer_630_kVA(true)},
     {0.0350253e-3, 0.350253e-3},
     Impedenza{2.87932e-3, 14.3966e-3},
     0.963488,
     {},
     {2.91435e-3, 14.7469e-3},
     242.487,
     4.69407e-5,
     16131.3,
     35626.8},
    // As above with K_T = 1: Z_T = 2.98844 + j 14.9422 mohm;
    // R_k = 3.02346 mohm, X_k = 15.2924 mohm, |Z_k| = 15.5885 mohm;
    // L = 4.86773e-5 H; I''k = 242.487 / 15.5885e-3 = 15555.6 A;
    // X/R = 5.05792, kappa = 1.56154, i_p = 34352.2 A: 3.6 % below the corrected one.
    {"TransformerOnTheNetworkWithoutItsCorrection",
     {.U_n = 400,
      .c = 1.05,
      .c_max = 1.05,
      .f = 50,
      .rete = network_500_MVA(),
      .trasformatore = transformer_630_kVA(false)},
     {0.0350253e-3, 0.350253e-3},
     Impedenza{2.98844e-3, 14.9422e-3},
     1,
     {},
     {3.02346e-3, 15.2924e-3},
     242.487,
     4.86773e-5,
     15555.6,
     34352.2},
    // Network: Z_Q = 1.1 * 20000 / (sqrt(3) * 12500) = 1.01614 ohm, / 2500 = 0.406455 mohm;
    // R_Qt = 0.0404437 mohm, X_Qt = 0.404437 mohm.
    // Transformer from its losses, per unit of U_rTLV^2 / S_rT = 0.253968 ohm:
    // r_T = P_krT / S_rT = 6500 / 630e3 = 0.0103175; x_T = sqrt(0.06^2 - r_T^2) = 0.0591063;
    // K_T = 0.9975 / (1 + 0.6 * 0.0591063) = 0.963336;
    // Z_TK = 0.963336 * 0.253968 * (r_T + j x_T) = 2.52424 + j 14.4608 mohm.
    // Cable: 50 m of 0.0754 + j 0.08 ohm/km = 3.77 + j 4 mohm.
    // Sum: R_k = 6.33468 mohm, X_k = 18.8652 mohm, |Z_k| = 19.9003 mohm;
    // L = 6.00498e-5 H; I''k = 242.487 / 19.9003e-3 = 12185.1 A;
    // X/R = 2.97808, kappa = 1.37788, i_p = 23744.0 A.
    {"TransformerFromItsLossesAndACable",
     losses_and_cable(),
     {0.0404437e-3, 0.404437e-3},
     Impedenza{2.52424e-3, 14.4608e-3},
     0.963336,
     {Impedenza{3.77e-3, 4e-3}},
     {6.33468e-3, 18.8652e-3},
     242.487,
     6.00498e-5,
     12185.1,
     23744.0},
};

TEST_P(Reduction, GivesTheHandWorkedBranch)
{
    const Case &expected = GetParam();
    const RiduzioneRete r = riduci_a_un_ramo(expected.data);

    expect_near(r.Z_Q, expected.Z_Q, "Z_Q");
    ASSERT_EQ(r.Z_T.has_value(), expected.Z_T.has_value());
    if (expected.Z_T)
        expect_near(*r.Z_T, *expected.Z_T, "Z_T");
    expect_near(r.K_T, expected.K_T, "K_T");
    ASSERT_EQ(r.Z_L.size(), expected.Z_L.size());
    for (std::size_t k = 0; k < r.Z_L.size(); ++k)
        expect_near(r.Z_L[k], expected.Z_L[k], "Z_L");
    expect_near(r.Z_k, expected.Z_k, "Z_k");
    expect_near(r.V_eff, expected.V_eff, "V_eff");
    EXPECT_EQ(r.f, expected.data.f);
    expect_near(r.L, expected.L, "L");
    expect_near(r.I_k, expected.I_k, "I''k");
}

// The branch, typed into the window, peaks at 0 degrees within 0.5 % of the
// IEC i_p worked out by hand: the reduction feeds the window the right network.
TEST_P(Reduction, BranchPeaksAsIecSaysInTheWindow)
{
    const Case &expected = GetParam();
    const RiduzioneRete r = riduci_a_un_ramo(expected.data);

    const std::optional<PiccoIec60909> iec = picco_iec60909({r.V_eff, r.f, r.Z_k.R, r.L});
    ASSERT_TRUE(iec.has_value());
    expect_near(iec->I_k, r.I_k, "I''k of IEC 60909");
    expect_near(iec->i_p, expected.i_p, "i_p");

    const double peak = corrente_di_picco(calcola_corrente_eulero(r.V_eff, r.f, r.Z_k.R, r.L, 0));
    EXPECT_NEAR(peak / expected.i_p, 1.0, 0.005) << peak;
}

INSTANTIATE_TEST_SUITE_P(NetworkReduction, Reduction, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// A complete case, transformer and cable, for changing one datum at a time.
DatiRete complete_case()
{
    return cases[4].data;
}

struct Refusal {
    std::string name;
    std::function<void(DatiRete &)> change;
    Dato dato;
    std::string motivo_begins;
    std::size_t linea = 0; // the line the datum belongs to, from 1
};

class Refused : public testing::TestWithParam<Refusal>
{ };

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const Refusal refusals[] = {
    {"NoNominalVoltage", [](DatiRete &d) { d.U_n = 0; }, Dato::U_n,
     "deve essere tra 100 V e 1000 kV"},
    {"NominalVoltageNotANumber", [](DatiRete &d) { d.U_n = nan; }, Dato::U_n, "deve essere tra"},
    {"NegativeVoltageFactor", [](DatiRete &d) { d.c = -1.1; }, Dato::c,
     "deve essere tra 0.8 e 1.2"},
    {"VoltageFactorAboveItsLargest", [](DatiRete &d) { d.c = 1.1; }, Dato::c,
     "deve essere minore o uguale a c_max"},
    {"LargestVoltageFactorOutOfRange", [](DatiRete &d) { d.c_max = 1.5; }, Dato::c_max,
     "deve essere tra 0.8 e 1.2"},
    {"NoFrequency", [](DatiRete &d) { d.f = 0; }, Dato::f, "deve essere tra 10 e 1000 Hz"},
    // The peak search walks cells of a 400th of a period: a frequency without
    // a bound would make its work unbounded.
    {"FrequencyOfAMegahertz", [](DatiRete &d) { d.f = 1e6; }, Dato::f, "deve essere tra 10"},
    {"NoNetworkVoltage", [](DatiRete &d) { d.rete.U_nQ = 0; }, Dato::U_nQ, "deve essere tra"},
    {"NoNetworkVoltageFactor", [](DatiRete &d) { d.rete.c_Q = 0; }, Dato::c_Q,
     "deve essere tra 0.8"},
    {"NoShortCircuitPower",
     [](DatiRete &d) {
         d.rete.dato = DatoRete::S_kQ;
         d.rete.valore = 0;
     },
     Dato::S_kQ, "deve essere tra 1 kVA e 1000000 MVA"},
    {"NegativeShortCircuitCurrent", [](DatiRete &d) { d.rete.valore = -12.5e3; }, Dato::I_kQ,
     "deve essere tra 1 A e 1000 kA"},
    {"InfiniteShortCircuitCurrent", [](DatiRete &d) { d.rete.valore = inf; }, Dato::I_kQ,
     "deve essere tra"},
    {"NoNetworkRatio", [](DatiRete &d) { d.rete.x_r = 0; }, Dato::x_r_Q,
     "deve essere tra 0.001 e 1000"},
    {"NetworkAtAnotherVoltageWithoutTransformer", [](DatiRete &d) { d.trasformatore.reset(); },
     Dato::U_nQ, "deve essere uguale a U_n"},
    {"NoRatedPower", [](DatiRete &d) { d.trasformatore->S_rT = 0; }, Dato::S_rT,
     "deve essere tra 1 kVA"},
    {"NoShortCircuitVoltage", [](DatiRete &d) { d.trasformatore->u_kr = 0; }, Dato::u_kr,
     "deve essere maggiore di zero e minore di 100"},
    {"ShortCircuitVoltageOfAHundredPerCent", [](DatiRete &d) { d.trasformatore->u_kr = 100; },
     Dato::u_kr, "deve essere maggiore di zero e minore di 100"},
    {"NegativeLosses", [](DatiRete &d) { d.trasformatore->valore = -1; }, Dato::P_krT,
     "deve essere maggiore o uguale a zero"},
    // u_kr S_rT / 100 = 37.8 kW: the resistance alone would make up Z_T.
    {"LossesAsLargeAsTheImpedance", [](DatiRete &d) { d.trasformatore->valore = 37.8e3; },
     Dato::P_krT, "deve essere minore di u_kr·S_rT/100"},
    {"NoTransformerRatio",
     [](DatiRete &d) {
         d.trasformatore->dato = DatoResistenza::x_r;
         d.trasformatore->valore = 0;
     },
     Dato::x_r_T, "deve essere tra 0.001 e 1000"},
    {"NoHighVoltage", [](DatiRete &d) { d.trasformatore->U_rTHV = 0; }, Dato::U_rTHV,
     "deve essere tra"},
    {"NoLowVoltage", [](DatiRete &d) { d.trasformatore->U_rTLV = -400; }, Dato::U_rTLV,
     "deve essere tra"},
    // The fault typed on the network's side of a 20/0.4 kV transformer: without
    // the check it gave 1184.5 kA as a valid branch.
    {"FaultVoltageOnTheOtherSideOfTheTransformer", [](DatiRete &d) { d.U_n = 20e3; }, Dato::U_n,
     "deve essere entro il 10 % di U_rTLV"},
    {"FaultVoltageElevenPerCentFromTheRatedOne", [](DatiRete &d) { d.U_n = 444.5; }, Dato::U_n,
     "deve essere entro il 10 % di U_rTLV"},
    {"TransformerOnAnotherNetwork", [](DatiRete &d) { d.trasformatore->U_rTHV = 10e3; },
     Dato::U_rTHV, "deve essere entro il 10 % di U_nQ"},
    // Each voltage is checked against its range before any comparison, so that
    // huge ones are out of range, not a mismatch of an overflowed difference.
    {"VoltagesBeyondAnyNetworkWithoutTransformer",
     [](DatiRete &d) {
         d.trasformatore.reset();
         d.U_n = d.rete.U_nQ = 1e306;
     },
     Dato::U_n, "deve essere tra 100 V e 1000 kV"},
    // 1e306 kV in volts: infinite.
    {"InfiniteVoltagesWithoutTransformer",
     [](DatiRete &d) {
         d.trasformatore.reset();
         d.U_n = d.rete.U_nQ = inf;
     },
     Dato::U_n, "deve essere tra 100 V e 1000 kV"},
    {"NegativeLineResistance", [](DatiRete &d) { d.linee[0].R_1 = -0.1; }, Dato::R_1,
     "deve essere tra 0 e 1000 Ohm/km", 1},
    {"NegativeLineReactance", [](DatiRete &d) { d.linee[0].X_1 = -0.1; }, Dato::X_1,
     "deve essere tra 0 e 1000 Ohm/km", 1},
    {"NegativeLength", [](DatiRete &d) { d.linee[0].lunghezza = -0.05; }, Dato::lunghezza,
     "deve essere tra 0 e 1000 km", 1},
    {"LineColderThanTwentyDegrees", [](DatiRete &d) { d.linee[0].temperatura = 0; },
     Dato::temperatura, "deve essere tra 20 e 400 °C", 1},
    {"SecondLineNamedByItsNumber",
     [](DatiRete &d) { d.linee.push_back({.R_1 = 0.1, .X_1 = nan, .lunghezza = 0.01}); }, Dato::X_1,
     "deve essere tra", 2},
    {"SevenLines", [](DatiRete &d) { d.linee.resize(7, d.linee[0]); }, Dato::sezioni,
     "deve essere tra 0 e 6"},
    // 1e300 km of 1e300 ohm/km, which once gave an impedance beyond the range
    // of a double, is now out of the ranges that keep every branch finite.
    {"LineBeyondTheRangeOfNumbers",
     [](DatiRete &d) {
         d.linee[0].R_1 = 1e300;
         d.linee[0].lunghezza = 1e300;
     },
     Dato::R_1, "deve essere tra", 1},
    // A network so small that U_nQ^2, and with it the branch, would round to zero.
    {"BranchTooSmallForANumber",
     [](DatiRete &d) {
         d.trasformatore.reset();
         d.linee.clear();
         d.U_n = d.rete.U_nQ = 1e-170;
         d.rete.dato = DatoRete::S_kQ;
     },
     Dato::U_n, "deve essere tra"},
};

TEST_P(Refused, NamesTheDatumAndWhy)
{
    const Refusal &refusal = GetParam();
    DatiRete data = complete_case();
    ASSERT_NO_THROW(riduci_a_un_ramo(data));
    refusal.change(data);
    try {
        riduci_a_un_ramo(data);
        FAIL() << "accepted";
    } catch (const DatoNonValido &error) {
        EXPECT_EQ(error.dato(), refusal.dato);
        EXPECT_EQ(error.linea(), refusal.linea);
        EXPECT_EQ(error.motivo().rfind(refusal.motivo_begins, 0), 0u) << error.motivo();
        // what() begins with the datum's symbol, and a line's datum names its line.
        const std::string what = error.what();
        EXPECT_GT(what.size(), error.motivo().size()) << what;
        EXPECT_EQ(what.substr(what.size() - error.motivo().size()), error.motivo());
        if (refusal.linea != 0) {
            EXPECT_NE(what.find("della sezione " + std::to_string(refusal.linea)),
                      std::string::npos)
                << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NetworkReduction, Refused, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal> &info) {
                             return info.param.name;
                         });

TEST(NetworkReduction, RefusalIsAnInvalidArgumentWithTheSymbol)
{
    DatiRete data = complete_case();
    data.trasformatore->u_kr = 0;
    EXPECT_THROW(
        {
            try {
                riduci_a_un_ramo(data);
            } catch (const std::invalid_argument &error) {
                EXPECT_EQ(std::string(error.what()),
                          "u_kr deve essere maggiore di zero e minore di 100.");
                throw;
            }
        },
        std::invalid_argument);
}

// The edges of the ranges that are still valid data.
TEST(NetworkReduction, AcceptsLosslessTransformerEmptyLineAndOffNominalRatio)
{
    DatiRete data = complete_case();
    data.trasformatore->valore = 0; // P_krT: the whole of u_kr is reactance
    data.linee[0].lunghezza = 0;
    data.trasformatore->U_rTLV = 420; // a ratio other than U_nQ / U_n
    const RiduzioneRete r = riduci_a_un_ramo(data);
    EXPECT_EQ(r.Z_T->R, 0.0);
    EXPECT_DOUBLE_EQ(r.x_T, 0.06);
    EXPECT_EQ(r.Z_L[0].R, 0.0);
    EXPECT_EQ(r.Z_L[0].X, 0.0);
    // Z_Q referred by (420 / 20000)^2, Z_T on 420 V.
    const double Z_Q
        = 1.1 * 20e3 / (std::numbers::sqrt3 * 12.5e3) * (420.0 / 20e3) * (420.0 / 20e3);
    EXPECT_DOUBLE_EQ(std::hypot(r.Z_Q.R, r.Z_Q.X), Z_Q);
    EXPECT_DOUBLE_EQ(r.Z_T->X, r.K_T * 0.06 * 420 * 420 / 630e3);
    EXPECT_DOUBLE_EQ(r.Z_k.R, r.Z_Q.R);
}

// The case of the smallest currents: c_min in V_eff, but K_T still with c_max
// (IEC 60909-0, 6.3.3). Taking c there once gave 0.95 * 0.95 / (1 + 0.6 x_T)
// and a current 8 % too large.
TEST(NetworkReduction, SmallestCurrentsKeepTheCorrectionOfTheLargest)
{
    DatiRete data = complete_case();
    const RiduzioneRete largest = riduci_a_un_ramo(data);
    data.c = 0.95;
    const RiduzioneRete smallest = riduci_a_un_ramo(data);
    // K_T = 0.95 * 1.05 / (1 + 0.6 * 0.0591063), as in the case above.
    expect_near(smallest.K_T, 0.963336, "K_T");
    EXPECT_EQ(smallest.K_T, largest.K_T);
    EXPECT_EQ(smallest.Z_k.R, largest.Z_k.R);
    EXPECT_EQ(smallest.Z_k.X, largest.Z_k.X);
    // V_eff = 0.95 * 400 / sqrt(3) = 219.393 V; I''k = 12185.1 * 0.95 / 1.05 = 11024.6 A.
    expect_near(smallest.V_eff, 219.393, "V_eff");
    expect_near(smallest.I_k, 11024.6, "I''k");
}

// R = [1 + 0.004 (160 - 20)] R_20 = 1.56 R_20; X stays.
TEST(NetworkReduction, LineResistanceTakesItsTemperature)
{
    DatiRete data = complete_case();
    data.linee[0].temperatura = 160;
    const RiduzioneRete r = riduci_a_un_ramo(data);
    // 50 m of 0.0754 ohm/km: 3.77 mohm at 20 °C, 5.8812 mohm at 160 °C.
    expect_near(r.Z_L[0].R, 5.8812e-3, "R_L");
    expect_near(r.Z_L[0].X, 4e-3, "X_L");
    // The sum: 6.33468 mohm of the case above plus the heating, 2.1112 mohm.
    expect_near(r.Z_k.R, 8.44588e-3, "R_k");
}

} // namespace
