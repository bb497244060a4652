// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Built with the program's own flags, only to be looked at: a copy into a
// buffer of known size with a length known only at run time becomes a call of
// __memcpy_chk when _FORTIFY_SOURCE is in effect, and of plain memcpy when it is
// not. The program itself makes no such call, so its binary cannot show it.

#include <cstring>

int main(int argc, char *argv[])
{
    char buffer[16];
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc) * 4);
    return buffer[0];
}
