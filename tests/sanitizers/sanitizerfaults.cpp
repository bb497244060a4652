// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Makes the one fault named by its argument. The sanitizer build must report it
// and fail; if it ever runs to the end, the sanitizers or their options are off
// and the rest of the suite proves nothing about leaks or undefined behaviour.

#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Volatile, so that the optimiser can neither drop the faults nor prove them.
std::vector<int> *volatile kept = nullptr;
volatile std::size_t past_the_end = 4;
volatile int largest = INT_MAX;

} // namespace

int main(int argc, char *argv[])
{
    const std::string_view fault = argc > 1 ? argv[1] : "";
    if (fault == "leak") {
        kept = new std::vector<int>(100);
        kept = nullptr;
    } else if (fault == "heap-overflow") {
        std::vector<int> values(4);
        std::printf("%d\n", values.data()[past_the_end]);
    } else if (fault == "signed-overflow") {
        std::printf("%d\n", largest + 1);
    } else {
        std::fprintf(stderr, "unknown fault \"%.*s\"\n", static_cast<int>(fault.size()),
                     fault.data());
        return 2;
    }
    return 0;
}
