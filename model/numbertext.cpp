// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::string_view blanks = " \t\n\r\f\v";
// Longer texts are cut in the message, so a pasted page does not fill the box.
constexpr std::size_t max_quoted_code_points = 40;

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool is_utf8_continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text as it is shown between quotes: control characters become blanks and
// a long text is cut at a character boundary, with an ellipsis.
std::string quoted(std::string_view text)
{
    std::string shown;
    std::size_t code_points = 0;
    // A character has at most three continuation bytes; a longer run of them
    // (bytes that are no UTF-8) counts as further characters, or a run of any
    // length would be copied whole.
    std::size_t continuation_bytes = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        const bool continues = is_utf8_continuation(c) && continuation_bytes < 3;
        continuation_bytes = continues ? continuation_bytes + 1 : 0;
        if (!continues && ++code_points > max_quoted_code_points) {
            shown += "…";
            break;
        }
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return "«" + shown + "»";
}

[[noreturn]] void refuse(std::string_view didascalia, std::string_view testo, std::string_view why)
{
    std::string message = "il campo «";
    message += didascalia;
    message += "» ";
    if (trim(testo).empty()) {
        message += "è vuoto: inserire un numero.";
    } else {
        message += "contiene ";
        message += quoted(testo);
        message += why;
    }
    throw ErroreLettura(message);
}

} // namespace

double leggi_numero(std::string_view testo, std::string_view didascalia)
{
    std::string_view number = trim(testo);
    if (number.empty())
        refuse(didascalia, testo, {});

    // std::from_chars takes a minus sign but no plus sign.
    if (number.front() == '+' && number.size() > 1 && number[1] != '-' && number[1] != '+')
        number.remove_prefix(1);

    double value = 0.0;
    const char *const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);

    if (error == std::errc::result_out_of_range && stop == end)
        refuse(didascalia, testo,
               ", un valore fuori dall'intervallo rappresentabile (in modulo tra circa 5e-324 "
               "e 1.8e308).");
    if (error != std::errc{} || stop != end) {
        if (number.find(',') != std::string_view::npos)
            refuse(didascalia, testo,
                   ", che non è un numero: usare il punto come separatore decimale, "
                   "per esempio 0.1.");
        refuse(didascalia, testo, ", che non è un numero.");
    }
    if (!std::isfinite(value))
        refuse(didascalia, testo, ", che non è un numero finito.");
    return value;
}

std::string formatta_due_decimali(double valore)
{
    if (std::isnan(valore))
        return "nan";
    // 1.8e308 written out in full needs 309 digits, a sign, a point and two decimals.
    std::array<char, 320> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valore,
                                      std::chars_format::fixed, 2);
    return {buffer.data(), result.ptr};
}

std::string testo_breve(double valore)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valore);
    return {buffer.data(), result.ptr};
}
