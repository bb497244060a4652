// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/selectionconversion.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QString>
#include <QStringList>

namespace {

// Names the targets a QMimeData can be asked for and turns one such name into bytes. Both public
// functions go by image_targets(), so an image format added to the list is also accepted for
// conversion. A conversion tries the text names first, then the data's own bytes for the format,
// and encodes the image only when those are empty. Nothing is kept between calls.
const QString image_format = QStringLiteral("application/x-qt-image");

// An image is offered in every format Qt can write, PNG first.
QList<QByteArray> image_targets()
{
    QList<QByteArray> targets;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        targets.append("image/" + format.toLower());
    // Neither -1 (no PNG writer) nor 0 (already first) needs a move; the other formats keep their
    // order.
    if (const qsizetype png = targets.indexOf("image/png"); png > 0)
        targets.move(png, 0);
    return targets;
}

bool is_text_target(const QByteArray &target)
{
    return target == "UTF8_STRING" || target == "STRING" || target == "TEXT";
}

} // namespace

QList<QByteArray> offered_targets(const QMimeData &data)
{
    QList<QByteArray> formats;
    for (const QString &format : data.formats())
        formats.append(format.toLatin1());
    // Formats the data lists itself keep their place; the writable ones follow, without repeats.
    if (data.hasImage())
        for (const QByteArray &image : image_targets())
            if (!formats.contains(image))
                formats.append(image);
    QList<QByteArray> targets;
    const auto offer = [&targets](const QByteArray &target) {
        if (!targets.contains(target))
            targets.append(target);
    };
    // Aliases come right after their format: text/plain, text/html gives text/plain, UTF8_STRING,
    // STRING, TEXT, text/html.
    for (const QByteArray &format : formats) {
        offer(format);
        if (format == "text/plain") {
            offer("UTF8_STRING");
            offer("STRING");
            offer("TEXT");
        } else if (format == "image/ppm") {
            offer("PIXMAP");
        } else if (format == "image/pbm") {
            offer("BITMAP");
        }
    }
    return targets;
}

std::optional<QByteArray> converted_selection(const QMimeData &data, const QByteArray &target)
{
    if (is_text_target(target)) {
        const QString plain = QStringLiteral("text/plain");
        if (!data.hasFormat(plain))
            return std::nullopt;
        const QByteArray text = data.data(plain);
        // STRING and TEXT are Latin-1; a character beyond it is written as '?'.
        return target == "UTF8_STRING" ? text : QString::fromUtf8(text).toLatin1();
    }
    const QString format = QString::fromLatin1(target);
    // The data need not list a format for its image to be encoded in it.
    const bool written_image
        = data.hasImage() && target.startsWith("image/") && image_targets().contains(target);
    if (!data.hasFormat(format) && !written_image)
        return std::nullopt;
    QByteArray bytes = data.data(format);
    if (bytes.isEmpty() && data.hasImage()) {
        // mid(6) drops "image/", so image/jpeg is written as JPEG.
        const QByteArray written = format == image_format ? "PNG" : target.mid(6).toUpper();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(data.imageData()).save(&buffer, written.constData());
    }
    return bytes;
}
