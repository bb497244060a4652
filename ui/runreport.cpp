// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/runreport.h"

#include "chart/figure.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "ui/displayunits.h"
#include "ui/runpresenter.h"
#include "ui/runrecord.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <array>
#include <cmath>

using modello::accuratezza_iec60909;
using modello::FaultParameters;
using modello::formatta_cifre_leggibili;
using modello::formatta_due_decimali;
using modello::testo_breve;

namespace {

// The digits a person reads an input in.
constexpr int input_digits = 6;
// The report's text, in points; its headings a little larger.
constexpr qreal text_points = 9;
// Where the chart goes in the HTML that the PDF is laid out from.
const QString chart_place = QStringLiteral("tervalon-grafico");
// The object type the PDF's chart is drawn by.
constexpr int chart_object = QTextFormat::UserObject + 1;

QString readable(double value)
{
    return QString::fromStdString(formatta_cifre_leggibili(value, input_digits));
}

QString two_decimals(double value)
{
    return QString::fromStdString(formatta_due_decimali(value));
}

std::array<double, 5> inputs_of(const FaultParameters &p)
{
    return {p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg};
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Draws a figure, as it was laid out, where the PDF's text has its object.
class ChartObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ChartObject(const Figure &chart)
        : chart(chart)
    { }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override
    {
        return chart.axes()->size();
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                    const QTextFormat &) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        chart.render(*painter);
        painter->restore();
    }

private:
    const Figure &chart;
};

// Puts the chart object where the HTML's image of the chart's place is.
void place_chart(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat() || format.toImageFormat().name() != chart_place)
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + 1, QTextCursor::KeepAnchor);
            QTextCharFormat object;
            object.setObjectType(chart_object);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
            return;
        }
}

} // namespace

QString program_version()
{
    return QStringLiteral(TERVALON_VERSION);
}

RunReport::RunReport(const RunRecord &run, const Context &context)
    : heading(QStringLiteral("Relazione di calcolo della corrente di corto circuito"))
    , subtitle(QStringLiteral("Tervalon %1, metodo di Eulero esplicito. Redatta il %2.")
                   .arg(context.version, context.made))
{
    const std::array<double, 5> inputs = inputs_of(run.parameters);
    const std::array<QString, 5> &captions = parameter_captions();

    Table given{{QStringLiteral("Dato"), QStringLiteral("Valore")}, {}};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        given.rows.push_back({captions[k], readable(inputs[k])});
    sections.push_back(
        {QStringLiteral("Dati del guasto"),
         {{Block::Kind::table, {}, given},
          {Block::Kind::lines,
           {QStringLiteral("In sei cifre significative; i valori completi sono in fondo.")},
           {}}}});

    Table results{{QStringLiteral("Risultato"), QStringLiteral("Valore")},
                  {{peak_caption(), two_decimals(kiloamperes(run.Icc_picco_max))},
                   {ratio_caption(), two_decimals(run.ratio_x_r)}}};
    QStringList about_peak{
        QStringLiteral("La corrente di picco è il campione della corrente calcolata (metodo di "
                       "Eulero) di valore assoluto più grande all'angolo di guasto dato, %1°: "
                       "non è la i_p della IEC 60909, che vale per l'angolo più gravoso.")
            .arg(readable(run.parameters.phi_guasto_deg))};
    if (!run.step_note.isEmpty())
        about_peak.append(QStringLiteral("Passo di integrazione: ") + run.step_note);
    sections.push_back({QStringLiteral("Risultati"),
                        {{Block::Kind::table, {}, results}, {Block::Kind::lines, about_peak, {}}}});

    // The box's lines in its groups; its accuracy sentence goes to the end.
    Section iec{QStringLiteral("Confronto con la IEC 60909"), {}};
    QStringList group;
    const auto close_group = [&] {
        if (!group.isEmpty())
            iec.blocks.push_back({Block::Kind::lines, group, {}});
        group.clear();
    };
    for (const QString &line : context.iec_lines) {
        if (line.isEmpty())
            close_group();
        else if (line != QString::fromUtf8(accuratezza_iec60909))
            group.append(line);
    }
    close_group();
    sections.push_back(iec);

    if (run.origin) {
        const RunOrigin &origin = *run.origin;
        Section study{QStringLiteral("Studio di rete (Dati di rete)"), {}};
        study.blocks.push_back({Block::Kind::lines, origin.point_and_case, {}});
        if (!origin.data.isEmpty())
            study.blocks.push_back({Block::Kind::lines, origin.data, {}});
        if (!origin.table_rows.empty())
            study.blocks.push_back(
                {Block::Kind::table, {}, {origin.table_headings, origin.table_rows}});
        if (!origin.case_block.isEmpty()) {
            study.blocks.push_back(
                {Block::Kind::lines, {QStringLiteral("Il caso, come lo copia «Copia caso»:")}, {}});
            study.blocks.push_back({Block::Kind::preformatted, {origin.case_block}, {}});
        }
        sections.push_back(study);
    }

    if (!context.pinned.empty()) {
        Table pinned{
            {QStringLiteral("Legenda"), QStringLiteral("Parametri diversi da quelli dati")}, {}};
        for (const RunComparison::PinnedEntry &entry : context.pinned)
            pinned.rows.push_back({entry.legend, entry.parameters});
        sections.push_back(
            {QStringLiteral("Curve fissate per il confronto"), {{Block::Kind::table, {}, pinned}}});
    }

    sections.push_back({QStringLiteral("Grafico"),
                        {{Block::Kind::chart, {}, {}},
                         {Block::Kind::lines,
                          {QStringLiteral("Corrente i(t) in kA nei primi 100 ms dal guasto.")},
                          {}}}});

    QStringList accuracy;
    if (run.iec)
        accuracy.append(QString::fromUtf8(accuratezza_iec60909));
    accuracy.append(QStringLiteral(
        "Il confronto di Tervalon con la soluzione esatta, con ngspice e con la IEC 60909 è nella "
        "pagina di convalida validation.md, installata con il programma in "
        "/usr/share/doc/tervalon/."));
    sections.push_back({QStringLiteral("Accuratezza"), {{Block::Kind::lines, accuracy, {}}}});

    Table full{{QStringLiteral("Dato"), QStringLiteral("Valore completo")}, {}};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        full.rows.push_back({captions[k], QString::fromStdString(testo_breve(inputs[k]))});
    sections.push_back(
        {QStringLiteral("Valori completi dei dati"), {{Block::Kind::table, {}, full}}});
}

QString RunReport::plain_text() const
{
    QStringList text{heading, subtitle};
    for (const Section &section : sections) {
        text.append(QString());
        text.append(section.heading);
        text.append(QString(section.heading.size(), u'-'));
        for (const Block &block : section.blocks) {
            switch (block.kind) {
            case Block::Kind::lines:
            case Block::Kind::preformatted:
                text.append(block.lines);
                break;
            case Block::Kind::table:
                // Tab-separated, as "Copia risultati": a spreadsheet takes it as cells.
                text.append(block.table.headings.join(u'\t'));
                for (const QStringList &row : block.table.rows)
                    text.append(row.join(u'\t'));
                break;
            case Block::Kind::chart:
                text.append(QStringLiteral("(il grafico è nella versione PDF e HTML)"));
                break;
            }
        }
    }
    return text.join(u'\n') + u'\n';
}

QString RunReport::html(const QByteArray &chart_png, const QSizeF &chart_size) const
{
    return html_with(QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" "
                                    "height=\"%3\" alt=\"Grafico della corrente\"/>")
                         .arg(QString::fromLatin1(chart_png.toBase64()))
                         .arg(qRound(chart_size.width()))
                         .arg(qRound(chart_size.height())));
}

QString RunReport::html_with(const QString &chart) const
{
    QString html
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\"/>"
                         "<title>%1</title></head><body>\n<h1>%1</h1>\n<p>%2</p>\n")
              .arg(escaped(heading), escaped(subtitle));
    for (const Section &section : sections) {
        html += QStringLiteral("<h2>") + escaped(section.heading) + QStringLiteral("</h2>\n");
        for (const Block &block : section.blocks) {
            switch (block.kind) {
            case Block::Kind::lines: {
                QStringList lines;
                for (const QString &line : block.lines)
                    lines.append(escaped(line));
                html += QStringLiteral("<p>") + lines.join(QStringLiteral("<br/>"))
                    + QStringLiteral("</p>\n");
                break;
            }
            case Block::Kind::preformatted:
                html += QStringLiteral("<pre>") + escaped(block.lines.join(u'\n'))
                    + QStringLiteral("</pre>\n");
                break;
            case Block::Kind::table: {
                html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                       "style=\"border-collapse: collapse\"><tr>");
                for (const QString &cell : block.table.headings)
                    html += QStringLiteral("<th align=\"left\">") + escaped(cell)
                        + QStringLiteral("</th>");
                html += QStringLiteral("</tr>");
                for (const QStringList &row : block.table.rows) {
                    html += QStringLiteral("<tr>");
                    for (const QString &cell : row)
                        html += QStringLiteral("<td>") + escaped(cell) + QStringLiteral("</td>");
                    html += QStringLiteral("</tr>");
                }
                html += QStringLiteral("</table>\n");
                break;
            }
            case Block::Kind::chart:
                html += QStringLiteral("<p>") + chart + QStringLiteral("</p>\n");
                break;
            }
        }
    }
    return html + QStringLiteral("</body></html>\n");
}

QByteArray RunReport::pdf(const Figure &chart, int resolution) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    // The resolution the chart's texts were measured at, so that they fit their frames.
    writer.setResolution(resolution);
    writer.setTitle(heading);
    writer.setCreator(QStringLiteral("Tervalon ") + program_version());

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    QFont font = document.defaultFont();
    font.setPointSizeF(text_points);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    ChartObject drawn(chart);
    document.documentLayout()->registerHandler(chart_object, &drawn);
    const QSizeF size = chart.axes()->size();
    document.setHtml(html_with(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                                   .arg(chart_place)
                                   .arg(size.width())
                                   .arg(size.height())));
    place_chart(document);
    const QRectF page = writer.pageLayout().paintRectPixels(resolution);
    document.setPageSize(page.size());

    QPainter painter(&writer);
    for (int k = 0; k < document.pageCount(); ++k) {
        if (k > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -k * page.height());
        document.drawContents(&painter, QRectF(0, k * page.height(), page.width(), page.height()));
        painter.restore();
    }
    painter.end();
    return bytes;
}

QMimeData *RunReport::mime_data(const Figure &chart, int resolution) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart.image(2).save(&buffer, "PNG");
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/pdf"), pdf(chart, resolution));
    data->setHtml(html(png, chart.axes()->size()));
    data->setText(plain_text());
    return data;
}

#include "runreport.moc"
