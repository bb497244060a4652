// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// The model against the floor for its arithmetic: a bare loop, in this binary,
// that runs the same 1999-step recurrence into a buffer allocated once.

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/studiometodo.h"
#include "model/studioradiale.h"
#include "model/testostudio.h"
#include "statistics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::CurrentTrace;
using modello::dt;
using modello::FaultParameters;
using modello::N_steps;

namespace {

// Hides the values from the optimiser, so that neither benchmark can fold the
// recurrence at compile time.
FaultParameters opaque_defaults()
{
    FaultParameters p;
    benchmark::DoNotOptimize(p);
    return p;
}

// The recurrence of calcola_corrente_eulero, operation for operation (the same
// argument of the sine, the same order of the arithmetic), so that both give
// bit-identical currents; only the time vector and the two allocations are gone.
void bare_recurrence(const FaultParameters &p, double *current)
{
    const double V_picco = p.V_eff * std::numbers::sqrt2;
    const double omega = 2.0 * std::numbers::pi * p.f;
    const double phi_guasto_rad = p.phi_guasto_deg * (std::numbers::pi / 180.0);
    current[0] = 0.0;
    for (std::size_t k = 0; k + 1 < N_steps; ++k) {
        const double t_k = static_cast<double>(k) * dt;
        const double V_t_k = V_picco * std::sin(omega * t_k + phi_guasto_rad);
        const double di_dt_k = (V_t_k - p.R * current[k]) / p.L;
        current[k + 1] = current[k] + dt * di_dt_k;
    }
}

void model_defaults(benchmark::State &state)
{
    for (auto _ : state) {
        const FaultParameters p = opaque_defaults();
        CurrentTrace trace = calcola_corrente_eulero(p);
        benchmark::DoNotOptimize(trace.i.data());
        benchmark::DoNotOptimize(trace.t.data());
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = static_cast<double>(N_steps - 1);
}

void bare_loop(benchmark::State &state)
{
    std::vector<double> buffer(N_steps);
    for (auto _ : state) {
        const FaultParameters p = opaque_defaults();
        bare_recurrence(p, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = static_cast<double>(N_steps - 1);
}

// Every figure of a run beside the exact solution and IEC 60909; Arg is the
// frequency, 400 Hz having the finest search grid of the usual ones.
void analysis(benchmark::State &state)
{
    for (auto _ : state) {
        FaultParameters p = opaque_defaults();
        p.f = static_cast<double>(state.range(0));
        AnalisiGuasto analisi = analizza_guasto(p);
        benchmark::DoNotOptimize(analisi);
        benchmark::ClobberMemory();
    }
}

// The dialog's work at every keystroke: a radial study of a transformer and
// six sections, seven points in both cases; Arg is the frequency, 1000 Hz the
// largest the study takes and the finest search grid of its peaks.
void radial_study(benchmark::State &state)
{
    modello::DatiStudio d;
    d.U_n = 400;
    d.c_max = 1.05;
    d.c_min = 0.95;
    d.f = static_cast<double>(state.range(0));
    d.rete = {.U_nQ = 20e3, .c_Q = 1.1, .valore = 500e6, .x_r = 10};
    d.trasformatore = modello::Trasformatore{
        .S_rT = 630e3, .u_kr = 6, .valore = 6500, .U_rTHV = 20e3, .U_rTLV = 400};
    d.sezioni.assign(modello::sezioni_al_massimo,
                     {.R_1 = 0.0754, .X_1 = 0.08, .lunghezza = 0.03, .theta_e = 160});
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        modello::StudioRadiale studio = modello::studia_rete_radiale(d);
        benchmark::DoNotOptimize(studio);
        benchmark::ClobberMemory();
    }
}

// What the study of the step computes when r changes: the three methods over the
// default 100 ms, their errors against the exact current, the exact curve and the
// note. Arg is r in thousandths: 5 is the model's step at the defaults, 1250 the
// oscillating explicit step.
void study_of_a_step(benchmark::State &state)
{
    for (auto _ : state) {
        const FaultParameters g = opaque_defaults();
        const double r = static_cast<double>(state.range(0)) / 1000;
        const modello::StudioDelPasso studio
            = modello::studia_passo(g, modello::passo_dal_rapporto(g.R, g.L, r), 0.1);
        std::vector<std::string> nota = modello::nota_dello_studio(studio);
        benchmark::DoNotOptimize(studio.metodi.data());
        benchmark::DoNotOptimize(nota.data());
        benchmark::ClobberMemory();
    }
}

// The order plot of the default branch, which a new run of the main window asks for.
void order_plot(benchmark::State &state)
{
    std::size_t steps = 0;
    for (auto _ : state) {
        const modello::Convergenza c = modello::convergenza(opaque_defaults());
        steps = c.passi_integrati;
        benchmark::DoNotOptimize(c.errore_massimo.data());
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = static_cast<double>(steps);
}

// Both benchmarks must compute the same thing, or their ratio means nothing.
bool same_currents()
{
    const FaultParameters p;
    const CurrentTrace trace = calcola_corrente_eulero(p);
    std::vector<double> buffer(N_steps);
    bare_recurrence(p, buffer.data());
    return trace.i == buffer;
}

} // namespace

int main(int argc, char **argv)
{
    if (!same_currents()) {
        std::fputs("bench_model: the bare loop does not reproduce the model\n", stderr);
        return EXIT_FAILURE;
    }
    // Each repetition runs for at least 50 ms and reports its mean.
    for (auto *b : {benchmark::RegisterBenchmark("model/calcola_corrente_eulero", model_defaults),
                    benchmark::RegisterBenchmark("model/bare_loop", bare_loop)})
        with_min_max(b)->Repetitions(30)->MinTime(0.05)->Unit(benchmark::kMicrosecond);
    with_min_max(benchmark::RegisterBenchmark("model/analizza_guasto", analysis))
        ->Arg(50)
        ->Arg(400)
        ->Repetitions(10)
        ->MinTime(0.05)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("model/studia_rete_radiale", radial_study))
        ->Arg(50)
        ->Arg(1000)
        ->Repetitions(10)
        ->MinTime(0.05)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("model/studia_passo", study_of_a_step))
        ->Arg(5)
        ->Arg(1250)
        ->Repetitions(10)
        ->MinTime(0.05)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("model/convergenza", order_plot))
        ->Repetitions(10)
        ->MinTime(0.05)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
