// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/numbertext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Tests the conversions between numbers and text: a double written with two decimals or in its
// shortest form, and field text read back as a double or refused with an error. Most checks are
// tables of cases whose lambda turns the case name into the test name; long, malformed or
// control-character input gets tests of its own. Results are compared exactly, without tolerance.
// A last group repeats a few conversions under foreign C locales, which are process-wide state, so
// a small guard class saves and restores them around the test.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
const std::string caption = "Resistenza (R) [Ohm]";

// Switches the C library's numeric locale for one test, where the machine has it.
class NumericLocale
{
public:
    // Calling setlocale with a null name only queries the current locale. Its result is copied
    // into a string because the library may overwrite its buffer at the next call. When the named
    // locale does not exist, the call returns null and leaves the old one in force.
    explicit NumericLocale(const char *name)
        : previous(std::setlocale(LC_ALL, nullptr))
        , active(std::setlocale(LC_ALL, name) != nullptr)
    { }
    // Runs on an early return too, so a skipped test cannot leave its locale behind for the tests
    // after it.
    ~NumericLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool available() const { return active; }

private:
    // Must stay declared before active: members are initialised in declaration order, and the old
    // locale has to be read before the switch.
    std::string previous;
    bool active;
};

} // namespace

// --- Two decimals --------------------------------------------------------------

namespace {

struct FormatCase {
    // Becomes the end of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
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

// 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths goes to the even 12,
// 37.5 to the even 38. The double nearest to 1e300 is not a power of ten, so the expected text
// lists its own 301 integer digits.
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

TEST(TwoDecimals, LargestDoubleIsWrittenInFull)
{
    const std::string text = formatta_due_decimali(std::numeric_limits<double>::max());
    // The largest double, about 1.797e308, has 309 integer digits; the point and two decimals add
    // 3, giving 312 characters.
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(TwoDecimals, ArithmeticNaNIsWrittenWithoutSign)
{
    // inf - inf gives a NaN with its sign bit set on x86.
    const volatile double large = infinity;
    // The volatile operand keeps the subtraction at run time; a compiler folding it could produce
    // a NaN with a different sign.
    EXPECT_EQ(formatta_due_decimali(large - large), "nan");
}

// --- Shortest text -------------------------------------------------------------

TEST(ShortestText, DefaultsShowNoTrailingZeros)
{
    // "2e+04" would be just as long as "20000", so this also pins down that the plain form wins a
    // tie in length.
    EXPECT_EQ(testo_breve(20000), "20000");
    EXPECT_EQ(testo_breve(50), "50");
    EXPECT_EQ(testo_breve(0.1), "0.1");
    EXPECT_EQ(testo_breve(0.001), "0.001");
    EXPECT_EQ(testo_breve(90), "90");
}

// --- Reading a field -----------------------------------------------------------

namespace {

struct AcceptedCase {
    std::string name;
    std::string text;
    double expected;
};

using AcceptedText = testing::TestWithParam<AcceptedCase>;

} // namespace

TEST_P(AcceptedText, ReadsAsTheNearestDouble)
{
    const double value = leggi_numero(GetParam().text, caption);
    EXPECT_EQ(value, GetParam().expected);
    // Needed beside the equality check, because -0.0 == 0.0 holds and a lost sign on "-0" would
    // otherwise go unnoticed.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected));
}

// The last two cases are the ends of the accepted range: 4.9e-324 is not exact but rounds to the
// smallest subnormal, so it must be read and not refused as an underflow.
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
        FAIL() << "read \"" << c.text << "\" as a number";
    } catch (const std::invalid_argument &) {
        FAIL() << "a reading error must not be an invalid-argument failure";
    } catch (const ErroreLettura &error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind("il campo «" + caption + "» ", 0), 0u) << message;
        EXPECT_NE(message.find(c.explanation), std::string::npos) << message;
        // Empty and blank texts have nothing worth quoting, so the quotation is not required for
        // them.
        if (c.explanation != "è vuoto") {
            EXPECT_NE(message.find("«" + c.text + "»"), std::string::npos) << message;
        }
    }
}

// The full stop in "che non è un numero." matters: without it the text would also match "che non è
// un numero finito.", and malformed input could not be told from infinities and NaNs.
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
        EXPECT_LT(message.size(), 200u);
        EXPECT_NE(message.find("«" + std::string(40, 'x') + "…»"), std::string::npos) << message;
    }

    std::string accented;
    for (int k = 0; k < 50; ++k)
        accented += "è";
    try {
        leggi_numero(accented, caption);
        FAIL();
    } catch (const ErroreLettura &error) {
        std::string expected;
        // Each "è" takes two bytes in UTF-8, so the limit counts characters: 40 of them are 80
        // bytes, where a cut at 40 bytes would keep only 20.
        for (int k = 0; k < 40; ++k)
            expected += "è";
        EXPECT_NE(std::string(error.what()).find("«" + expected + "…»"), std::string::npos);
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
        EXPECT_LT(message.size(), 300u);
        EXPECT_NE(message.find("…»"), std::string::npos);
    }
}

TEST(ReadingError, ControlCharactersAreNotCopiedIntoTheMessage)
{
    try {
        leggi_numero("1\n2\x07", caption);
        FAIL();
    } catch (const ErroreLettura &error) {
        // The newline and the bell each become a space; the one before the closing quote shows
        // that the bell is replaced, not dropped.
        EXPECT_NE(std::string(error.what()).find("«1 2 »"), std::string::npos) << error.what();
    }
}

// --- Independence from the locale ----------------------------------------------

namespace {

using ForeignLocale = testing::TestWithParam<const char *>;

} // namespace

TEST_P(ForeignLocale, ReadsAndWritesWithADecimalPoint)
{
    // Has to be a named object: a temporary would restore the old locale before the first check.
    const NumericLocale locale(GetParam());
    // Without the switch the checks would run in the old locale and prove nothing, hence a skip
    // and not a pass.
    if (!locale.available())
        GTEST_SKIP() << GetParam() << " is not generated on this machine";
    EXPECT_EQ(leggi_numero("0.1", caption), 0.1);
    // A reader that followed an Italian or German locale would take this comma as the decimal
    // separator and return 0.1.
    EXPECT_THROW(leggi_numero("0,1", caption), ErroreLettura);
    EXPECT_EQ(formatta_due_decimali(3.14159), "3.14");
    EXPECT_EQ(formatta_due_decimali(1234567.891), "1234567.89");
    EXPECT_EQ(testo_breve(0.001), "0.001");
}

INSTANTIATE_TEST_SUITE_P(Model, ForeignLocale,
                         testing::Values("it_IT.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"),
                         [](const auto &info) {
                             std::string name = info.param;
                             // Turns "it_IT.UTF-8" into "it_IT_UTF_8", since test names may not
                             // hold points or hyphens. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
