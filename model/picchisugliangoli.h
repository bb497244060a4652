// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

namespace modello {

// The model's peak (its largest absolute sample) over every fault angle.
struct PicchiSugliAngoli {
    // The angle in (-90, 90] degrees of the largest peak, and that peak, A.
    double angolo_del_massimo = 0;
    double massimo = 0;
    // The smallest peak that any angle gives, A.
    double minimo = 0;
};

// The samples at any angle are cos(phi) a_k + sin(phi) b_k, with a and b those
// at 0 and 90 degrees: the integration is linear in the source. So the peak at
// phi is the support function, in the direction phi, of the convex hull of the
// points +-(a_k, b_k): its largest value is the farthest point, its smallest
// the distance from the origin to the nearest edge of the hull. Two
// integrations and a hull of 4000 points, whatever the parameters. Every
// figure is NaN when a sample of either integration is not finite. The angle
// of p is not read. Throws std::invalid_argument as calcola_corrente_eulero does.
PicchiSugliAngoli picchi_di_eulero_sugli_angoli(const FaultParameters &p);

} // namespace modello
