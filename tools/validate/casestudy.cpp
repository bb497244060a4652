// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/casestudy.h"

#include "model/correnteesatta.h"
#include "model/risultatichiave.h"
#include "tools/validate/eulererrorbound.h"
#include "tools/validate/ngspicerun.h"

#include <cmath>
#include <limits>
#include <utility>

using modello::angolo_di_guasto_peggiore_deg;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CorrenteEsatta;
using modello::dt;
using modello::FaultParameters;
using modello::N_steps;
using modello::picco_esatto;
using modello::picco_iec60909;
using modello::T_end;

// Runs one fault through the stepped model, the exact solution, ngspice and IEC 60909, and gathers
// their peaks and differences. The angle is settled first, since all that follows uses it. The
// trace comes next, because its time points set the span for the peaks and the instants at which
// the currents are compared.
CaseStudy study_case(std::string name, FaultParameters p, bool at_worst_angle)
{
    CaseStudy s;
    s.name = std::move(name);
    const double t_last = static_cast<double>(N_steps - 1) * dt;
    // Adding 0 turns a rounded -0 into 0, so that the table never shows "-0.00".
    if (at_worst_angle)
        p.phi_guasto_deg = std::round(angolo_di_guasto_peggiore_deg(p, t_last) * 100) / 100 + 0.0;
    s.p = p;
    s.at_worst_angle = at_worst_angle;

    s.trace = calcola_corrente_eulero(p);
    s.shown_peak = corrente_di_picco(s.trace);
    // Stops at the first sample that is not finite, so an overflow cannot become the peak sample.
    // Of equal magnitudes the earliest is kept.
    for (std::size_t k = 0; k < s.trace.i.size(); ++k) {
        if (!std::isfinite(s.trace.i[k])) {
            s.first_non_finite = k;
            break;
        }
        if (std::fabs(s.trace.i[k]) > std::fabs(s.trace.i[s.peak_sample]))
            s.peak_sample = k;
    }

    const CorrenteEsatta exact(p);
    s.exact = picco_esatto(exact, s.trace.t.back());
    const SpiceTrace spice = run_ngspice(p, T_end);
    // The simulation runs to T_end, but its peak is sought only up to the last sample, the same
    // span as the exact one.
    s.spice = spice_peak(spice, s.trace.t.back());
    s.spice_version = spice.version;
    s.iec = picco_iec60909(p);

    const std::vector<double> bounds = euler_error_bounds(p, dt, s.trace.i.size());
    for (std::size_t k = 0; k < s.trace.i.size(); ++k) {
        const double t = s.trace.t[k];
        double error = std::fabs(s.trace.i[k] - exact.valore(t));
        // A NaN would fail the comparison below and leave the largest error untouched; infinity is
        // recorded.
        if (std::isnan(error))
            error = std::numeric_limits<double>::infinity();
        if (error > s.largest_error) {
            s.largest_error = error;
            s.largest_error_sample = k;
        }
        // Once false it stays false, so one sample beyond its own bound decides the case.
        s.within_bound = s.within_bound && error <= bounds[k];
        s.largest_bound = std::fmax(s.largest_bound, bounds[k]);
        s.largest_spice_error
            = std::fmax(s.largest_spice_error, std::fabs(current_at(spice, t) - exact.valore(t)));
    }
    return s;
}
