// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "model/piccoesatto.h"

#include <stdexcept>
#include <string>
#include <vector>

// The branch current of one transient run of the circuit simulator, at the
// simulator's own time points (s, A), and the simulator's name and version.
struct SpiceTrace {
    std::vector<double> t;
    std::vector<double> i;
    std::string version;
};

class SpiceFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The netlist of the branch: the sine source with the fault angle as its
// phase (a constant source at f = 0), R, and L starting with no current; a
// transient run to t_stop with steps of at most 1 us, trapezoidal
// integration and tolerances far below the errors under study; the current
// written to `output` with all its digits.
std::string branch_netlist(const modello::FaultParameters &p, double t_stop,
                           const std::string &output);

// Runs `ngspice -b` on that netlist in a fresh temporary folder, reads the
// current back and removes the folder. Throws SpiceFailure, with the
// simulator's output, when ngspice is missing, fails or writes nothing.
SpiceTrace run_ngspice(const modello::FaultParameters &p, double t_stop);

// The current at time t, interpolated between the simulator's points.
double current_at(const SpiceTrace &trace, double t);

// The largest absolute current on [0, t_last]: the largest point, moved to the
// top of the parabola through it and its neighbours.
modello::PiccoCorrente spice_peak(const SpiceTrace &trace, double t_last);
