// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correnteeulero.h"
#include "model/faultparameters.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

// Three one-step methods on the branch equation di/dt = (v(t) - R i) / L, with
// v(t) = V_eff sqrt(2) sin(2 pi f t + phi), each from i = 0 at any step dt.
// Over one step each multiplies the part of the current that the source does
// not sustain by its amplification factor, a function of r = R dt / L alone.

namespace modello {

enum class MetodoNumerico {
    eulero_esplicito, // i' taken at the start of the step: factor 1 - r
    eulero_implicito, // i' taken at its end: factor 1 / (1 + r)
    trapezi, // the mean of the two: factor (1 - r/2) / (1 + r/2)
};
inline constexpr std::array<MetodoNumerico, 3> metodi_numerici{
    MetodoNumerico::eulero_esplicito, MetodoNumerico::eulero_implicito, MetodoNumerico::trapezi};

// "Eulero esplicito", "Eulero implicito", "Regola dei trapezi".
const char *nome_del_metodo(MetodoNumerico metodo);

// What one integration may be asked for, so that its work stays bounded.
inline constexpr double rapporto_massimo = 3; // largest R dt / L
// Smallest R dt / L: below it 1 - r rounds to 1 and nothing decays.
inline constexpr double rapporto_minimo = 1e-15;
inline constexpr double costante_di_tempo_massima = 1e6; // longest L / R, s
inline constexpr double durata_massima = 2; // longest span, s
inline constexpr std::size_t passi_massimi = 100000; // most steps of one integration
inline constexpr double tensione_massima = 1e9; // largest |V_eff|, V
inline constexpr double frequenza_massima = 1e6; // Hz; f from 0 up to it
inline constexpr double angolo_massimo_deg = 1e6; // largest |phi_guasto_deg|

// The datum that a refusal is about, so that a window can mark its field.
enum class DatoStudio { V_eff, f, R, L, phi_guasto_deg, passo, rapporto, durata };

// A datum that the integrators refuse; what() is an Italian sentence that
// names it ("Il passo dt deve essere ...").
class DatoStudioNonValido : public std::invalid_argument
{
public:
    DatoStudioNonValido(DatoStudio dato, const std::string &messaggio);

    DatoStudio dato() const { return quale; }

private:
    DatoStudio quale;
};

// Throws DatoStudioNonValido unless V_eff, f and phi_guasto_deg are finite and
// within the limits above, R and L are finite and greater than zero and L / R is
// greater than zero and at most costante_di_tempo_massima.
void controlla_ramo(const FaultParameters &guasto);

// The factor 1 - r, 1 / (1 + r) or (1 - r/2) / (1 + r/2) for r = R dt / L.
double fattore_di_amplificazione(MetodoNumerico metodo, double rapporto);

// r = R dt / L, in that order of the operations, as rapporto_di_passo does.
double rapporto_dal_passo(double R, double L, double passo);
// dt = r L / R for r from rapporto_minimo to rapporto_massimo, lowered by an ulp or two where
// needed so that rapporto_dal_passo of the result stays within that range.
// Throws DatoStudioNonValido (DatoStudio::rapporto, or R or L) otherwise.
double passo_dal_rapporto(double R, double L, double rapporto);

// The number of samples k dt with k dt < durata (at least one: t = 0), so that
// dt = 5e-5 over 0.1 s gives the model's 2000; 2^53 for any larger count.
std::size_t numero_di_campioni(double passo, double durata);

// Throws DatoStudioNonValido unless the branch passes controlla_ramo, dt is
// finite and greater than zero with R dt / L from rapporto_minimo to rapporto_massimo, the span
// is finite, greater than zero and at most durata_massima, and the samples over
// it are at most passi_massimi steps.
void controlla_passo(const FaultParameters &guasto, double passo, double durata);

// The samples of one method over [0, durata) at the step dt, from i = 0, after
// controlla_passo; sample k sits at k dt. Explicit Euler repeats the operations of
// calcola_corrente_eulero, so that at its dt over T_end the two agree bit for bit.
// A method that overflows goes on with the infinities and NaNs it produces.
CurrentTrace integra(MetodoNumerico metodo, const FaultParameters &guasto, double passo,
                     double durata);

// The first `campioni` samples of the method at the step dt, at any R dt / L: for
// the order plot, whose coarse steps may be far beyond the study's range of r on a
// fast branch. Throws DatoStudioNonValido unless the branch passes controlla_ramo,
// dt is finite and greater than zero and campioni is from 1 to passi_massimi + 1.
CurrentTrace integra_campioni(MetodoNumerico metodo, const FaultParameters &guasto, double passo,
                              std::size_t campioni);

} // namespace modello
