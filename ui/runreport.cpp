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
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using modello::accuratezza_iec60909;
using modello::FaultParameters;
using modello::formatta_cifre_leggibili;
using modello::formatta_due_decimali;
using modello::testo_breve;

namespace {

// The digits a person reads an input in.
constexpr int input_digits = 6;
// The report's text in points and the share of its size the chart is drawn
// at, smaller in turn until the report fits on two pages.
constexpr std::array<std::pair<qreal, qreal>, 3> page_scales{{{9, 1}, {8, 0.85}, {7, 0.7}}};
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

// The most columns a table of the report has on a page.
constexpr qsizetype most_columns = 9;

QString html_row(const QStringList &cells, const QString &tag)
{
    QString row = QStringLiteral("<tr>");
    const QString open
        = tag == QStringLiteral("th") ? QStringLiteral("<th align=\"left\">") : u'<' + tag + u'>';
    for (const QString &cell : cells)
        row += open + escaped(cell) + QStringLiteral("</") + tag + u'>';
    return row + QStringLiteral("</tr>");
}

// The table, in parts of at most most_columns columns where it is wider, each
// part beginning with the columns that name a row.
QString html_table(const ReportTable &table)
{
    const qsizetype keys = std::clamp<qsizetype>(table.key_columns, 0, most_columns - 1);
    const qsizetype columns = table.headings.size();
    const qsizetype per_part = most_columns - keys;
    QString html;
    qsizetype from = keys;
    do {
        const qsizetype to = std::min(columns, from + per_part);
        const auto part = [&](const QStringList &cells) {
            QStringList kept = cells.mid(0, keys);
            kept += cells.mid(from, to - from);
            return kept;
        };
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                               "style=\"border-collapse: collapse\">")
            + html_row(part(table.headings), QStringLiteral("th"));
        for (const QStringList &row : table.rows)
            html += html_row(part(row), QStringLiteral("td"));
        html += QStringLiteral("</table>\n");
        from = to;
    } while (from < columns);
    return html;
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

    // The share of its laid out size that the figure is drawn at.
    void set_scale(qreal share) { scale = share; }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override
    {
        return chart.axes()->size() * scale;
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                    const QTextFormat &) override
    {
        // Only on its own page: the figure sets clips of its own, which would
        // let it through the clip of a page it does not lie on.
        if (painter->hasClipping() && !painter->clipBoundingRect().intersects(rect))
            return;
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(scale, scale);
        chart.render(*painter);
        painter->restore();
    }

private:
    const Figure &chart;
    qreal scale = 1;
};

// Starts on a new page every paragraph that a page's end would cut, with its
// heading: a reader of the PDF's text takes a paragraph across a page's end
// from both pages. Tables keep their rows whole themselves; a heading that
// would end a page goes on with what it heads.
void keep_paragraphs_whole(QTextDocument &document, qreal page_height)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const auto page_of = [&](qreal y) { return std::floor(y / page_height); };
    const auto start_page_at = [](const QTextBlock &block) {
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextBlock before = block.previous();
        const bool headed = before.isValid() && before.blockFormat().headingLevel() > 0;
        const bool cut = !QTextCursor(block).currentTable() && box.height() < page_height
            && page_of(box.top()) != page_of(box.bottom() - 0.5);
        const bool after_its_heading = headed
            && page_of(layout->blockBoundingRect(before).top()) != page_of(box.top() + 0.5);
        if (cut || after_its_heading)
            start_page_at(headed ? before : block);
    }
}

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

    Table given{{}, {QStringLiteral("Dato"), QStringLiteral("Valore")}, {}};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        given.rows.push_back({captions[k], readable(inputs[k])});
    sections.push_back(
        {QStringLiteral("Dati del guasto"),
         {{Block::Kind::table, {}, given},
          {Block::Kind::lines,
           {QStringLiteral("In sei cifre significative; i valori completi sono in fondo.")},
           {}}}});

    Table results{{},
                  {QStringLiteral("Risultato"), QStringLiteral("Valore")},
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

    // The chart without a heading of its own, so that a page never ends
    // between the two; its caption under it.
    sections.push_back({{},
                        {{Block::Kind::chart, {}, {}},
                         {Block::Kind::lines,
                          {QStringLiteral("Corrente i(t) in kA nei primi 100 ms dal guasto.")},
                          {}}}});
    if (!context.pinned.empty()) {
        Table pinned{
            {},
            {QStringLiteral("Legenda"), QStringLiteral("Parametri diversi da quelli dati")},
            {}};
        for (const RunComparison::PinnedEntry &entry : context.pinned)
            pinned.rows.push_back({entry.legend, entry.parameters});
        sections.push_back(
            {QStringLiteral("Curve fissate per il confronto"), {{Block::Kind::table, {}, pinned}}});
    }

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
        for (const ReportTable &table : origin.tables) {
            study.blocks.push_back({Block::Kind::lines, {table.caption}, {}});
            study.blocks.push_back({Block::Kind::table, {}, table});
        }
        if (!origin.case_block.isEmpty()) {
            study.blocks.push_back(
                {Block::Kind::lines, {QStringLiteral("Il caso, come lo copia «Copia caso»:")}, {}});
            study.blocks.push_back({Block::Kind::preformatted, {origin.case_block}, {}});
        }
        sections.push_back(study);
    }

    QStringList accuracy;
    if (run.iec)
        accuracy.append(QString::fromUtf8(accuratezza_iec60909));
    accuracy.append(QStringLiteral(
        "Il confronto di Tervalon con la soluzione esatta, con ngspice e con la IEC 60909 è nella "
        "pagina di convalida validation.md, installata con il programma in "
        "/usr/share/doc/tervalon/."));
    sections.push_back({QStringLiteral("Accuratezza"), {{Block::Kind::lines, accuracy, {}}}});

    Table full{{}, {QStringLiteral("Dato"), QStringLiteral("Valore completo")}, {}};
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
        if (!section.heading.isEmpty()) {
            text.append(section.heading);
            text.append(QString(section.heading.size(), u'-'));
        }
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
                         "<title>%1</title></head><body>\n<h2>%1</h2>\n<p>%2</p>\n")
              .arg(escaped(heading), escaped(subtitle));
    for (const Section &section : sections) {
        if (!section.heading.isEmpty())
            html += QStringLiteral("<h3>") + escaped(section.heading) + QStringLiteral("</h3>\n");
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
                html += QStringLiteral("<pre style=\"font-size: small\">")
                    + escaped(block.lines.join(u'\n')) + QStringLiteral("</pre>\n");
                break;
            case Block::Kind::table:
                html += html_table(block.table);
                break;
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
    document.setDocumentMargin(0);
    // A figure too long for a word is cut where it must, never past the page.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    ChartObject drawn(chart);
    document.documentLayout()->registerHandler(chart_object, &drawn);
    const QRectF page = writer.pageLayout().paintRectPixels(resolution);
    // Laid out once, for the page.
    document.setPageSize(page.size());
    // A report longer than two pages is set smaller, as far as it stays legible.
    for (const auto &[points, share] : page_scales) {
        QFont font = document.defaultFont();
        font.setPointSizeF(points);
        document.setDefaultFont(font);
        drawn.set_scale(share);
        const QSizeF size = chart.axes()->size() * share;
        document.setHtml(html_with(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                                       .arg(chart_place)
                                       .arg(size.width())
                                       .arg(size.height())));
        place_chart(document);
        keep_paragraphs_whole(document, page.height());
        if (document.pageCount() <= 2)
            break;
    }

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
    // At the figure's own pixels: at twice as many, the PNG alone would cost
    // more than the whole PDF.
    chart.image(1).save(&buffer, "PNG");
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/pdf"), pdf(chart, resolution));
    data->setHtml(html(png, chart.axes()->size()));
    data->setText(plain_text());
    return data;
}

#include "runreport.moc"
