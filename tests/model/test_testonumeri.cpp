// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

using modello::ErroreLettura;
using modello::formatta_cifre_leggibili;
using modello::formatta_cifre_significative;
using modello::formatta_decimali;
using modello::formatta_due_decimali;
using modello::leggi_double;
using modello::leggi_numero;
using modello::testo_breve;

namespace {

// Expected values and inputs for the non-finite cases. A NaN compares unequal to everything,
// itself included, so the tests check its written text or use `std::isnan`, not `EXPECT_EQ` on the
// value.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// The field name given to `leggi_numero` throughout these tests; the refusal tests expect it back
// between « and » at the start of the message.
const std::string caption = "Resistenza (R) [Ohm]";

// How the message quotes a text: isolated from the sentence around it.
std::string quote(const std::string &shown)
{
    // U+2068 opens a directional isolate and U+2069 closes it. They are invisible, but they keep
    // right-to-left characters in the quoted text from reordering the Italian sentence around
    // them, so the expected string must hold both.
    return "«\u2068" + shown + "\u2069»";
}

// Switches the C library's numeric locale for one test, where the machine has it.
class NumericLocale
{
public:
    // Calling `setlocale` with a null name only asks for the current locale. The answer is copied
    // into a string at once, because the buffer it points to may be overwritten by the next call,
    // which is the one that switches. `LC_ALL` replaces every category, not just the numeric one,
    // for the whole process.
    explicit NumericLocale(const char *name)
        : previous(std::setlocale(LC_ALL, nullptr))
        , active(std::setlocale(LC_ALL, name) != nullptr)
    { }
    // Puts the saved locale back at the end of the scope, also when a test leaves early through a
    // skip or a failed assertion. After a failed switch it only sets again what is already in
    // force.
    ~NumericLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool available() const { return active; }

private:
    // Must stay declared before `active`: members are initialised in declaration order, and the
    // old name has to be saved before the switch happens.
    std::string previous;
    bool active;
};

} // namespace

// --- Two decimals --------------------------------------------------------------

namespace {

struct FormatCase {
    // Becomes the last part of the test's name through the lambda given to the instantiation, so
    // it must be unique within its suite and hold only letters, digits and underscores.
    std::string name;
    double value;
    std::string expected;
};

using TwoDecimals = testing::TestWithParam<FormatCase>;

} // namespace

TEST_P(TwoDecimals, FormatsCorrectlyRounded)
{
    EXPECT_EQ(formatta_due_decimali(GetParam().value), GetParam().expected);
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. Other decimals are rounded from the value actually stored. The sign survives rounding to
// zero (-0.001 gives "-0.00"), while a NaN loses its sign. 1e300 is written out with every digit
// of the nearest double, with neither exponent nor grouping.
INSTANTIATE_TEST_SUITE_P(
    Model, TwoDecimals,
    testing::Values(FormatCase{"exact_tie_down_to_even", 0.125, "0.12"},
                    FormatCase{"exact_tie_up_to_even", 0.375, "0.38"},
                    // 2.675 is stored as 2.67499999..., 0.005 as 0.00500000000000000010...
                    FormatCase{"binary_value_below", 2.675, "2.67"},
                    FormatCase{"binary_value_above", 0.005, "0.01"},
                    FormatCase{"small_negative_keeps_sign", -0.001, "-0.00"},
                    FormatCase{"negative_zero", -0.0, "-0.00"},
                    FormatCase{"pi", 3.14159265358979, "3.14"},
                    FormatCase{"default_peak", 92.2473428, "92.25"},
                    FormatCase{"no_grouping", 1234567.891, "1234567.89"},
                    FormatCase{
                        "no_exponent", 1e300,
                        "1000000000000000052504760255204420248704468581108159154915854115511802"
                        "4579889081957863713750804478640437044438328838781769425232353604305756"
                        "4479218478670698284838720092657580373783023379478809005936895323497079"
                        "9945081119038967640880074652742780142494579258788820056842838115669472"
                        "196386865459400540160.00"},
                    FormatCase{"nan", not_a_number, "nan"},
                    FormatCase{"negative_nan_has_no_sign", -not_a_number, "nan"},
                    FormatCase{"infinity", infinity, "inf"},
                    FormatCase{"negative_infinity", -infinity, "-inf"}),
    [](const auto &info) { return info.param.name; });

// A plain test beside the parameterised ones: those run under the prefix "Model/", so the two
// groups keep separate suite names.
TEST(TwoDecimals, LargestDoubleIsWrittenInFull)
{
    const std::string text = formatta_due_decimali(std::numeric_limits<double>::max());
    // The largest double is about 1.797e308, which has 309 digits before the point; the other
    // three characters are the point and two decimals. A fixed buffer sized for everyday values
    // could not hold this text.
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(TwoDecimals, ArithmeticNaNIsWrittenWithoutSign)
{
    // inf - inf gives a NaN with its sign bit set on x86.
    const volatile double large = infinity;
    // Each read of the volatile variable must really happen, so the subtraction is left to run
    // time, where the processor chooses the NaN's sign, instead of being folded by the compiler.
    EXPECT_EQ(formatta_due_decimali(large - large), "nan");
}

// --- Shortest text -------------------------------------------------------------

TEST(ShortestText, DefaultsShowNoTrailingZeros)
{
    // "20000" and "2e+04" are equally long, so being shortest does not settle the form by itself;
    // the plain one is required here.
    EXPECT_EQ(testo_breve(20000), "20000");
    EXPECT_EQ(testo_breve(50), "50");
    EXPECT_EQ(testo_breve(0.1), "0.1");
    EXPECT_EQ(testo_breve(0.001), "0.001");
    EXPECT_EQ(testo_breve(90), "90");
}

// The text has to be the shortest that still reads back to the same bits, so some values need up
// to 17 significant digits while others need one.
TEST(ShortestText, ReadsBackAsTheSameDouble)
{
    // A chart time in ms: 279 steps of 50 us, one bit above 13.95.
    const double t = 279 * 5e-5 * 1000;
    // One digit fewer would read back as 13.95, a neighbouring double, so all 17 digits are
    // needed.
    EXPECT_EQ(testo_breve(t), "13.950000000000001");
    EXPECT_EQ(testo_breve(-92.25), "-92.25");
    EXPECT_EQ(testo_breve(1e300), "1e+300");
    // 4.9e-324 is stored as the smallest subnormal, and the single digit 5 is already enough to
    // identify it.
    EXPECT_EQ(testo_breve(4.9e-324), "5e-324");
    EXPECT_EQ(testo_breve(-0.0), "-0");
    for (const double value : {t, 0.1 + 0.2, 1.0 / 3.0, -1.7976931348623157e308, 5e-324}) {
        const std::string text = testo_breve(value);
        // Starts at 0, a value that is not in the list, so a read that fails and leaves `back`
        // alone shows up in the comparison below, although the returned error is not looked at.
        double back = 0;
        leggi_double(text, back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(ShortestText, NonFiniteValuesAreWordsWithoutASignOnNan)
{
    EXPECT_EQ(testo_breve(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(testo_breve(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(testo_breve(std::numeric_limits<double>::quiet_NaN()), "nan");
    // What inf - inf gives on x86: a NaN with its sign bit set.
    const double inf = std::numeric_limits<double>::infinity();
    // Volatile for the same reason as in the two-decimals test: the NaN must come from the
    // processor. Negating a quiet NaN, as the last check does, is the portable way to flip its
    // sign bit.
    volatile double huge = inf;
    EXPECT_EQ(testo_breve(huge - huge), "nan");
    EXPECT_EQ(testo_breve(-std::numeric_limits<double>::quiet_NaN()), "nan");
}

// --- Reading a double as std::from_chars does ----------------------------------

namespace {

// What std::from_chars of libstdc++ gives for the text: the value (when read),
// how many characters it took and the error.
struct FromCharsCase {
    std::string name;
    std::string text;
    double expected; // the value left as it was (-7) when an error is expected
    // Counted in bytes from the start of the text. For a value out of range it still covers the
    // whole number, so "1e400abc" gives 5; for text that starts no number it is 0.
    std::size_t consumed;
    // A value-initialised `std::errc{}` means success.
    std::errc error;
};

using FromChars = testing::TestWithParam<FromCharsCase>;

// Put into the output before each read. No case reads as -7, so finding it afterwards proves that
// a failed read did not write to the output.
constexpr double untouched = -7;

} // namespace

// The same results with every standard library, also where the reader has to
// find out by itself that a value lies beyond the range of a double.
TEST_P(FromChars, GivesTheValueEndAndErrorOfTheStandard)
{
    const auto &c = GetParam();
    double value = untouched;
    const auto [stop, error] = leggi_double(c.text, value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(static_cast<std::size_t>(stop - c.text.data()), c.consumed);
    // NaN needs its own branch, since `EXPECT_EQ` would fail even for the right result.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, c.expected);
        // -0.0 and 0.0 compare equal, so only the sign bit tells whether "-0" kept its sign.
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    }
}

// The reader takes the longest valid prefix: "0x10" yields 0 after one character and "1e" yields 1
// after one. Around the smallest subnormal, about 4.94e-324, the limit is half of it, about
// 2.47e-324: "3e-324" rounds up to it, while "2e-324" is out of range. Zero digits make zero
// whatever the exponent, so "0e500" is no overflow. A leading plus is refused here, unlike in a
// field.
INSTANTIATE_TEST_SUITE_P(
    Model, FromChars,
    testing::Values(
        FromCharsCase{"plain", "0.1", 0.1, 3, std::errc{}},
        FromCharsCase{"negative_zero", "-0", -0.0, 2, std::errc{}},
        FromCharsCase{"stops_at_a_letter", "2.5x", 2.5, 3, std::errc{}},
        FromCharsCase{"stops_before_hexadecimal", "0x10", 0, 1, std::errc{}},
        FromCharsCase{"stops_before_a_dangling_exponent", "1e", 1, 1, std::errc{}},
        FromCharsCase{"subnormal", "1e-310", 1e-310, 6, std::errc{}},
        FromCharsCase{"rounds_up_to_the_smallest_subnormal", "3e-324",
                      std::numeric_limits<double>::denorm_min(), 6, std::errc{}},
        FromCharsCase{"zero_with_a_huge_exponent", "0e500", 0, 5, std::errc{}},
        FromCharsCase{"zero_digits_with_a_tiny_exponent", "-0.0000e-999", -0.0, 12, std::errc{}},
        FromCharsCase{"infinity_word", "inf", infinity, 3, std::errc{}},
        FromCharsCase{"long_negative_infinity_word", "-Infinity", -infinity, 9, std::errc{}},
        FromCharsCase{"nan_with_payload", "nan(12)", not_a_number, 7, std::errc{}},
        FromCharsCase{"overflow", "1e400", untouched, 5, std::errc::result_out_of_range},
        FromCharsCase{"negative_overflow", "-1.8e308", untouched, 8,
                      std::errc::result_out_of_range},
        FromCharsCase{"overflow_then_text", "1e400abc", untouched, 5,
                      std::errc::result_out_of_range},
        FromCharsCase{"underflow", "-1e-400", untouched, 7, std::errc::result_out_of_range},
        FromCharsCase{"below_half_the_smallest_subnormal", "2e-324", untouched, 6,
                      std::errc::result_out_of_range},
        FromCharsCase{"underflow_with_a_huge_exponent", "1e-4000000000000", untouched, 16,
                      std::errc::result_out_of_range},
        FromCharsCase{"leading_plus", "+1", untouched, 0, std::errc::invalid_argument},
        FromCharsCase{"point_without_digits", ".e1", untouched, 0, std::errc::invalid_argument},
        FromCharsCase{"lone_minus", "-", untouched, 0, std::errc::invalid_argument},
        FromCharsCase{"empty", "", untouched, 0, std::errc::invalid_argument}),
    [](const auto &info) { return info.param.name; });

// --- Reading a field -----------------------------------------------------------

namespace {

struct AcceptedCase {
    std::string name;
    std::string text;
    double expected;
};

using AcceptedText = testing::TestWithParam<AcceptedCase>;

} // namespace

// Exact equality is intended: the field must give the very double the compiler gives for the same
// literal, not one close to it.
TEST_P(AcceptedText, ReadsAsTheNearestDouble)
{
    const double value = leggi_numero(GetParam().text, caption);
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected));
}

// A field is more lenient than `leggi_double`: it accepts blanks, tabs and newlines around the
// number and a leading plus. The last two cases are the ends of the range, which must be read and
// not reported as out of it.
INSTANTIATE_TEST_SUITE_P(
    Model, AcceptedText,
    testing::Values(
        AcceptedCase{"plain", "0.1", 0.1}, AcceptedCase{"integer", "20000", 20000},
        AcceptedCase{"blanks_around", "  0.1 ", 0.1}, AcceptedCase{"tab_and_newline", "\t50\n", 50},
        AcceptedCase{"leading_plus", "+5", 5}, AcceptedCase{"leading_minus", "-5", -5},
        AcceptedCase{"negative_zero", "-0", -0.0}, AcceptedCase{"no_integer_part", ".5", 0.5},
        AcceptedCase{"no_fraction_digits", "5.", 5}, AcceptedCase{"exponent", "1e3", 1000},
        AcceptedCase{"upper_case_exponent", "1E-3", 0.001},
        AcceptedCase{"plus_exponent", "2.5e+2", 250},
        AcceptedCase{"largest_double", "1.7976931348623157e308",
                     std::numeric_limits<double>::max()},
        AcceptedCase{"smallest_subnormal", "4.9e-324", std::numeric_limits<double>::denorm_min()}),
    [](const auto &info) { return info.param.name; });

namespace {

struct RefusedCase {
    std::string name;
    std::string text;
    std::string explanation; // a part of the message after the quoted text
};

using RefusedText = testing::TestWithParam<RefusedCase>;

} // namespace

TEST_P(RefusedText, FailsWithAReadingErrorThatNamesFieldAndText)
{
    const auto &c = GetParam();
    try {
        leggi_numero(c.text, caption);
        // Reached only if the text was accepted, since `leggi_numero` reports a refusal by
        // throwing.
        FAIL() << "read \"" << c.text << "\" as a number";
    } catch (const std::invalid_argument &) {
        // This handler must come before the one for `ErroreLettura`. If that type were ever
        // derived from `std::invalid_argument`, its errors would land here and fail the test; with
        // the handlers swapped, the change would go unnoticed.
        FAIL() << "a reading error must not be an invalid-argument failure";
    } catch (const ErroreLettura &error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix: the message must begin with the field's name.
        EXPECT_EQ(message.rfind("il campo «" + caption + "» ", 0), 0u) << message;
        EXPECT_NE(message.find(c.explanation), std::string::npos) << message;
        // An empty or blank field has nothing to quote. Every other text in the list is visible
        // and under 40 characters, so it must appear in the message unchanged.
        if (c.explanation != "è vuoto") {
            EXPECT_NE(message.find(quote(c.text)), std::string::npos) << message;
        }
    }
}

// A number followed by anything else is refused as a whole: "1.5abc" and "0x10" must not pass as
// 1.5 and 0. Commas get advice of their own, whether meant as decimal or grouping. "1e400" and
// "inf" are kept apart: the first is a number out of range, the second a word the reader knows but
// a field does not accept.
INSTANTIATE_TEST_SUITE_P(
    Model, RefusedText,
    testing::Values(RefusedCase{"empty", "", "è vuoto"},
                    RefusedCase{"blanks_only", "   ", "è vuoto"},
                    RefusedCase{"decimal_comma", "0,1", "usare il punto come separatore decimale"},
                    RefusedCase{"grouping_comma", "20,000", "usare il punto"},
                    RefusedCase{"letters", "abc", "che non è un numero."},
                    RefusedCase{"number_then_letters", "1.5abc", "che non è un numero."},
                    RefusedCase{"hexadecimal", "0x10", "che non è un numero."},
                    RefusedCase{"underscore_grouping", "1_000", "che non è un numero."},
                    RefusedCase{"space_grouping", "1 000", "che non è un numero."},
                    RefusedCase{"two_points", "1.2.3", "che non è un numero."},
                    RefusedCase{"dangling_exponent", "1e", "che non è un numero."},
                    RefusedCase{"two_signs", "+-1", "che non è un numero."},
                    RefusedCase{"double_plus", "++1", "che non è un numero."},
                    RefusedCase{"lone_sign", "-", "che non è un numero."},
                    RefusedCase{"unicode_minus", "\u22121", "che non è un numero."},
                    RefusedCase{"arabic_indic_digits", "\u0661\u0662", "che non è un numero."},
                    RefusedCase{"fullwidth_digits", "\uFF11\uFF12", "che non è un numero."},
                    RefusedCase{"overflow", "1e400", "fuori dall'intervallo rappresentabile"},
                    RefusedCase{"negative_overflow", "-1e400",
                                "fuori dall'intervallo rappresentabile"},
                    RefusedCase{"underflow", "-1e-400", "fuori dall'intervallo rappresentabile"},
                    RefusedCase{"infinity_word", "inf", "che non è un numero finito."},
                    RefusedCase{"long_infinity_word", "-Infinity", "che non è un numero finito."},
                    RefusedCase{"nan_word", "nan", "che non è un numero finito."},
                    RefusedCase{"nan_with_payload", "nan(123)", "che non è un numero finito."}),
    [](const auto &info) { return info.param.name; });

TEST(ReadingError, LongTextIsQuotedShortenedAtACharacterBoundary)
{
    const std::string pasted(1'000'000, 'x');
    try {
        leggi_numero(pasted, caption);
        FAIL();
    } catch (const ErroreLettura &error) {
        const std::string message = error.what();
        // A million characters went in; this bound covers the field name, the explanation and the
        // shortened quote together.
        EXPECT_LT(message.size(), 200u);
        EXPECT_NE(message.find(quote(std::string(40, 'x') + "…")), std::string::npos) << message;
    }

    // Each "è" takes two bytes in UTF-8. The quote must keep 40 characters, here 80 bytes, so a
    // limit counted in bytes would stop after 20 and fail.
    std::string accented;
    for (int k = 0; k < 50; ++k)
        accented += "è";
    try {
        leggi_numero(accented, caption);
        FAIL();
    } catch (const ErroreLettura &error) {
        std::string expected;
        for (int k = 0; k < 40; ++k)
            expected += "è";
        EXPECT_NE(std::string(error.what()).find(quote(expected + "…")), std::string::npos);
    }
}

TEST(ReadingError, BytesThatAreNoUtf8AreQuotedShortenedToo)
{
    // Continuation bytes with no lead byte: no character boundary to cut at.
    const std::string stray = "5" + std::string(100'000, '\x80');
    try {
        leggi_numero(stray, caption);
        FAIL();
    } catch (const ErroreLettura &error) {
        const std::string message = error.what();
        // Each stray byte is shown as a six-character code such as <0x80>, so the limit has to
        // apply to the text as shown, or the quote would grow to six times the input.
        EXPECT_LT(message.size(), 300u);
        EXPECT_NE(message.find("…\u2069»"), std::string::npos);
    }
}

namespace {

struct QuotedCase {
    std::string name;
    std::string text;
    std::string shown; // what the message shows between the isolates
};

using QuotedText = testing::TestWithParam<QuotedCase>;

} // namespace

// What the box shows is what the field holds: nothing that would not show as
// itself, or that would reorder the sentence, reaches the message as it is.
TEST_P(QuotedText, ShowsEveryCharacterVisibly)
{
    const auto &c = GetParam();
    try {
        leggi_numero(c.text, caption);
        FAIL() << "read the text as a number";
    } catch (const ErroreLettura &error) {
        const std::string message = error.what();
        // The comma after the closing mark ties the match to the end of the quote, so characters
        // left over after the expected text would fail the test.
        EXPECT_NE(message.find("contiene " + quote(c.shown) + ", "), std::string::npos) << message;
        // The two isolates that frame the quote are the only ones.
        EXPECT_EQ(message.find("\u2068"), message.rfind("\u2068")) << message;
        EXPECT_EQ(message.find("\u2069"), message.rfind("\u2069")) << message;
    }
}

// Valid code points that would not show as themselves appear as <U+...>, and each byte outside
// valid UTF-8 as its own <0x..>: overlong forms, encoded surrogates and values past U+10FFFF count
// as invalid bytes. The limit is 40 shown characters: 32 x and the eight of <U+200B> just fit,
// while after 33 the whole code is dropped for an ellipsis. Some literals are split so that a
// following digit does not join the escape, and the NUL case passes its length because a C string
// would end there.
INSTANTIATE_TEST_SUITE_P(
    Model, QuotedText,
    testing::Values(
        QuotedCase{"right_to_left_override", "\u202E0.5", "<U+202E>0.5"},
        QuotedCase{"left_to_right_and_right_to_left_marks", "\u200E1\u200F", "<U+200E>1<U+200F>"},
        QuotedCase{"embeddings_and_pop", "\u202A1\u202B2\u202C", "<U+202A>1<U+202B>2<U+202C>"},
        QuotedCase{"isolates_cannot_close_the_quote", "1\u2069\u2066x\u2067\u2068",
                   "1<U+2069><U+2066>x<U+2067><U+2068>"},
        QuotedCase{"arabic_letter_mark", "\u061C1", "<U+061C>1"},
        QuotedCase{"zero_width_space", "0.5\u200B", "0.5<U+200B>"},
        QuotedCase{"zero_width_joiners", "1\u200C2\u200D", "1<U+200C>2<U+200D>"},
        QuotedCase{"word_joiner_and_invisible_times", "1\u20602\u2062", "1<U+2060>2<U+2062>"},
        QuotedCase{"byte_order_mark", "\uFEFF1", "<U+FEFF>1"},
        QuotedCase{"soft_hyphen", "1\u00AD0", "1<U+00AD>0"},
        QuotedCase{"no_break_space", "0.5\u00A0", "0.5<U+00A0>"},
        QuotedCase{"narrow_no_break_space", "1\u202F000", "1<U+202F>000"},
        QuotedCase{"thin_and_em_spaces", "1\u20092\u2003", "1<U+2009>2<U+2003>"},
        QuotedCase{"ideographic_space", "\u30001", "<U+3000>1"},
        QuotedCase{"ogham_space_mark", "1\u16802", "1<U+1680>2"},
        QuotedCase{"line_and_paragraph_separators", "1\u20282\u2029", "1<U+2028>2<U+2029>"},
        QuotedCase{"hangul_fillers", "\u3164\u115F1", "<U+3164><U+115F>1"},
        QuotedCase{"braille_blank", "1\u2800", "1<U+2800>"},
        QuotedCase{"variation_selector", "1\uFE0F", "1<U+FE0F>"},
        QuotedCase{"combining_grapheme_joiner", "1\u034F", "1<U+034F>"},
        QuotedCase{"tag_characters", "1\U000E0001\U000E0041", "1<U+E0001><U+E0041>"},
        QuotedCase{"musical_format_character", "1\U0001D173", "1<U+1D173>"},
        QuotedCase{"noncharacters", "1\uFFFF\uFDD0\U0010FFFE", "1<U+FFFF><U+FDD0><U+10FFFE>"},
        QuotedCase{"control_characters", "1\n2\x07", "1<U+000A>2<U+0007>"},
        QuotedCase{"tab_inside", "1\t2", "1<U+0009>2"},
        QuotedCase{"delete_and_next_line", "1\x7F\u0085", "1<U+007F><U+0085>"},
        QuotedCase{"nul_byte",
                   std::string("1\0"
                               "2",
                               3),
                   "1<U+0000>2"},
        QuotedCase{"byte_that_is_no_utf8",
                   "\xFF"
                   "1",
                   "<0xFF>1"},
        QuotedCase{"stray_continuation_byte", "1\x80", "1<0x80>"},
        QuotedCase{"sequence_cut_short", "1\xE2\x82", "1<0xE2><0x82>"},
        QuotedCase{"overlong_slash", "1\xC0\xAF", "1<0xC0><0xAF>"},
        QuotedCase{"overlong_three_bytes", "1\xE0\x80\xAF", "1<0xE0><0x80><0xAF>"},
        QuotedCase{"encoded_surrogate", "1\xED\xA0\x80", "1<0xED><0xA0><0x80>"},
        QuotedCase{"beyond_the_last_code_point", "1\xF4\x90\x80\x80", "1<0xF4><0x90><0x80><0x80>"},
        QuotedCase{"visible_characters_stay", "\u0660\u066B\u0661 \u2212\u00E8\U0001F600",
                   "\u0660\u066B\u0661 \u2212\u00E8\U0001F600"},
        QuotedCase{"code_that_fills_the_quote", std::string(32, 'x') + "\u200B",
                   std::string(32, 'x') + "<U+200B>"},
        QuotedCase{"never_cut_inside_a_code", std::string(33, 'x') + "\u200B",
                   std::string(33, 'x') + "…"},
        // Each code counts as the six or more characters it shows.
        QuotedCase{"codes_count_as_shown", std::string(7, '\xFF'),
                   "<0xFF><0xFF><0xFF><0xFF><0xFF><0xFF>…"}),
    [](const auto &info) { return info.param.name; });

// --- Independence from the locale ----------------------------------------------

namespace {

using ForeignLocale = testing::TestWithParam<const char *>;

} // namespace

// In these locales the C library reads and writes a decimal comma, so a reader or formatter
// relying on `strtod` or `printf` would fail here. The point must remain the only separator
// accepted, and no grouping may appear.
TEST_P(ForeignLocale, ReadsAndWritesWithADecimalPoint)
{
    // Must be a named object: a temporary would restore the old locale at the end of this
    // statement, and the checks would run without the switch.
    const NumericLocale locale(GetParam());
    if (!locale.available())
        GTEST_SKIP() << GetParam() << " is not generated on this machine";
    EXPECT_EQ(leggi_numero("0.1", caption), 0.1);
    EXPECT_THROW(leggi_numero("0,1", caption), ErroreLettura);
    EXPECT_EQ(formatta_due_decimali(3.14159), "3.14");
    EXPECT_EQ(formatta_due_decimali(1234567.891), "1234567.89");
    EXPECT_EQ(testo_breve(0.001), "0.001");
}

INSTANTIATE_TEST_SUITE_P(Model, ForeignLocale,
                         testing::Values("it_IT.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "it_IT.UTF-8" becomes "it_IT_UTF_8". The cast
                             // matters because `std::isalnum` is undefined for negative `char`
                             // values.
                             std::string name = info.param;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// --- Decimals and significant digits ---------------------------------------------

namespace {

struct DigitsCase {
    std::string name;
    double value;
    // Decimals after the point in the `Decimals` suite, significant digits in the other two.
    int digits;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `DigitsCase`. Without it, a failure would show the parameter as a dump of its bytes.
void PrintTo(const DigitsCase &c, std::ostream *out)
{
    *out << c.name;
}

using Decimals = testing::TestWithParam<DigitsCase>;
using SignificantDigits = testing::TestWithParam<DigitsCase>;
using ReadableDigits = testing::TestWithParam<DigitsCase>;

} // namespace

TEST_P(Decimals, FormatsCorrectlyRounded)
{
    EXPECT_EQ(formatta_decimali(GetParam().value, GetParam().digits), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Model, Decimals,
    testing::Values(DigitsCase{"kappa_three_decimals", 1.39725, 3, "1.397"},
                    DigitsCase{"trailing_zeros_kept", 1.02, 3, "1.020"},
                    // 0.0005 is stored a little above, 0.0025 a little below.
                    DigitsCase{"binary_value_above", 0.0005, 3, "0.001"},
                    DigitsCase{"binary_value_below", 0.0025, 3, "0.003"},
                    DigitsCase{"exact_tie_to_even", 0.5, 0, "0"},
                    DigitsCase{"no_decimals", 1234.5678, 0, "1235"},
                    DigitsCase{"negative", -0.0049, 2, "-0.00"},
                    DigitsCase{"nan_without_sign", -std::numeric_limits<double>::quiet_NaN(), 3,
                               "nan"},
                    DigitsCase{"infinity", -std::numeric_limits<double>::infinity(), 3, "-inf"}),
    [](const auto &info) { return info.param.name; });

TEST_P(SignificantDigits, KeepsTrailingZerosAndSwitchesFormWhereTheRoundedValueSays)
{
    EXPECT_EQ(formatta_cifre_significative(GetParam().value, GetParam().digits),
              GetParam().expected);
}

// The value is rounded first and its form chosen afterwards. With 4 digits, 9999.4 stays "9999",
// but 9999.6 rounds to 10000, whose exponent 4 reaches the digit count, and becomes "1.000e+04".
// At the low end, 0.000099996 rounds up to 0.0001 and stays fixed, while 0.000099994 does not and
// takes the exponent form. The double nearest 0.35 lies slightly below it, so one digit gives 0.3.
INSTANTIATE_TEST_SUITE_P(
    Model, SignificantDigits,
    testing::Values(DigitsCase{"impedance_of_the_defaults", 0.329690, 4, "0.3297"},
                    DigitsCase{"trailing_zeros_kept", 0.1, 4, "0.1000"},
                    DigitsCase{"whole_part", 100.0, 4, "100.0"},
                    DigitsCase{"rounding_adds_a_digit", 9.99996, 4, "10.00"},
                    DigitsCase{"rounding_reaches_the_exponent_form", 9999.6, 4, "1.000e+04"},
                    DigitsCase{"largest_fixed", 9999.4, 4, "9999"},
                    DigitsCase{"smallest_fixed", 0.00012344, 4, "0.0001234"},
                    DigitsCase{"rounding_reaches_the_fixed_form", 0.000099996, 4, "0.0001000"},
                    DigitsCase{"below_it_exponent_form", 0.000099994, 4, "9.999e-05"},
                    DigitsCase{"tiny", 1.5e-9, 3, "1.50e-09"}, DigitsCase{"zero", 0.0, 4, "0.000"},
                    DigitsCase{"negative", -2.000960, 4, "-2.001"},
                    DigitsCase{"one_digit", 0.35, 1, "0.3"},
                    DigitsCase{"nan_without_sign", std::numeric_limits<double>::quiet_NaN(), 4,
                               "nan"},
                    DigitsCase{"infinity", std::numeric_limits<double>::infinity(), 4, "inf"}),
    [](const auto &info) { return info.param.name; });

TEST_P(ReadableDigits, DropsTheFractionsTrailingZerosInEitherForm)
{
    EXPECT_EQ(formatta_cifre_leggibili(GetParam().value, GetParam().digits), GetParam().expected);
}

// Zeros are dropped only at the end of the fraction: 100.5 keeps its inner ones and 20000 its
// whole part. This happens after rounding, so 89.9999999 at 6 digits becomes 90.0000 and then
// "90", with the point gone too. In the exponent form the mantissa is trimmed and the exponent
// left alone, as in "1e-05".
INSTANTIATE_TEST_SUITE_P(
    Model, ReadableDigits,
    testing::Values(DigitsCase{"whole_number", 20000.0, 6, "20000"},
                    DigitsCase{"tenth", 0.1, 6, "0.1"}, DigitsCase{"thousandth", 0.001, 6, "0.001"},
                    DigitsCase{"voltage_of_a_study", 242.48711305964284, 6, "242.487"},
                    DigitsCase{"resistance_of_a_study", 0.0025592629736979826, 6, "0.00255926"},
                    DigitsCase{"exponent_form", 4.7144897664916786e-05, 6, "4.71449e-05"},
                    DigitsCase{"exponent_form_of_a_round_value", 1e-05, 6, "1e-05"},
                    DigitsCase{"large", 1234567.0, 6, "1.23457e+06"},
                    DigitsCase{"zero_inside_kept", 100.5, 6, "100.5"},
                    DigitsCase{"rounded_to_a_whole", 89.9999999, 6, "90"},
                    DigitsCase{"zero", 0.0, 6, "0"}, DigitsCase{"negative", -2.5, 6, "-2.5"},
                    DigitsCase{"nan_without_sign", std::numeric_limits<double>::quiet_NaN(), 6,
                               "nan"},
                    DigitsCase{"infinity", -std::numeric_limits<double>::infinity(), 6, "-inf"}),
    [](const auto &info) { return info.param.name; });
