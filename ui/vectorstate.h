// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// Clears the upper halves of the AVX registers on an x86-64 processor that has
// them (nothing elsewhere). Painting can leave them in use, and until they are
// cleared every SSE instruction of the model, which is built for plain x86-64,
// pays for the transition: the analysis of a run is then some twenty times
// slower than in a process that has painted nothing.
void clear_upper_vector_state();
