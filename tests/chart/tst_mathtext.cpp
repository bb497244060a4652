// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/mathtext.h"

#include <QTest>

// Runs chart markup through two converters and compares the results with fixed texts:
// rich_text_from_markup gives HTML, plain_text_from_markup the same words without tags. Each data
// row holds one markup with both results, so a change to the syntax has to keep the two in step.
class TestMathText : public QObject
{
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
};

void TestMathText::converts_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");
    // What assistive technology reads.
    QTest::addColumn<QString>("plain");

    QTest::newRow("plain text is kept") << "Corrente (kA)"
                                        << "Corrente (kA)"
                                        << "Corrente (kA)";
    QTest::newRow("letters italic, brackets upright") << "Corrente Totale $i(t)$"
                                                      << "Corrente Totale <i>i</i>(<i>t</i>)"
                                                      << "Corrente Totale i(t)";
    // Neighbouring letters share one italic run, and the braces appear in neither result.
    QTest::newRow("subscript in braces")
        << "Corrente di Corto Circuito $I_{cc}(t)$ (Metodo di Eulero)"
        << "Corrente di Corto Circuito <i>I</i><sub><i>cc</i></sub>(<i>t</i>) (Metodo di Eulero)"
        << "Corrente di Corto Circuito Icc(t) (Metodo di Eulero)";
    QTest::newRow("single letter") << "Tempo $t$ (ms)"
                                   << "Tempo <i>t</i> (ms)"
                                   << "Tempo t (ms)";
    QTest::newRow("digits upright") << "$x2y$"
                                    << "<i>x</i>2<i>y</i>"
                                    << "x2y";
    // Without braces the subscript takes the single character after the underscore.
    QTest::newRow("one-character subscript") << "$V_0$"
                                             << "<i>V</i><sub>0</sub>"
                                             << "V0";
    // The minus stays upright inside the superscript, and the plain text loses the raising: e-t.
    QTest::newRow("superscript") << "$e^{-t}$"
                                 << "<i>e</i><sup>-<i>t</i></sup>"
                                 << "e-t";
    QTest::newRow("two stretches") << "$a$ e $b$"
                                   << "<i>a</i> e <i>b</i>"
                                   << "a e b";
    // A dollar without a partner opens no stretch and stays in the text.
    QTest::newRow("unpaired dollar kept") << "costo $5"
                                          << "costo $5"
                                          << "costo $5";
    // The escaped dollar must not pair: if it did, " e " would be the stretch and x would stay
    // upright.
    QTest::newRow("escaped dollar") << R"(\$ e $x$)"
                                    << "$ e <i>x</i>"
                                    << "$ e x";
    // Escaping applies inside and outside the dollars, but to the HTML alone; the plain text keeps
    // the bare characters.
    QTest::newRow("markup characters escaped") << "a<b & $x<y$"
                                               << "a&lt;b &amp; <i>x</i>&lt;<i>y</i>"
                                               << "a<b & x<y";
    QTest::newRow("accented letters italic") << "$è$"
                                             << "<i>è</i>"
                                             << "è";
    // Two adjacent dollars vanish without leaving an empty tag pair.
    QTest::newRow("empty stretch") << "a$$b"
                                   << "ab"
                                   << "ab";
    // The closing dollar ends the subscript too, so the HTML tags still balance.
    QTest::newRow("unclosed brace runs to the end") << "$I_{cc$"
                                                    << "<i>I</i><sub><i>cc</i></sub>"
                                                    << "Icc";
}

void TestMathText::converts()
{
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(rich_text_from_markup(markup), html);
    QCOMPARE(plain_text_from_markup(markup), plain);
}

QTEST_GUILESS_MAIN(TestMathText)
#include "tst_mathtext.moc"
