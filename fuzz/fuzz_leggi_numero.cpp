// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The field reader on any bytes. Either it returns a finite double or it throws
// ErroreLettura with a short message that names the field; nothing else. The
// decision and the value are checked against strtod in the C locale: this test
// code may use it as an oracle, the program never does.

#include "fuzzcheck.h"
#include "model/testonumeri.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using modello::ErroreLettura;
using modello::leggi_numero;

namespace {

const std::string caption = "Induttanza (L) [H]";
constexpr std::string_view blanks = " \t\n\r\f\v";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// What must never reach the message as it is, by Unicode's own properties
// (PropList.txt and DerivedCoreProperties.txt of Unicode 15): Bidi_Control,
// Default_Ignorable_Code_Point, White_Space other than the plain space, and the
// controls (Cc).
bool is_bidi_control_or_invisible(char32_t c)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range ranges[] = {
        // Cc, and White_Space among them
        {0x0000, 0x001F},
        {0x007F, 0x009F},
        // White_Space
        {0x00A0, 0x00A0},
        {0x1680, 0x1680},
        {0x2000, 0x200A},
        {0x2028, 0x2029},
        {0x202F, 0x202F},
        {0x205F, 0x205F},
        {0x3000, 0x3000},
        // Bidi_Control
        {0x061C, 0x061C},
        {0x200E, 0x200F},
        {0x202A, 0x202E},
        {0x2066, 0x2069},
        // Default_Ignorable_Code_Point
        {0x00AD, 0x00AD},
        {0x034F, 0x034F},
        {0x115F, 0x1160},
        {0x17B4, 0x17B5},
        {0x180B, 0x180F},
        {0x200B, 0x200F},
        {0x2060, 0x206F},
        {0x3164, 0x3164},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const Range &range : ranges)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

// What strtod makes of a text written only with digits, point, exponent and
// signs: the notations the reader documents are all of this kind, and strtod
// cannot take any of them for a hexadecimal number or a word.
struct Oracle {
    bool whole = false; // strtod read the text to its end
    bool range = false; // ERANGE
    double value = 0.0;
};

std::optional<Oracle> decimal_oracle(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);
    char *end = nullptr;
    errno = 0;
    Oracle oracle;
    oracle.value = std::strtod(copy.c_str(), &end);
    oracle.range = errno == ERANGE;
    oracle.whole = end == copy.c_str() + copy.size();
    return oracle;
}

bool same_double(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void check_message(const std::string &message, std::string_view text)
{
    const std::string start = "il campo «" + caption + "» ";
    require(message.rfind(start, 0) == 0, "the message starts by naming the field");
    // A pasted page must not end up in the box: the quote is cut at 40 characters.
    require(message.size() < 400, "the message stays short");
    // Bytes that are not valid UTF-8 are written out as their values.
    const std::optional<std::u32string> shown = code_points(message);
    require(shown.has_value(), "the message is valid UTF-8, whatever the text");
    if (trimmed(text).empty()) {
        require(message == start + "è vuoto: inserire un numero.", "a blank field is called empty");
    } else {
        const std::string opening = start + "contiene «\u2068";
        require(message.rfind(opening, 0) == 0, "the typed text is quoted, isolated");
        require(message.find("\u2069»", opening.size()) != std::string::npos,
                "the isolate is closed at the end of the quote");
    }
    // The message has one FSI and one PDI, those that frame the quote: the
    // text's own are written out like every other bidirectional control.
    int isolates = 0;
    for (const char32_t c : *shown) {
        if (c == 0x2068 || c == 0x2069)
            ++isolates;
        else
            require(!is_bidi_control_or_invisible(c),
                    "no bidirectional control or invisible character reaches the message");
    }
    require(isolates == (trimmed(text).empty() ? 0 : 2), "only the quote is isolated");
    if (text.find(',') != std::string_view::npos)
        require(message.find("usare il punto") != std::string::npos, "a comma gets the hint");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<double> value;
    std::string message;
    try {
        value = leggi_numero(text, caption);
    } catch (const ErroreLettura &error) {
        message = error.what();
    }
    if (value)
        require(std::isfinite(*value), "an accepted value is finite");
    else
        check_message(message, text);

    // With the sign dropped the way the reader drops it; "+-1" stays refused.
    std::string_view number = trimmed(text);
    if (number.size() > 1 && number[0] == '+' && number[1] != '+' && number[1] != '-')
        number.remove_prefix(1);
    const std::optional<Oracle> oracle = decimal_oracle(number);
    if (!oracle || number.front() == '+') {
        require(!value, "only digits, point, exponent and one sign are read");
        return 0;
    }
    const bool subnormal = std::fpclassify(oracle->value) == FP_SUBNORMAL;
    const bool readable = oracle->whole && (!oracle->range || subnormal);
    require(value.has_value() == readable, "accepted exactly when strtod reads it all in range");
    if (value)
        require(same_double(*value, oracle->value), "the same double as strtod");
    else if (oracle->whole && oracle->range)
        require(message.find("fuori dall'intervallo") != std::string::npos,
                "overflow and underflow are called out of range");
    return 0;
}
