// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

namespace modello {

// The closed-form current of the series R-L branch switched at t = 0, with no
// current, onto V_eff sqrt(2) sin(omega t + phi):
//   i(t) = I_ac sin(omega t + phi - theta) - I_ac sin(phi - theta) e^(-t / tau),
// with I_ac = V_eff sqrt(2) / |R + j omega L|, theta = arg(R + j omega L) and
// tau = L / R. At f = 0 it is the step response of the constant source.
// R and L are taken as they come: the caller checks them.
class CorrenteEsatta
{
public:
    explicit CorrenteEsatta(const FaultParameters &p);

    // Current at t seconds after the fault, A, and its slope, A/s.
    double valore(double t) const;
    double derivata(double t) const;
    // The two parts of valore(t): the steady sinusoid I_ac sin(omega t + phi - theta)
    // and the decaying part -I_ac sin(phi - theta) e^(-t / tau), A.
    double alternata(double t) const;
    double unidirezionale(double t) const;

    // Amplitude of the steady sinusoid, A.
    double ampiezza_di_regime() const { return I_ac; }
    // Value at t = 0 of the decaying part that cancels the steady current there, A.
    double componente_unidirezionale() const { return I_dc; }
    // L / R, s.
    double costante_di_tempo() const { return tau; }
    // 2 pi f, rad/s.
    double pulsazione() const { return omega; }

private:
    double I_ac;
    double I_dc;
    double omega;
    double alpha; // phi - theta
    double tau;
};

} // namespace modello
