// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/desktopidentity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

class TestDesktopIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void application_is_named_after_its_desktop_entry();
    void windows_get_the_drawn_project_icon_data();
    void windows_get_the_drawn_project_icon();
};

void TestDesktopIdentity::initTestCase()
{
    set_desktop_identity();
}

void TestDesktopIdentity::application_is_named_after_its_desktop_entry()
{
    // The desktop entry is installed as <application id>.desktop.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TERVALON_APP_ID));
}

void TestDesktopIdentity::windows_get_the_drawn_project_icon_data()
{
    QTest::addColumn<int>("size");
    // The sizes Qt's xcb platform hands to _NET_WM_ICON for a scalable icon.
    for (const int size : {16, 32, 64, 128})
        QTest::addRow("%d px", size) << size;
}

void TestDesktopIdentity::windows_get_the_drawn_project_icon()
{
    QFETCH(int, size);
    QWidget window;
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    // Without the SVG icon engine the pixmap would come out empty.
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The rounded square on a transparent ground: a clear corner, an opaque middle.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(size / 2, size * 3 / 4).alpha(), 255);
}

QTEST_MAIN(TestDesktopIdentity)
#include "tst_desktopidentity.moc"
