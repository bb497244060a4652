// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "tools/validate/eulererrorbound.h"
#include "tools/validate/ngspicerun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using modello::calcola_corrente_eulero;
using modello::CorrenteEsatta;
using modello::CurrentTrace;
using modello::dt;
using modello::FaultParameters;
using modello::N_steps;
using modello::T_end;

namespace {

struct SimulatorCase {
    std::string name;
    FaultParameters p;
};

using AgainstSimulator = testing::TestWithParam<SimulatorCase>;

} // namespace

// ngspice integrates the same branch with its own method and a step 50 times
// shorter, so it stands in for the exact current; the model must stay within
// the error bound of explicit Euler from it at every sample. The simulator is
// held against the exact current first, so that a wrong netlist or a misread
// output fails here and not as a fault of the model.
TEST_P(AgainstSimulator, ModelStaysWithinTheEulerBoundOfTheSimulatedCurrent)
{
    const FaultParameters &p = GetParam().p;
    SpiceTrace spice;
    try {
        spice = run_ngspice(p, T_end);
    } catch (const SpiceFailure &failure) {
        FAIL() << failure.what();
    }
    const CorrenteEsatta exact(p);
    const CurrentTrace trace = calcola_corrente_eulero(p);
    ASSERT_EQ(trace.t.size(), N_steps);

    // No current of the branch is larger than this; the simulator runs about
    // a hundred times closer to the exact current than this tolerance.
    const double scale
        = std::fabs(exact.ampiezza_di_regime()) + std::fabs(exact.componente_unidirezionale());
    const double simulator_tolerance = 1e-6 * scale;
    for (std::size_t k = 0; k < spice.t.size(); ++k)
        ASSERT_NEAR(spice.i[k], exact.valore(spice.t[k]), simulator_tolerance)
            << "ngspice at t = " << spice.t[k] << " s";
    for (const double t : trace.t)
        ASSERT_NEAR(current_at(spice, t), exact.valore(t), simulator_tolerance)
            << "ngspice read between its points at t = " << t << " s";

    const std::vector<double> bounds = euler_error_bounds(p, dt, trace.t.size());
    for (std::size_t k = 0; k < trace.t.size(); ++k) {
        // The bound is for the source sampled at k dt.
        ASSERT_NEAR(trace.t[k], static_cast<double>(k) * dt, 1e-15);
        ASSERT_NEAR(trace.i[k], current_at(spice, trace.t[k]), bounds[k] + simulator_tolerance)
            << "at sample " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Simulator, AgainstSimulator,
    testing::Values(SimulatorCase{"defaults", {}},
                    // X/R 50 at the worst angle: the offset hardly decays in the window.
                    SimulatorCase{"x_over_r_50_phi_0", {.R = 0.00628, .phi_guasto_deg = 0}},
                    // R dt / L = 1: the first steps are far off, the rest follows the source.
                    SimulatorCase{"r_dt_over_l_1", {.R = 1, .L = 50e-6}}),
    [](const auto &info) { return info.param.name; });
