// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteesatta.h"
#include "tools/validate/eulererrorbound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using modello::CorrenteEsatta;
using modello::FaultParameters;

TEST(EulerErrorBound, IsReachedForAConstantSource)
{
    // At f = 0 the recurrence has the closed form i_k = (V / R) (1 - q^k), and
    // every defect has the sign of the first: the bound is the error itself.
    const FaultParameters p{.f = 0};
    const double h = 5e-05;
    const double q = 1 - p.R * h / p.L;
    const double final_A = p.V_eff * std::numbers::sqrt2 / p.R;
    const CorrenteEsatta current(p);
    const std::vector<double> bounds = euler_error_bounds(p, h, 2000);
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const double euler = final_A * (1 - std::pow(q, static_cast<double>(k)));
        const double error = std::fabs(current.valore(static_cast<double>(k) * h) - euler);
        ASSERT_GE(bounds[k], error) << "at sample " << k;
        ASSERT_LE(bounds[k], error * (1 + 1e-6) + 1e-6) << "at sample " << k;
    }
}
