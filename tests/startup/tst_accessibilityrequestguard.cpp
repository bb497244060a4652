// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/accessibilityrequestguard.h"

#include <QList>
#include <QString>
#include <QTest>
#include <QVariant>

#include <limits>

// The numbers of assistive technology's requests, as the bridge gets them: a
// range's extents asked only over the characters of the text it holds, and an
// insertion no longer than its own text.
class TestAccessibilityRequestGuard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot named like a test plus "_data" first, then runs the test once for each
    // row it adds.
    void range_extents_are_asked_within_the_text_data();
    void range_extents_are_asked_within_the_text();
    void insertions_are_as_long_as_their_text_data();
    void insertions_are_as_long_as_their_text();
    void other_requests_pass_as_they_came();
};

namespace {

// The ends of int, where plain arithmetic on an offset, such as adding one or subtracting, would
// overflow.
constexpr int least = std::numeric_limits<int>::min();
constexpr int most = std::numeric_limits<int>::max();
// The text's length in every row.
constexpr int length = 10;

// The same method names are looked up under an interface, so each call passes the interface
// together with the method.
const QString text_interface = QStringLiteral("org.a11y.atspi.Text");
const QString editable_text_interface = QStringLiteral("org.a11y.atspi.EditableText");

} // namespace

void TestAccessibilityRequestGuard::range_extents_are_asked_within_the_text_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("bounded_start");
    QTest::addColumn<int>("bounded_end");
    QTest::newRow("within the text") << 2 << 7 << 2 << 7;
    QTest::newRow("the whole text") << 0 << length << 0 << length;
    QTest::newRow("-1 as the end: to the text's end") << 3 << -1 << 3 << length;
    // 1 << 28 is 268435456, far past the 10 characters, so the end is cut to 10.
    QTest::newRow("past the end") << 0 << (1 << 28) << 0 << length;
    QTest::newRow("to int's most") << 4 << most << 4 << length;
    // A negative start is raised to 0, while the end of 5 already lies in the text and stays.
    QTest::newRow("from int's least") << least << 5 << 0 << 5;
    QTest::newRow("from int's least to int's most") << least << most << 0 << length;
    // The bridge would read the end, cut to -1, as the text's end: the whole
    // text's rectangle for a range of nothing.
    QTest::newRow("empty, at int's least") << least << least << 0 << 0;
    // Only -1 stands for the text's end; any lower end leaves an empty range.
    QTest::newRow("ending below -1") << 0 << least << 0 << 0;
    QTest::newRow("from -1 to -2") << -1 << -2 << 0 << 0;
    // Every empty range is expected as 0 to 0, even one whose offsets lie within the text, so 6 to
    // 6 does not stay as it is.
    QTest::newRow("empty, within the text") << 6 << 6 << 0 << 0;
    QTest::newRow("reversed") << 8 << 3 << 0 << 0;
    QTest::newRow("past the end, both") << (1 << 28) << most << 0 << 0;
    // Here -1 becomes 10, which makes the range 10 to 10: empty, and so 0 to 0.
    QTest::newRow("from the end to -1") << length << -1 << 0 << 0;
}

void TestAccessibilityRequestGuard::range_extents_are_asked_within_the_text()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, bounded_start);
    QFETCH(int, bounded_end);
    // The third argument, the coordinate type, has to come through unchanged beside the two
    // bounded offsets.
    const QList<QVariant> bounded = bounded_request_arguments(
        text_interface, QStringLiteral("GetRangeExtents"), {start, end, 0u}, length);
    QCOMPARE(bounded, (QList<QVariant>{bounded_start, bounded_end, 0u}));
}

void TestAccessibilityRequestGuard::insertions_are_as_long_as_their_text_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("bounded");
    // The inserted text is "12", so 2 is the largest length that may come out; shorter ones stay
    // as asked.
    QTest::newRow("its own length") << 2 << 2;
    QTest::newRow("shorter") << 1 << 1;
    QTest::newRow("int's most") << most << 2;
    QTest::newRow("2^28") << (1 << 28) << 2;
    // Unlike a range's end, a length of -1 has no special meaning here and becomes 0.
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("int's least") << least << 0;
}

void TestAccessibilityRequestGuard::insertions_are_as_long_as_their_text()
{
    QFETCH(int, asked);
    QFETCH(int, bounded);
    const QString inserted = QStringLiteral("12");
    // The bound is the inserted string's own length, not the 10 characters of the text it goes
    // into; the position 3 and the string stay untouched.
    QCOMPARE(bounded_request_arguments(editable_text_interface, QStringLiteral("InsertText"),
                                       {3, inserted, asked}, length),
             (QList<QVariant>{3, inserted, bounded}));
}

void TestAccessibilityRequestGuard::other_requests_pass_as_they_came()
{
    // The same extremes that are cut for GetRangeExtents must survive here, which shows that the
    // method's name decides, not the values.
    const QList<QVariant> text{least, most};
    QCOMPARE(bounded_request_arguments(text_interface, QStringLiteral("GetText"), text, length),
             text);
    const QList<QVariant> selection{0, least, most};
    QCOMPARE(bounded_request_arguments(text_interface, QStringLiteral("SetSelection"), selection,
                                       length),
             selection);
}

QTEST_GUILESS_MAIN(TestAccessibilityRequestGuard)
#include "tst_accessibilityrequestguard.moc"
