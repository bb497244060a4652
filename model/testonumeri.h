// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace modello {

// A field text that does not read as a number. Deliberately not an
// std::invalid_argument: that kind is reserved for parameters the model refuses.
class ErroreLettura : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a field's text as a finite double, whatever the process locale.
// Accepted: decimal notation with a point and an optional exponent ("0.1",
// "-2.5e3", ".5", "5."), with blanks around it and one optional leading sign.
// Refused with ErroreLettura, whose Italian message names the field by
// `didascalia` and quotes the text (invisible and bidirectional characters, and
// bytes that are not valid UTF-8, written out as their codes): an empty text, anything
// else around the number (a decimal comma, "0x10", "1_000", non-ASCII digits or
// minus signs), the words inf and nan, and values outside the range of a double
// (overflow, or a non-zero value that would round to zero).
double leggi_numero(std::string_view testo, std::string_view didascalia);

// std::from_chars for a double in the general format: the same value, end and
// error, result_out_of_range included, with every standard library, also one
// that has no std::from_chars for a double (libc++ 14). Tests and tools read
// numbers back with it.
std::from_chars_result leggi_double(std::string_view testo, double &valore);

// Fixed-point text with two decimals, correctly rounded (ties to even on the
// exact binary value), never grouped or in exponent form. NaN is "nan" without
// sign; infinities are "inf" and "-inf"; -0.001 gives "-0.00".
std::string formatta_due_decimali(double valore);

// Fixed-point text with `decimali` decimals (0 to 17), correctly rounded like
// formatta_due_decimali and with its words for NaN and the infinities.
std::string formatta_decimali(double valore, int decimali);

// `cifre` significant digits (1 to 17), trailing zeros kept: 0.32969 with four is
// "0.3297", 0.33 is "0.3300". Fixed-point from 1e-4 up to 10^cifre, exponent form
// ("1.234e-05", "1.000e+06") beyond, as the rounded value decides: 9.99996 with
// four is "10.00". NaN and the infinities as formatta_due_decimali writes them.
std::string formatta_cifre_significative(double valore, int cifre);

// The same without the trailing zeros of the fraction, nor a point left bare,
// as a person writes a value: with six, 20000 is "20000", 0.1 "0.1",
// 242.48711305964284 "242.487", 4.7144897664916786e-05 "4.71449e-05" and
// 1e-05 "1e-05".
std::string formatta_cifre_leggibili(double valore, int cifre);

// The shortest text that reads back as the same double ("20000", "0.1",
// "1e+300"); "inf" and "-inf" for the infinities and "nan", never with a sign,
// for every NaN.
std::string testo_breve(double valore);

} // namespace modello
