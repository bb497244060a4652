// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correnteesatta.h"
#include "model/faultparameters.h"
#include "model/iec60909.h"

#include <optional>

// The model's exact current and IEC 60909 peak of one fault.
inline CorrenteEsatta exact_current(const FaultParameters &p)
{
    return {p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg};
}

inline std::optional<PiccoIec60909> iec60909_of(const FaultParameters &p)
{
    return picco_iec60909(p.V_eff, p.f, p.R, p.L);
}
