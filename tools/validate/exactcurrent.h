// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/validate/faultparameters.h"

// The closed-form current of the series R-L branch switched at t = 0, with no
// current, onto V_eff sqrt(2) sin(omega t + phi):
//   i(t) = I_ac sin(omega t + phi - theta) - I_ac sin(phi - theta) e^(-t / tau),
// with I_ac = V_eff sqrt(2) / |R + j omega L|, theta = arg(R + j omega L) and
// tau = L / R. At f = 0 it is the step response of the constant source.
class ExactCurrent
{
public:
    explicit ExactCurrent(const FaultParameters &p);

    double at(double t) const;
    double derivative(double t) const;

    // Amplitude of the steady sinusoid, A.
    double steady_amplitude() const { return I_ac; }
    // Value at t = 0 of the decaying part that cancels the steady current there, A.
    double offset() const { return I_dc; }
    double time_constant() const { return tau; }
    double angular_frequency() const { return omega; }

private:
    double I_ac;
    double I_dc;
    double omega;
    double alpha; // phi - theta
    double tau;
};
