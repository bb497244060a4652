// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/exactpeak.h"

#include "tools/validate/exactcurrent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Narrows [a, b], across which the derivative changes sign, down to adjacent doubles.
double bisect_derivative(const ExactCurrent &current, double a, double b)
{
    const bool rising_at_a = current.derivative(a) > 0;
    for (;;) {
        const double middle = a + (b - a) / 2;
        if (middle <= a || middle >= b)
            return middle;
        if ((current.derivative(middle) > 0) == rising_at_a)
            a = middle;
        else
            b = middle;
    }
}

void keep_larger(Peak &best, const ExactCurrent &current, double t)
{
    const double value = current.at(t);
    if (std::fabs(value) > std::fabs(best.value))
        best = {value, t};
}

double absolute_peak_at(FaultParameters p, double angle_deg, double t_last)
{
    p.phi_guasto_deg = angle_deg;
    return std::fabs(exact_peak(ExactCurrent(p), t_last).value);
}

} // namespace

Peak exact_peak(const ExactCurrent &current, double t_last)
{
    // Cells short against a period and the time constant hold at most one zero.
    double cell = std::min(t_last / 20000, current.time_constant() / 20);
    if (current.angular_frequency() != 0)
        cell = std::min(cell, 2 * std::numbers::pi / std::fabs(current.angular_frequency()) / 400);
    const auto cells = static_cast<long>(std::ceil(t_last / cell));

    Peak best{current.at(0), 0};
    keep_larger(best, current, t_last);
    double a = 0;
    double slope_a = current.derivative(a);
    for (long n = 1; n <= cells; ++n) {
        const double b = t_last * static_cast<double>(n) / static_cast<double>(cells);
        const double slope_b = current.derivative(b);
        if (slope_b == 0)
            keep_larger(best, current, b);
        else if ((slope_a > 0) != (slope_b > 0) && slope_a != 0)
            keep_larger(best, current, bisect_derivative(current, a, b));
        a = b;
        slope_a = slope_b;
    }
    return best;
}

double worst_fault_angle_deg(FaultParameters p, double t_last)
{
    // A scan by whole degrees finds the hump; a golden-section search on the
    // two degrees around the best one narrows it to a millionth of a degree.
    double best = 90;
    double best_peak = absolute_peak_at(p, best, t_last);
    for (int angle = -89; angle < 90; ++angle) {
        const double peak = absolute_peak_at(p, angle, t_last);
        if (peak > best_peak) {
            best = angle;
            best_peak = peak;
        }
    }
    const double ratio = 1 / std::numbers::phi;
    double low = best - 1;
    double high = best + 1;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double peak_left = absolute_peak_at(p, left, t_last);
    double peak_right = absolute_peak_at(p, right, t_last);
    while (high - low > 1e-6) {
        if (peak_left > peak_right) {
            high = right;
            right = left;
            peak_right = peak_left;
            left = high - ratio * (high - low);
            peak_left = absolute_peak_at(p, left, t_last);
        } else {
            low = left;
            left = right;
            peak_left = peak_right;
            right = low + ratio * (high - low);
            peak_right = absolute_peak_at(p, right, t_last);
        }
    }
    const double angle = (low + high) / 2;
    // Kept in (-90, 90]: a search next to -90 may step just past it.
    return angle <= -90 ? angle + 180 : (angle > 90 ? angle - 180 : angle);
}
