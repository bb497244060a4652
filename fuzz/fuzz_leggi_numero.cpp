// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The field reader on any bytes. Either it returns a finite double or it throws
// ErroreLettura with a short message that names the field; nothing else. The
// decision and the value are checked against strtod in the C locale: this test
// code may use it as an oracle, the program never does.

#include "fuzzcheck.h"
#include "model/numbertext.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xE               ? 3
            : (lead >> 3) == 0x1E              ? 4
                                               : 0;
        if (length == 0 || k + length > text.size())
            return false;
        for (std::size_t c = 1; c < length; ++c)
            if ((static_cast<unsigned char>(text[k + c]) & 0xC0) != 0x80)
                return false;
        k += length;
    }
    return true;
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
    for (const char c : message)
        require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                "no control character reaches the message");
    if (is_valid_utf8(text))
        require(is_valid_utf8(message), "valid UTF-8 in, valid UTF-8 out");
    if (trimmed(text).empty())
        require(message == start + "è vuoto: inserire un numero.", "a blank field is called empty");
    else
        require(message.find("contiene «") == start.size(), "the typed text is quoted");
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
