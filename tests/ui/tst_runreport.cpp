// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/figurecanvas.h"
#include "model/testonumeri.h"
#include "ui/copyabletable.h"
#include "ui/networkdatadialog.h"

#include "mainwindowfixture.h"
#include "modalcatcher.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <optional>

using Edits = MainWindowFixture::Edits;

// "Copia relazione": one clipboard item in three formats, each holding every
// figure of the last run in the window's digits, the user's texts as text; the
// PDF read back by poppler's pdftotext and drawn by its pdftoppm.
class TestRunReport : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void report_is_one_item_in_three_formats_data();
    void report_is_one_item_in_three_formats();
    void every_figure_is_in_every_format_data();
    void every_figure_is_in_every_format();
    void pdf_pages_render_with_the_chart_drawn();
    void html_is_well_formed_with_the_chart_embedded();
    void users_names_are_text_in_every_format_data();
    void users_names_are_text_in_every_format();
    void run_from_the_study_holds_the_study();
    void report_is_made_from_the_record_not_the_window();

private:
    // Asks for the report as a user does, `how` being "menu entry" or "R on the chart".
    void copy_report(const QString &how = QStringLiteral("menu entry"));
    // The box "Confronto con la IEC 60909" of the last run, as the window shows it.
    QString iec_box_text();
    void pin_and_name(const QString &name);
};

namespace {

const QString pdf_type = QStringLiteral("application/pdf");

// A program of poppler-utils on `pdf`, written to a scratch folder: its
// standard output, or nothing where it failed.
std::optional<QByteArray> poppler(const QString &program, const QByteArray &pdf,
                                  QStringList arguments, QTemporaryDir &folder)
{
    const QString file = folder.filePath(QStringLiteral("relazione.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return std::nullopt;
    out.close();
    QProcess process;
    arguments.replaceInStrings(QStringLiteral("%pdf"), file);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The PDF's text as pdftotext reads it, every run of blanks one space, in
// compatibility form (NFKC): a ligature of the page, "ﬃ", reads "ffi".
QString pdf_text(const QByteArray &pdf)
{
    QTemporaryDir folder;
    const auto text = poppler(QStringLiteral("pdftotext"), pdf,
                              {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                               QStringLiteral("%pdf"), QStringLiteral("-")},
                              folder);
    return text ? QString::fromUtf8(*text).normalized(QString::NormalizationForm_KC).simplified()
                : QString();
}

// Every page of the PDF as pdftoppm draws it at `dpi`.
QList<QImage> pdf_pages(const QByteArray &pdf, int dpi)
{
    QTemporaryDir folder;
    QList<QImage> pages;
    if (!poppler(QStringLiteral("pdftoppm"), pdf,
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("%pdf"), folder.filePath(QStringLiteral("pagina"))},
                 folder))
        return pages;
    QDir dir(folder.path());
    for (const QString &name :
         dir.entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name))
        pages.append(QImage(dir.filePath(name)));
    return pages;
}

// The HTML's text as a rich-text reader shows it, every run of blanks one space.
QString html_text(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

QString compatible(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC);
}

// Without blanks: a caption and its figure are a table's two cells, a tab or a
// blank apart, and a figure too long for its cell goes on in the next line.
QString despaced(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Pixels of the current's red line, as the page draws them.
int red_pixels(const QImage &page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                ++count;
        }
    return count;
}

// The fields' values in six significant digits and in full.
QStringList window_figures(const QStringList &fields)
{
    QStringList figures;
    for (const QString &field : fields) {
        const double value = modello::leggi_numero(field.toStdString(), "campo");
        figures.append(QString::fromStdString(modello::formatta_cifre_leggibili(value, 6)));
        figures.append(QString::fromStdString(modello::testo_breve(value)));
    }
    return figures;
}

} // namespace

void TestRunReport::init()
{
    QVERIFY(open({}, Wait::Active));
    QApplication::clipboard()->clear();
}

void TestRunReport::cleanup()
{
    close();
}

void TestRunReport::copy_report(const QString &how)
{
    if (how == QStringLiteral("R on the chart")) {
        canvas()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(canvas(), Qt::Key_R);
        return;
    }
    QAction *entry = chart_menu_entry(QStringLiteral("Copia relazione"));
    QVERIFY(entry);
    entry->trigger();
}

QString TestRunReport::iec_box_text()
{
    const qsizetype before = catcher->boxes.size();
    app->compare_with_iec_60909();
    [&] { QTRY_COMPARE(catcher->boxes.size(), before + 1); }();
    return catcher->boxes.back().text;
}

void TestRunReport::pin_and_name(const QString &name)
{
    chart_menu_entry(QStringLiteral("Fissa per il confronto"))->trigger();
    const bool named
        = in_dialog([this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
                    [&](QDialog *dialog) {
                        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("nome"));
                        QVERIFY(edit);
                        edit->setText(name);
                        dialog->findChild<QPushButton *>(QStringLiteral("rinomina"))->click();
                    });
    QVERIFY(named);
}

void TestRunReport::report_is_one_item_in_three_formats_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu entry") << QStringLiteral("menu entry");
    QTest::newRow("R on the chart") << QStringLiteral("R on the chart");
}

// A PDF of one or two pages, an HTML document and a plain text, on one item.
void TestRunReport::report_is_one_item_in_three_formats()
{
    QFETCH(QString, how);
    copy_report(how);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(pdf_type));
    QVERIFY(data->data(pdf_type).startsWith("%PDF-"));
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(data->hasText());
    QVERIFY(data->text().startsWith(
        QStringLiteral("Relazione di calcolo della corrente di corto circuito\n")));
    const int pages = static_cast<int>(pdf_pages(data->data(pdf_type), 20).size());
    QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
}

void TestRunReport::every_figure_is_in_every_format_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QStringList>("switched_on");
    QTest::newRow("defaults") << Edits{} << QStringList{};
    QTest::newRow("a branch of the study, in six digits and in full")
        << Edits{{"V_eff", "242.48711305964284"},
                 {"R", "0.0025592629736979826"},
                 {"L", "4.7144897664916786e-05"},
                 {"phi_guasto_deg", "0"}}
        << QStringList{};
    QTest::newRow("with the reference lines")
        << Edits{{"phi_guasto_deg", "0"}} << QStringList{"Linee di riferimento IEC"};
    QTest::newRow("past the stability limit, with its note")
        << Edits{{"R", "1"}, {"L", "24e-6"}} << QStringList{};
    QTest::newRow("no IEC figures at 0 Hz") << Edits{{"f", "0"}} << QStringList{};
}

// The PDF's text as pdftotext reads it, the HTML's and the plain text hold the
// title, the version, the date, every input in six digits and in full, both
// results with their captions and the sentence on the peak, every line of
// the IEC box, the note and the marks where there are some, and the page of
// the validation.
void TestRunReport::every_figure_is_in_every_format()
{
    QFETCH(Edits, edits);
    QFETCH(QStringList, switched_on);
    set_fields_and_press(edits);
    for (const QString &entry : switched_on)
        chart_menu_entry(entry)->trigger();
    // The labels' caption and figure, "Corrente di Picco Ip (kA): 92.25", are
    // a table's two cells.
    QStringList expected;
    for (const QString name : {"peak_label", "ratio_label"})
        expected.append(label(name)->text().remove(QStringLiteral(": ")));
    expected += window_figures(field_texts());
    for (const QString &line : iec_box_text().split(u'\n'))
        if (!line.isEmpty())
            expected.append(line.simplified());
    expected << QStringLiteral("Tervalon " TERVALON_VERSION)
             << QStringLiteral("di valore assoluto più grande all'angolo di guasto dato")
             << QStringLiteral("validation.md") << chart()->note();
    expected.removeAll(QString());

    copy_report();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(pdf_type));
    const QString pdf = pdf_text(data->data(pdf_type));
    QVERIFY2(!pdf.isEmpty(),
             "pdftotext (poppler-utils, which scripts/install-deps installs) "
             "read nothing");
    const QString html = html_text(data->html());
    const QString plain = data->text();
    const QRegularExpression made(QStringLiteral("Redatta il \\d{4}-\\d\\d-\\d\\d alle "
                                                 "\\d\\d:\\d\\d:\\d\\d"));
    for (const QString &text : {pdf, compatible(html), compatible(plain)}) {
        QVERIFY(made.match(text).hasMatch());
        for (const QString &figure : compatible(expected.join(u'\n')).split(u'\n'))
            QVERIFY2(despaced(text).contains(despaced(figure)),
                     qPrintable(figure + QStringLiteral(" not in ") + text.left(400)));
    }
    // The chart's marks are in the PDF's chart alone.
    for (const QString &mark : chart()->mark_labels())
        QVERIFY2(despaced(pdf).contains(despaced(mark)), qPrintable(mark));
}

// Every page renders; the first page is not blank, and the current's red
// line is drawn on it, the chart's vectors and all.
void TestRunReport::pdf_pages_render_with_the_chart_drawn()
{
    copy_report();
    const QByteArray pdf = QApplication::clipboard()->mimeData()->data(pdf_type);
    const QList<QImage> pages = pdf_pages(pdf, 72);
    QVERIFY2(!pages.isEmpty(),
             "pdftoppm (poppler-utils, which scripts/install-deps installs) "
             "drew nothing");
    QVERIFY(pages.size() <= 2);
    bool chart_drawn = false;
    for (const QImage &page : pages) {
        // A4 at 72 dpi: 595 x 842 points.
        QCOMPARE(page.size(), QSize(595, 842));
        chart_drawn = chart_drawn || red_pixels(page) > 300;
    }
    QVERIFY(chart_drawn);
}

// A strict XML parser reads the HTML to its end; its image is a PNG of the
// chart at the size it is shown at.
void TestRunReport::html_is_well_formed_with_the_chart_embedded()
{
    copy_report();
    const QString html = QApplication::clipboard()->mimeData()->html();
    QXmlStreamReader reader(html);
    std::optional<QImage> chart;
    QSize shown;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QStringLiteral("img")) {
            const QString source = reader.attributes().value(QStringLiteral("src")).toString();
            const QString prefix = QStringLiteral("data:image/png;base64,");
            QVERIFY(source.startsWith(prefix));
            chart = QImage::fromData(QByteArray::fromBase64(source.mid(prefix.size()).toLatin1()),
                                     "PNG");
            shown = QSize(reader.attributes().value(QStringLiteral("width")).toInt(),
                          reader.attributes().value(QStringLiteral("height")).toInt());
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(chart && !chart->isNull());
    QVERIFY(shown.width() > 300 && shown.height() > 150);
    QCOMPARE(chart->size(), shown);
    QVERIFY(red_pixels(*chart) > 300);
}

void TestRunReport::users_names_are_text_in_every_format_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("markup") << QStringLiteral("<b>Quadro</b> <img src=x>");
    QTest::newRow("entities and quotes") << QStringLiteral("A &amp; B \"C\" 'D'");
    QTest::newRow("the chart's own markup") << QStringLiteral("$R$ = \\$5 e_{x}");
    QTest::newRow("right to left") << QStringLiteral("לוח ראשי");
    QTest::newRow("forty characters") << QStringLiteral("Morsetti BT del trasformatore 630 kVA ok");
}

// A pinned run's name, whatever it holds, is the same text in the plain text,
// in the HTML once read (never an element of it) and in the PDF.
void TestRunReport::users_names_are_text_in_every_format()
{
    QFETCH(QString, name);
    set_fields_and_press({{"phi_guasto_deg", "0"}});
    pin_and_name(name);
    set_fields_and_press({{"phi_guasto_deg", "90"}});
    copy_report();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->text().contains(name + u'\t'));
    QVERIFY(html_text(data->html()).contains(name.simplified()));
    QXmlStreamReader reader(data->html());
    QStringList elements;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            elements.append(reader.name().toString());
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(!elements.contains(QStringLiteral("b")));
    QCOMPARE(elements.count(QStringLiteral("img")), 1);
    // pdftotext gives right-to-left text in its logical order.
    QVERIFY2(pdf_text(data->data(pdf_type)).contains(compatible(name.simplified())),
             qPrintable(pdf_text(data->data(pdf_type)).left(2000)));
}

// A run of the branch "Dati di rete" applied holds the point and case, the
// tables and the case's block, within two pages with six named pins; a run of
// other values does not.
void TestRunReport::run_from_the_study_holds_the_study()
{
    QStringList rows;
    QString case_block;
    const bool applied = in_dialog(
        [this] { app->derive_from_network_data(); },
        [&](QDialog *dialog) {
            type_into(dialog,
                      {"U_n=0.4", "U_nQ=20", "c_Q=1.10", "valore_rete=500", "rapporto_rete=1",
                       "x_r_rete=0.1", "trasformatore=on", "S_rT=630", "u_kr=6",
                       "dato_trasformatore=0", "valore_trasformatore=6.5", "U_rTHV=20",
                       "U_rTLV=0.4", "aggiungi_sezione=click", "R_1_1=0.0754", "X_1_1=0.08",
                       "lunghezza_1=30", "theta_e_1=160"});
            auto *points = dialog->findChild<CopyableTable *>(QStringLiteral("punti_di_guasto"));
            QVERIFY(points && points->rowCount() == 4);
            for (const QStringList &cells : points->cells({}).rows)
                rows.append(cells.join(u'\t'));
            points->setCurrentCell(2, 0);
            dialog->findChild<QPushButton *>(QStringLiteral("copia_caso"))->click();
            case_block = QApplication::clipboard()->text();
            dialog->findChild<QPushButton *>(QStringLiteral("applica"))->click();
        });
    QVERIFY(applied);
    QCOMPARE(rows.size(), 4);
    press();
    for (int k = 0; k < 6; ++k) {
        pin_and_name(QStringLiteral("Curva fissata numero %1 con un nome lungo").arg(k).left(40));
        set_fields_and_press({{"phi_guasto_deg", QString::number(15 * k)}});
    }
    copy_report();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QString plain = data->text();
    for (const QString &row : rows)
        QVERIFY2(plain.contains(row), qPrintable(row));
    QVERIFY(plain.contains(
        QStringLiteral("Dal calcolo di rete: Fine della sezione 1, caso massimo (c = 1.05)")));
    QVERIFY(plain.contains(QStringLiteral("Rete a monte Z_Qt\t")));
    QVERIFY(case_block.count(u'\n') > 10);
    QVERIFY(plain.contains(case_block));
    const QString pdf = pdf_text(data->data(pdf_type));
    QVERIFY(pdf.contains(QStringLiteral("Dal calcolo di rete: Fine della sezione 1")));
    QVERIFY(pdf.contains(QStringLiteral("Curva fissata numero 5")));
    QVERIFY(pdf_pages(data->data(pdf_type), 20).size() <= 2);

    set_fields_and_press({{"R", "0.01"}});
    copy_report();
    QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("Dal calcolo di rete")));
}

// Labels changed behind the window's back and fields edited without a run
// change nothing in the report: it is the last run's.
void TestRunReport::report_is_made_from_the_record_not_the_window()
{
    set_fields({{"R", "0.5"}});
    label(QStringLiteral("peak_label"))->setText(QStringLiteral("Corrente di Picco Ip (kA): 1.00"));
    copy_report();
    const QString plain = QApplication::clipboard()->text();
    QVERIFY(plain.contains(QStringLiteral("Corrente di Picco Ip (kA)\t92.25")));
    QVERIFY(plain.contains(QStringLiteral("Resistenza (R) [Ohm]\t0.1\n")));
    QVERIFY(!plain.contains(QStringLiteral("Resistenza (R) [Ohm]\t0.5")));
}

QTEST_MAIN(TestRunReport)
#include "tst_runreport.moc"
