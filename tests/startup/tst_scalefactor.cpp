// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/startupfault.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <limits>

// Checks the texts with which start-up refuses a display scale, and the list of settings quoted in
// them. Two tests run from tables: a slot ending in _data fills the rows, and Qt Test calls the
// slot of the same name once for each row. In both, an empty string means accepted and other rows
// expect an Italian sentence. The last two tests compare finished messages and the listing of
// environment variables, for which the process's own environment is emptied first and put back
// afterwards.
class TestScaleFactor : public QObject
{
    Q_OBJECT

private slots:
    void factors_are_read_data();
    void factors_are_read();
    void screen_scales_are_bounded_data();
    void screen_scales_are_bounded();
    void refusals_name_the_screen_and_the_settings();
    void settings_are_the_variables_set();
};

namespace {

// Both refusal functions begin with these words, so a change of wording there has to be made here
// too.
const QString opening = QStringLiteral("Tervalon non può aprire la sua finestra: ");

// The limit a row is expected to break. The ratio is judged first: a ratio of 0.5 with text at 48
// dpi breaks both limits and counts as ratio_out_of_range.
enum class Verdict { accepted, ratio_out_of_range, text_out_of_range };

// Every ordered comparison with NaN is false, so a check for "below 1 or above 4" alone would let
// it pass. The NaN rows hold the code to refusing it.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// Lets the table's columns and QFETCH carry a Verdict through Qt's meta-type system. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Verdict)

void TestScaleFactor::factors_are_read_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("a_number");
    // Any number: what the screen's scale makes of it is judged once Qt has it.
    QTest::newRow("one") << "1" << true;
    // Equal to 8, beyond the greatest ratio of 4, yet accepted here: this step asks only whether
    // the text is a number.
    QTest::newRow("exponent form") << "0.8e1" << true;
    QTest::newRow("blanks around it") << " 1.5 " << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative zero") << "-0" << true;
    QTest::newRow("tiny") << "1e-9" << true;
    QTest::newRow("negative") << "-1" << true;
    QTest::newRow("hundred") << "100" << true;
    // Parsers of floating-point text commonly take "nan" and "inf", so a successful parse is not
    // enough: the value must be finite too.
    QTest::newRow("nan") << "nan" << false;
    QTest::newRow("infinity") << "inf" << false;
    // The largest double is about 1.8e308, so this one overflows.
    QTest::newRow("beyond a double") << "1e400" << false;
    // The messages are Italian, but the number is read with a decimal point.
    QTest::newRow("decimal comma") << "1,5" << false;
    QTest::newRow("word") << "due" << false;
    // Blanks around a number are tolerated; blanks alone are not a number.
    QTest::newRow("blank") << " " << false;
}

void TestScaleFactor::factors_are_read()
{
    QFETCH(QString, value);
    QFETCH(bool, a_number);
    const QString refusal = scale_factor_refusal(value);
    // The value is quoted as it was given: the blank row expects QT_SCALE_FACTOR=« » with its
    // space kept.
    if (a_number)
        QCOMPARE(refusal, QString());
    else
        QCOMPARE(refusal,
                 opening + QStringLiteral("QT_SCALE_FACTOR=«%1» non è un numero.").arg(value));
}

void TestScaleFactor::screen_scales_are_bounded_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("text_dpi");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("at rest") << 1.0 << 96.0 << Verdict::accepted;
    // Both lower limits belong to the range, as do both upper ones in the next row, where 384 is 4
    // × 96.
    QTest::newRow("least ratio, least text") << 1.0 << 72.0 << Verdict::accepted;
    QTest::newRow("greatest ratio") << 4.0 << 384.0 << Verdict::accepted;
    QTest::newRow("fractional ratio") << 1.25 << 120.0 << Verdict::accepted;
    // Text has fixed limits, not ones that grow with the ratio: 96 dpi passes although 3 × 96
    // would be 288.
    QTest::newRow("ratio with small text") << 3.0 << 96.0 << Verdict::accepted;
    QTest::newRow("just below one") << 0.999 << 95.9 << Verdict::ratio_out_of_range;
    QTest::newRow("a half") << 0.5 << 48.0 << Verdict::ratio_out_of_range;
    QTest::newRow("a quarter") << 0.25 << 24.0 << Verdict::ratio_out_of_range;
    QTest::newRow("zero") << 0.0 << 0.0 << Verdict::ratio_out_of_range;
    QTest::newRow("negative") << -1.0 << -96.0 << Verdict::ratio_out_of_range;
    QTest::newRow("just above four") << 4.001 << 384.1 << Verdict::ratio_out_of_range;
    // 700 / 96 is about 7.29, so ratio and text are both too large and the ratio is the one
    // reported. With the ratio at 1, the same 700 dpi is refused as text.
    QTest::newRow("font at 700 dpi, scaled") << 700.0 / 96 << 700.0 << Verdict::ratio_out_of_range;
    QTest::newRow("both factors 8") << 64.0 << 6144.0 << Verdict::ratio_out_of_range;
    QTest::newRow("ratio nan") << not_a_number << 96.0 << Verdict::ratio_out_of_range;
    QTest::newRow("ratio infinite") << infinity << infinity << Verdict::ratio_out_of_range;
    QTest::newRow("text just below 72 dpi") << 1.0 << 71.9 << Verdict::text_out_of_range;
    // The ratio sits exactly on its limit, which leaves the text as the only reason to refuse.
    QTest::newRow("text just above 384 dpi") << 4.0 << 384.1 << Verdict::text_out_of_range;
    QTest::newRow("font at 700 dpi, unscaled") << 1.0 << 700.0 << Verdict::text_out_of_range;
    QTest::newRow("font at 1 dpi") << 1.0 << 1.0 << Verdict::text_out_of_range;
    QTest::newRow("text nan") << 1.0 << not_a_number << Verdict::text_out_of_range;
}

void TestScaleFactor::screen_scales_are_bounded()
{
    QFETCH(double, ratio);
    QFETCH(double, text_dpi);
    QFETCH(Verdict, verdict);
    // With no screen name the sentence says just "lo schermo", and with no settings it blames the
    // desktop's.
    const QString refusal = screen_scale_refusal(QString(), ratio, text_dpi, QString());
    if (verdict == Verdict::accepted) {
        QCOMPARE(refusal, QString());
        return;
    }
    // The figure between them is the refusals' test below.
    const bool ratio_refused = verdict == Verdict::ratio_out_of_range;
    const QString start = ratio_refused ? QStringLiteral("lo schermo ha un fattore di scala di ")
                                        : QStringLiteral("lo schermo disegnerebbe il testo a ");
    const QString end = ratio_refused
        ? QStringLiteral(", fuori dall'intervallo da 1 a 4")
        : QStringLiteral(" dpi, fuori dall'intervallo da 72 a 384 dpi");
    QVERIFY2(refusal.startsWith(opening + start), qPrintable(refusal));
    QVERIFY2(refusal.endsWith(end + QStringLiteral(" (dalle impostazioni del desktop).")),
             qPrintable(refusal));
}

void TestScaleFactor::refusals_name_the_screen_and_the_settings()
{
    // 700 / 96 is 7.2916..., shown as 7.29; the tiny ratio below is shown as 1e-09 rather than
    // rounded to 0.
    QCOMPARE(screen_scale_refusal(QStringLiteral("HDMI-1"), 700.0 / 96, 700,
                                  QStringLiteral("QT_FONT_DPI=«700»")),
             opening
                 + QStringLiteral("lo schermo «HDMI-1» ha un fattore di scala di 7.29, fuori "
                                  "dall'intervallo da 1 a 4 (QT_FONT_DPI=«700»)."));
    QCOMPARE(screen_scale_refusal(QString(), 1e-9, 96e-9, QStringLiteral("QT_SCALE_FACTOR=«1e-9»")),
             opening
                 + QStringLiteral("lo schermo ha un fattore di scala di 1e-09, fuori "
                                  "dall'intervallo da 1 a 4 (QT_SCALE_FACTOR=«1e-9»)."));
    QCOMPARE(screen_scale_refusal(QStringLiteral("eDP-1"), 1, 60, QString()),
             opening
                 + QStringLiteral("lo schermo «eDP-1» disegnerebbe il testo a 60 dpi, fuori "
                                  "dall'intervallo da 72 a 384 dpi (dalle impostazioni del "
                                  "desktop)."));
    // A name of any length is shown shortened, as the variables' values are.
    const QString refusal = screen_scale_refusal(QString(1000, u'x'), 50, 4800, QString());
    // The closing mark must follow the fortieth x directly, so the cut adds no dots.
    QVERIFY2(refusal.contains(QStringLiteral("«%1»").arg(QString(40, u'x'))), qPrintable(refusal));
    // Catches the full name of 1000 characters turning up anywhere else in the message.
    QVERIFY2(refusal.size() < 200, qPrintable(refusal));
}

void TestScaleFactor::settings_are_the_variables_set()
{
    const char *variables[]
        = {"QT_SCALE_FACTOR",           "QT_SCREEN_SCALE_FACTORS",         "QT_FONT_DPI",
           "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"};
    // A null array records a variable that was not set, an empty one a variable set to nothing.
    QByteArray saved[std::size(variables)];
    for (std::size_t k = 0; k < std::size(variables); ++k) {
        saved[k] = qgetenv(variables[k]);
        qunsetenv(variables[k]);
    }
    QCOMPARE(scale_settings(), QString());
    qputenv("QT_FONT_DPI", "700");
    qputenv("QT_SCALE_FACTOR", "8");
    // A variable set to nothing counts as not set and is missing from the expected list.
    qputenv("QT_USE_PHYSICAL_DPI", "");
    qputenv("QT_SCREEN_SCALE_FACTORS", QByteArray(100, '9'));
    // The order is the function's own, not that of the calls above: QT_FONT_DPI was set first and
    // is listed last. The hundred nines are cut to 40.
    QCOMPARE(scale_settings(),
             QStringLiteral("QT_SCALE_FACTOR=«8», QT_SCREEN_SCALE_FACTORS=«%1», QT_FONT_DPI=«700»")
                 .arg(QString(40, u'9')));
    for (std::size_t k = 0; k < std::size(variables); ++k) {
        // Putting back an empty value instead would leave the variable set where it had not been.
        if (saved[k].isNull())
            qunsetenv(variables[k]);
        else
            qputenv(variables[k], saved[k]);
    }
}

// Runs on a QCoreApplication, so the test needs no display: ratios and dpi are passed in as plain
// numbers.
QTEST_GUILESS_MAIN(TestScaleFactor)
#include "tst_scalefactor.moc"
