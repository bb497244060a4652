// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/startupfault.h"

#include <QString>
#include <QTest>

// Checks the text scale_factor_refusal() gives for a value of QT_SCALE_FACTOR. The data function
// pairs a value with a verdict, and the test turns that verdict into the whole expected text,
// empty when the value is accepted. The texts are compared in full, so a change of wording or of
// the bounds has to be made here too. Only strings are compared, so no GUI application is started.
class TestScaleFactor : public QObject
{
    Q_OBJECT

private slots:
    void factors_are_read_and_bounded_data();
    void factors_are_read_and_bounded();
};

namespace {

const QString opening = QStringLiteral("Tervalon non può aprire la sua finestra: ");

enum class Verdict { accepted, out_of_range, no_number };

} // namespace

// addColumn() and QFETCH pass a Verdict through Qt's meta-type system; the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Verdict)

void TestScaleFactor::factors_are_read_and_bounded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("one") << "1" << Verdict::accepted;
    QTest::newRow("least") << "0.25" << Verdict::accepted;
    QTest::newRow("greatest") << "8" << Verdict::accepted;
    // 0.8 times 10 is 8, the upper bound itself: the number counts, not its spelling.
    QTest::newRow("greatest in exponent form") << "0.8e1" << Verdict::accepted;
    QTest::newRow("blanks around it") << " 1.5 " << Verdict::accepted;
    QTest::newRow("just below the least") << "0.2499" << Verdict::out_of_range;
    QTest::newRow("just above the greatest") << "8.001" << Verdict::out_of_range;
    QTest::newRow("zero") << "0" << Verdict::out_of_range;
    QTest::newRow("negative zero") << "-0" << Verdict::out_of_range;
    QTest::newRow("tiny") << "1e-9" << Verdict::out_of_range;
    QTest::newRow("negative") << "-1" << Verdict::out_of_range;
    QTest::newRow("hundred") << "100" << Verdict::out_of_range;
    QTest::newRow("nan") << "nan" << Verdict::no_number;
    QTest::newRow("infinity") << "inf" << Verdict::no_number;
    // Above the largest double, about 1.8e308, so it is expected to fail as a number and not as a
    // range.
    QTest::newRow("beyond a double") << "1e400" << Verdict::no_number;
    QTest::newRow("decimal comma") << "1,5" << Verdict::no_number;
    QTest::newRow("word") << "due" << Verdict::no_number;
    QTest::newRow("blank") << " " << Verdict::no_number;
}

void TestScaleFactor::factors_are_read_and_bounded()
{
    QFETCH(QString, value);
    QFETCH(Verdict, verdict);
    const QString refusal = scale_factor_refusal(value);
    // The value is quoted unaltered: the row with a single blank expects « » with the blank
    // inside.
    const QString named = opening + QStringLiteral("QT_SCALE_FACTOR=«%1» ").arg(value);
    switch (verdict) {
    case Verdict::accepted:
        QCOMPARE(refusal, QString());
        break;
    case Verdict::out_of_range:
        QCOMPARE(refusal,
                 named
                     + QStringLiteral("chiede un fattore di scala fuori dall'intervallo da 0.25 "
                                      "a 8."));
        break;
    case Verdict::no_number:
        QCOMPARE(refusal, named + QStringLiteral("non è un numero."));
        break;
    }
}

QTEST_GUILESS_MAIN(TestScaleFactor)
#include "tst_scalefactor.moc"
