// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// From now on every line edit of the program answers assistive technology
// through FieldAccessible, every combo box through ComboBoxAccessible, every
// menu through MenuAccessible and every text edit through TextViewAccessible,
// whichever window they are in; those whose toolkit interface
// was made already are given theirs too. Installing again does nothing more.
void install_accessible_controls();
