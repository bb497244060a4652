// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

#ifdef TERVALON_READ_WITH_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace modello {

namespace {

constexpr std::string_view spazi = " \t\n\r\f\v";
// Longer texts are cut in the message, so a pasted page does not fill the box.
constexpr std::size_t massimo_caratteri_citati = 40;

std::string_view senza_spazi_ai_lati(std::string_view text)
{
    const auto first = text.find_first_not_of(spazi);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(spazi);
    return text.substr(first, last - first + 1);
}

// Characters that would not show as themselves between the quotes, in code
// point ranges, sorted: controls (Cc), format characters (Cf, the bidirectional
// controls and zero-width characters among them), line and paragraph
// separators (Zl, Zp), blanks other than the plain space (Zs), the other
// default-ignorable characters (Hangul fillers, variation selectors, the
// combining grapheme joiner, tags), the braille blank and the noncharacters of
// the Basic Multilingual Plane. Unicode 15.
struct Intervallo {
    char32_t primo;
    char32_t ultimo;
};
constexpr std::array<Intervallo, 31> mostrati_come_codice{{
    {0x0000, 0x001F},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},
    {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x206F},   {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},
    {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
}};

bool mostrato_come_codice(char32_t code_point)
{
    // U+FFFE and U+FFFF of every plane are noncharacters too.
    if ((code_point & 0xFFFE) == 0xFFFE)
        return true;
    const auto after = std::upper_bound(
        mostrati_come_codice.begin(), mostrati_come_codice.end(), code_point,
        [](char32_t value, const Intervallo &intervallo) { return value < intervallo.primo; });
    return after != mostrati_come_codice.begin() && code_point <= std::prev(after)->ultimo;
}

// The length of the well-formed UTF-8 sequence that `text` starts with, with
// its code point; 0 when the first byte starts none. The ranges of the second
// byte exclude overlong forms, surrogates and values beyond U+10FFFF.
std::size_t decodifica_utf8(std::string_view text, char32_t &code_point)
{
    const auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    code_point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (k > 1 && (byte(k) & 0xC0) != 0x80)
            return 0;
        code_point = (code_point << 6) | (byte(k) & 0x3F);
    }
    return length;
}

// Upper-case hexadecimal with at least `digits` digits.
std::string esadecimale(std::uint32_t value, std::size_t digits)
{
    std::array<char, 8> buffer{};
    char *const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16).ptr;
    std::string text(buffer.data(), end);
    for (char &c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

// The text as it is shown between quotes, so that the box shows what the field
// holds: a character that would not show as itself is written as its code
// ("<U+200B>"), a byte that is not valid UTF-8 as its value ("<0xFF>"). The quote is
// isolated from the sentence around it (U+2068 ... U+2069), so that
// right-to-left text cannot reorder the message. A long text is cut after 40
// shown characters, never inside a code, and ends with an ellipsis.
std::string tra_virgolette(std::string_view text)
{
    std::string shown;
    std::size_t shown_characters = 0;
    while (!text.empty()) {
        char32_t code_point = 0;
        std::size_t length = decodifica_utf8(text, code_point);
        std::string piece;
        std::size_t characters = 1;
        if (length == 0) {
            length = 1;
            piece = "<0x" + esadecimale(static_cast<unsigned char>(text.front()), 2) + ">";
            characters = piece.size();
        } else if (mostrato_come_codice(code_point)) {
            piece = "<U+" + esadecimale(code_point, 4) + ">";
            characters = piece.size();
        } else {
            piece = text.substr(0, length);
        }
        if (shown_characters + characters > massimo_caratteri_citati) {
            shown += "…";
            break;
        }
        shown += piece;
        shown_characters += characters;
        text.remove_prefix(length);
    }
    return "«\u2068" + shown + "\u2069»";
}

[[noreturn]] void refuse(std::string_view didascalia, std::string_view testo, std::string_view why)
{
    std::string message = "il campo «";
    message += didascalia;
    message += "» ";
    if (senza_spazi_ai_lati(testo).empty()) {
        message += "è vuoto: inserire un numero.";
    } else {
        message += "contiene ";
        message += tra_virgolette(testo);
        message += why;
    }
    throw ErroreLettura(message);
}

} // namespace

std::from_chars_result leggi_double(std::string_view testo, double &valore)
{
    const char *const first = testo.data();
    const char *const last = first + testo.size();
#ifndef TERVALON_READ_WITH_FAST_FLOAT
    return std::from_chars(first, last, valore);
#else
    // fast_float reads the digits with the algorithm of libstdc++'s own
    // from_chars, but it rounds a value beyond the range to infinity or zero
    // without an error; std::from_chars reports it and leaves the value as it
    // was.
    const double before = valore;
    const auto [stop, error] = fast_float::from_chars(first, last, valore);
    if (error != std::errc{})
        return {stop, error};
    const std::string_view read(first, static_cast<std::size_t>(stop - first));
    const std::string_view unsigned_part = read.substr(read.front() == '-' ? 1 : 0);
    const bool infinity_written = unsigned_part.front() == 'i' || unsigned_part.front() == 'I';
    const bool overflow = std::isinf(valore) && !infinity_written;
    const std::string_view significand = read.substr(0, read.find_first_of("eE"));
    const bool underflow
        = valore == 0.0 && significand.find_first_of("123456789") != std::string_view::npos;
    if (overflow || underflow) {
        valore = before;
        return {stop, std::errc::result_out_of_range};
    }
    return {stop, error};
#endif
}

double leggi_numero(std::string_view testo, std::string_view didascalia)
{
    std::string_view number = senza_spazi_ai_lati(testo);
    if (number.empty())
        refuse(didascalia, testo, {});

    // std::from_chars takes a minus sign but no plus sign.
    if (number.front() == '+' && number.size() > 1 && number[1] != '-' && number[1] != '+')
        number.remove_prefix(1);

    double value = 0.0;
    const char *const end = number.data() + number.size();
    const auto [stop, error] = leggi_double(number, value);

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
    return formatta_decimali(valore, 2);
}

std::string formatta_decimali(double valore, int decimali)
{
    if (std::isnan(valore))
        return "nan";
    // 1.8e308 written out in full needs 309 digits, a sign, a point and 17 decimals.
    std::array<char, 340> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valore,
                                      std::chars_format::fixed, std::clamp(decimali, 0, 17));
    return {buffer.data(), result.ptr};
}

std::string formatta_cifre_significative(double valore, int cifre)
{
    if (!std::isfinite(valore))
        return formatta_decimali(valore, 0);
    cifre = std::clamp(cifre, 1, 17);
    // The exponent of the value rounded to `cifre` digits decides the form.
    std::array<char, 40> buffer{};
    const auto scientific = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valore,
                                          std::chars_format::scientific, cifre - 1);
    const std::string_view written(buffer.data(),
                                   static_cast<std::size_t>(scientific.ptr - buffer.data()));
    int esponente = 0;
    const std::string_view digits = written.substr(written.find('e') + 1);
    std::from_chars(digits.data() + (digits.front() == '+' ? 1 : 0), digits.data() + digits.size(),
                    esponente);
    if (valore == 0)
        esponente = 0;
    if (esponente < -4 || esponente >= cifre)
        return std::string(written);
    return formatta_decimali(valore, cifre - 1 - esponente);
}

std::string formatta_cifre_leggibili(double valore, int cifre)
{
    std::string testo = formatta_cifre_significative(valore, cifre);
    const std::size_t punto = testo.find('.');
    if (punto == std::string::npos)
        return testo;
    const std::size_t e = std::min(testo.find('e'), testo.size());
    std::size_t fine = e;
    while (fine > punto + 1 && testo[fine - 1] == '0')
        --fine;
    if (fine == punto + 1)
        fine = punto;
    return testo.erase(fine, e - fine);
}

std::string testo_breve(double valore)
{
    // std::to_chars writes the sign bit of a NaN, "-nan", which most programs that
    // read text do not read as a number at all.
    if (std::isnan(valore))
        return "nan";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valore);
    return {buffer.data(), result.ptr};
}

} // namespace modello
