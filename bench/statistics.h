// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Adds the smallest and the largest repetition to the aggregates that Google
// Benchmark computes (mean, median, stddev, cv) when run with repetitions.
inline benchmark::internal::Benchmark *with_min_max(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics(
        "max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
    return b;
}
