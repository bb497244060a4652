// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/currentchart.h"

#include "chart/chartsamples.h"
#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "ui/displayunits.h"

#include "samplecurves.h"

#include <QTest>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using modello::calcola_corrente_eulero;
using modello::creste;
using modello::CurrentTrace;
using modello::FaultParameters;

// What the window's chart says of a fault current, without a window: the
// readout's and the summary's words, the copy's columns and its times on the
// integration's grid, and the crests that Ctrl+Right and Ctrl+Left step to.
class TestCurrentChart : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the table for the slot named without it, which then runs
    // once per row.
    void readout_texts_data();
    void readout_texts();
    void summary_data();
    void summary();
    void tab_separated_text_reads_back_exactly();
    void tab_separated_text_writes_no_number_as_words();
    void tab_separated_text_has_a_column_for_each_further_line();
    void sample_time_is_the_exact_decimal_on_the_grid_data();
    void sample_time_is_the_exact_decimal_on_the_grid();
    void crests_are_the_stops_named_in_their_order_data();
    void crests_are_the_stops_named_in_their_order();
};

namespace {

// Stand for the samples of a diverged run, which the chart cannot draw and the texts have to skip
// or name.
const double no_number = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

} // namespace

// A row gives the samples, the one read out, the powers of ten the two axes leave out, and the two
// expected lines with their markup. The rule behind the expected decimals: at least two, and as
// many more as it takes for the value to differ from its drawn neighbours.
void TestCurrentChart::readout_texts_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x_power");
    QTest::addColumn<int>("y_power");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("current");

    const auto at = [](double t, double i) { return QPointF(t, i); };
    // The peak of the defaults: sample 279, one bit above 13.95 ms, between
    // neighbours that two decimals already tell apart.
    QTest::newRow("peak of the defaults")
        << QList<QPointF>{at(278 * 0.05, -92.2401), at(279 * 5e-5 * 1000, -92.2478),
                          at(280 * 0.05, -92.2352)}
        << 1 << 0 << 0 << "$t$ = 13.95 ms"
        << "$i$ = -92.25 kA";
    // The first sample has a neighbour on one side only; 0.00 and 1.41 already differ at two
    // decimals.
    QTest::newRow("start") << samples_of({0, 1.41}) << 0 << 0 << 0 << "$t$ = 0.00 ms"
                           << "$i$ = 0.00 kA";
    // 0.125 and 0.375 are exact in binary, so these are true ties: 0.125 goes down to 0.12 and
    // 0.375 up to 0.38, the even last digit both times. Rounding halves up would give 0.13.
    QTest::newRow("ties to even") << QList<QPointF>{at(0.125, 0.375), at(0.3, 1)} << 0 << 0 << 0
                                  << "$t$ = 0.12 ms"
                                  << "$i$ = 0.38 kA";
    // V_eff = 1: milliamperes on an axis that reads -0.006 .. 0.006 kA.
    QTest::newRow("small currents: the decimals that tell the neighbours apart")
        << samples_of({-0.0052301, -0.0052347, -0.0052312}) << 1 << 0 << 0 << "$t$ = 0.05 ms"
        << "$i$ = -0.005235 kA";
    // At two decimals -92.2461 and -92.2478 both read -92.25; the third tells -92.246 from
    // -92.248. The far neighbour, -80, asks for nothing more.
    QTest::newRow("one neighbour close, the other far")
        << samples_of({-92.2461, -92.2478, -80}) << 1 << 0 << 0 << "$t$ = 0.05 ms"
        << "$i$ = -92.248 kA";
    // No number of decimals separates 5 from 5, so a search for one must not run on: the text
    // stays at two.
    QTest::newRow("equal neighbours need no more")
        << samples_of({5, 5, 5}) << 1 << 0 << 0 << "$t$ = 0.05 ms"
        << "$i$ = 5.00 kA";
    // NaN and infinity are left out of the comparison, which leaves no neighbour here, and so two
    // decimals.
    QTest::newRow("neighbours not drawn do not count")
        << samples_of({no_number, -3.141, inf}) << 1 << 0 << 0 << "$t$ = 0.05 ms"
        << "$i$ = -3.14 kA";
    // In units of 10^300 the samples are 0.11, 1.234 and 13, which two decimals keep apart.
    QTest::newRow("the axis's power of ten, as after a diverged run")
        << samples_of({1.1e299, 1.234e300, 1.3e301}) << 1 << 0 << 300 << "$t$ = 0.05 ms"
        << "$i$ = 1.23\u00D710$^{300}$ kA";
    // In units of 10^-15: 4.60, 4.61 and 4.70, so two decimals are just enough.
    QTest::newRow("a negative power of ten")
        << samples_of({4.6e-15, 4.61e-15, 4.7e-15}) << 1 << 0 << -15 << "$t$ = 0.05 ms"
        << "$i$ = 4.61\u00D710$^{-15}$ kA";
    // After an unstable run the axis leaves out 10^300: the first samples are
    // no row of zeros times that.
    QTest::newRow("an unstable run's first sample, zero")
        << samples_of({0, 1e-3, 3e-3}) << 0 << 0 << 300 << "$t$ = 0.00 ms"
        << "$i$ = 0.000 kA";
    // 0.0447 is written in plain kA although the axis leaves out 10^300; its neighbours read 0.00
    // and 0.20, so 0.04 is distinct.
    QTest::newRow("an unstable run's early current, far below the axis's power")
        << samples_of({1e-3, 4.47e-2, 0.2}) << 1 << 0 << 300 << "$t$ = 0.05 ms"
        << "$i$ = 0.04 kA";
    // Plain decimals would need many zeros, so the value takes its own power, -6, and not the
    // axis's 300. In that power the neighbours are 0.10 and 10.00.
    QTest::newRow("a current below 10^-4, in a power of its own")
        << samples_of({1e-7, 2.34e-6, 1e-5}) << 1 << 0 << 300 << "$t$ = 0.05 ms"
        << "$i$ = 2.34\u00D710$^{-6}$ kA";
    // 1.5e7 is 15 in units of 10^6 and its neighbour is 15.000004: five decimals would show both
    // as 15.00000, six tell them apart.
    QTest::newRow("megaamperes on an axis of 10^6 kA")
        << samples_of({1.5e7, 1.5000004e7}) << 0 << 0 << 6 << "$t$ = 0.00 ms"
        << "$i$ = 15.000000\u00D710$^{6}$ kA";
}

void TestCurrentChart::readout_texts()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, index);
    QFETCH(int, x_power);
    QFETCH(int, y_power);
    QFETCH(QString, time);
    QFETCH(QString, current);
    const ChartSamples samples(points);
    const ChartReading reading = current_reading();
    // One call per axis: the orientation says which coordinate of the sample is read, and the
    // power is that axis's own.
    QCOMPARE(readout_line(reading.x, samples, index, Qt::Horizontal, x_power), time);
    QCOMPARE(readout_line(reading.y, samples, index, Qt::Vertical, y_power), current);
    // The plain line drops the markup and joins the two.
    QString plain = time + QStringLiteral(", ") + current;
    // For example "$i$ = 1.23×10$^{300}$ kA" becomes "i = 1.23×10^300 kA": the dollar signs go,
    // and so do the braces around the exponent.
    plain.remove(u'$').replace(QStringLiteral("^{"), QStringLiteral("^")).remove(u'}');
    QCOMPARE(readout_plain_text(plain_quantities(reading), samples, index, {x_power, y_power}, {}),
             plain);
}

void TestCurrentChart::summary_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("summary");

    // The peak is the largest magnitude and keeps its sign: -92.2478 beats 50. It is sample 2, so
    // its time is 2 × 0.05 = 0.10 ms.
    QTest::newRow("negative peak")
        << samples_of({0, 40, -92.2478, 50}) << "Picco: -92.25 kA a 0.10 ms";
    QTest::newRow("positive peak") << samples_of({0, 119.84, -60}) << "Picco: 119.84 kA a 0.05 ms";
    // With equal magnitudes the first sample is the one named, hence 0.00 ms.
    QTest::newRow("no current") << samples_of({0, 0, 0}) << "Picco: 0.00 kA a 0.00 ms";
    // The peak is sought among the finite samples only: -9 at sample 2. The added clause gives the
    // time of the first sample that is no number, sample 3 at 0.15 ms.
    QTest::newRow("diverged") << samples_of({0, 3, -9, inf, no_number, no_number})
                              << "Picco: -9.00 kA a 0.10 ms; da 0.15 ms la corrente non è più "
                                 "un numero finito";
    QTest::newRow("only the first sample") << samples_of({0, no_number})
                                           << "Picco: 0.00 kA a 0.00 ms; "
                                              "da 0.05 ms la corrente non "
                                              "è più un numero finito";
    // Without a finite sample there is no peak to name, so one sentence replaces the whole text.
    QTest::newRow("no sample a number")
        << samples_of({no_number, no_number}) << "Nessun punto della curva è un numero finito";
    // An empty curve gives an empty text, unlike a curve whose samples are not numbers.
    QTest::newRow("no samples") << QList<QPointF>{} << "";
    // The decimals follow the readout's rule: -92.2461 would also read -92.25, so a third is
    // added.
    QTest::newRow("a peak the neighbours come close to")
        << samples_of({0, -92.2461, -92.2478, -80}) << "Picco: -92.248 kA a 0.10 ms";
}

void TestCurrentChart::summary()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, summary);
    QCOMPARE(current_summary(ChartSamples(points), {}), summary);
}

// Checks the copied text from two sides: the numbers read back as the very same doubles, and they
// are written no longer than that takes.
void TestCurrentChart::tab_separated_text_reads_back_exactly()
{
    QList<QPointF> points;
    // The sine divided by 3 gives values with long binary fractions, for which a fixed number of
    // decimals would not read back exactly.
    for (int k = 0; k < 2000; ++k)
        points.append(QPointF(k * 5e-5 * 1000, 92.2 * std::sin(k * 0.0157) / 3));
    const QStringList lines = tab_separated(current_reading(), points).split(u'\n');
    // One line per sample after the header, each ended by a newline.
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines.front(), QStringLiteral("t (ms)\ti (kA)"));
    QCOMPARE(lines.back(), QString());
    QCOMPARE(lines[1], QStringLiteral("0\t0"));
    for (int k = 0; k < 2000; ++k) {
        const QStringList fields = lines[k + 1].split(u'\t');
        QCOMPARE(fields.size(), 2);
        // The time: k 0.05 ms as a decimal, worked out in integers.
        const int hundredths = k * 5;
        QString time = QString::number(hundredths / 100);
        // The padding matters below ten hundredths: k = 1 gives 5, which has to become "0.05" and
        // not "0.5".
        if (hundredths % 100 != 0)
            time += u'.' + QString::number(hundredths % 100).rightJustified(2, u'0');
        // "0.10" loses its last zero and becomes "0.1". The test for a point protects whole
        // numbers: k = 200 gives "10", which must not shrink to "1". A point is never left at the
        // end, since it is only added before a nonzero fraction.
        while (time.contains(u'.') && time.endsWith(u'0'))
            time.chop(1);
        QCOMPARE(fields[0], time);
        for (int c = 1; c < 2; ++c) {
            const std::string text = fields[c].toStdString();
            const double expected = points[k].y();
            double back = 0;
            // Reading has to use up the whole text, and the comparison is exact on purpose: one
            // wrong last bit counts as a loss.
            const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
            QVERIFY2(read.ptr == text.data() + text.size() && back == expected, text.c_str());
            // No shorter text would do: with one significant digit less than the
            // text has, the nearest decimal is another double.
            std::string mantissa;
            for (const char ch : text.substr(0, text.find('e')))
                if (ch >= '0' && ch <= '9')
                    mantissa += ch;
            // Zeros at either end of the digits are not significant: "0.0157" leaves "00157",
            // whose digits 2 to 4 count, so 3.
            const std::size_t from = mantissa.find_first_not_of('0');
            const std::size_t to = mantissa.find_last_not_of('0');
            // The value zero has no nonzero digit at all and counts as 0 digits; without this case
            // the subtraction would work on npos.
            const std::size_t digits = from == std::string::npos ? 0 : to - from + 1;
            // With one digit or none there is no shorter text to try.
            if (digits > 1) {
                std::array<char, 64> shorter{};
                const auto written
                    = std::to_chars(shorter.data(), shorter.data() + shorter.size(), expected,
                                    std::chars_format::general, static_cast<int>(digits - 1));
                double near = 0;
                std::from_chars(shorter.data(), written.ptr, near);
                QVERIFY2(near != expected, text.c_str());
            }
        }
    }
}

void TestCurrentChart::tab_separated_text_writes_no_number_as_words()
{
    // What a diverged run leaves: an overflow, then inf - inf, a NaN with its sign bit.
    volatile double huge = inf;
    const double not_a_number = huge - huge;
    // Confirms the input first: only a NaN with its sign bit set can show that "nan" is written
    // without a minus. The large but finite -1e300 stays a number.
    QVERIFY(std::signbit(not_a_number));
    QCOMPARE(
        tab_separated(current_reading(),
                      {{0, 0}, {0.05, -1e300}, {0.1, inf}, {0.15, -inf}, {0.2, not_a_number}}),
        QStringLiteral("t (ms)\ti (kA)\n0\t0\n0.05\t-1e+300\n0.1\tinf\n0.15\t-inf\n0.2\tnan\n"));
}

void TestCurrentChart::tab_separated_text_has_a_column_for_each_further_line()
{
    // The further lines are handed over by address, so these lists have to outlive the call. The
    // second has one sample against three: its later cells stay empty, but their tabs remain so
    // that the columns keep their places.
    const QList<QPointF> pinned = samples_of({0, 0.5, -0.25});
    const QList<QPointF> shorter = samples_of({7});
    QCOMPARE(tab_separated(
                 current_reading(), samples_of({0, 1, 2}),
                 {{QStringLiteral("R = 0.2 Ω"), &pinned}, {QStringLiteral("corta"), &shorter}}),
             QStringLiteral("t (ms)\ti (kA)\tR = 0.2 Ω\tcorta\n0\t0\t0\t7\n0.05\t1\t0.5\t\n"
                            "0.1\t2\t-0.25\t\n"));
}

void TestCurrentChart::sample_time_is_the_exact_decimal_on_the_grid_data()
{
    QTest::addColumn<double>("ms");
    // The product is not always the decimal it stands for: sample(3) is 0.15000000000000002, and
    // the text has to be "0.15".
    QTest::addColumn<QString>("text");
    // The times as the window computes them: k dt in seconds, then in ms.
    const auto sample = [](int k) { return static_cast<double>(k) * 5e-5 * 1000.0; };
    QTest::newRow("first sample") << sample(0) << "0";
    QTest::newRow("third step, 0.15000000000000002 in binary") << sample(3) << "0.15";
    QTest::newRow("one decimal") << sample(2) << "0.1";
    QTest::newRow("a whole ms") << sample(20) << "1";
    QTest::newRow("the defaults' peak") << sample(279) << "13.95";
    QTest::newRow("last sample") << sample(1999) << "99.95";
    QTest::newRow("before the fault") << -sample(7) << "-0.35";
    // Far from the start the grid still holds: 123457 × 0.05 = 6172.85.
    QTest::newRow("past the window") << sample(123457) << "6172.85";
    QTest::newRow("off the grid") << 0.013 << "0.013";
    // Only a millionth of a ms away from 0.05: near the grid is not on it, so the time keeps its
    // own digits instead of being pulled to "0.05".
    QTest::newRow("off the grid by a millionth") << 0.050001 << "0.050001";
    QTest::newRow("infinite") << inf << "inf";
    QTest::newRow("not a number") << no_number << "nan";
}

void TestCurrentChart::sample_time_is_the_exact_decimal_on_the_grid()
{
    QFETCH(double, ms);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sample_time_text(ms)), text);
}

// The diverged row has R dt / L = 1 × 5e-5 / 1e-5 = 5, so an explicit Euler step multiplies the
// current by 1 - 5 = -4 and it grows until it overflows.
void TestCurrentChart::crests_are_the_stops_named_in_their_order_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("L");
    QTest::newRow("defaults") << 90.0 << 0.1 << 0.001;
    QTest::newRow("fault at the zero crossing") << 0.0 << 0.1 << 0.001;
    // Samples past 497 are not numbers: the crests are counted among those drawn.
    QTest::newRow("diverged") << 90.0 << 1.0 << 10e-6;
}

void TestCurrentChart::crests_are_the_stops_named_in_their_order()
{
    QFETCH(double, phi);
    QFETCH(double, R);
    QFETCH(double, L);
    const CurrentTrace trace
        = calcola_corrente_eulero(FaultParameters{.R = R, .L = L, .phi_guasto_deg = phi});
    // The stops come from the points the chart draws, the expected list from the trace itself, so
    // the test ties the two together.
    const std::vector<ReadoutStop> stops = crest_stops(chart_points(trace));
    std::vector<std::size_t> drawn;
    // A crest can be found where the current is no longer finite; the chart has no point to step
    // to there, so it takes no number in the count either.
    for (const std::size_t k : creste(trace.i))
        if (std::isfinite(trace.i[k]))
            drawn.push_back(k);
    // Keeps the comparison from passing on an empty or nearly empty list.
    QVERIFY(drawn.size() > 3);
    // The sizes are compared first because the loop uses the same index in both lists.
    QCOMPARE(stops.size(), drawn.size());
    for (std::size_t n = 0; n < stops.size(); ++n) {
        QCOMPARE(stops[n].sample, static_cast<qsizetype>(drawn[n]));
        // Names count from one: stop 0 is "1ª cresta".
        QCOMPARE(stops[n].name, QStringLiteral("%1ª cresta").arg(n + 1));
    }
    QCOMPARE(crest_text(12), QStringLiteral("12ª cresta"));
}

// Starts only a QCoreApplication, so the tests above can run without a display, and none of them
// may create a widget.
QTEST_GUILESS_MAIN(TestCurrentChart)
#include "tst_currentchart.moc"
