/*
 * Resolves the path written in an image element and works out where its picture sits in its box,
 * reading only the image size when the picture is fitted.
 */
#include "reports/ReportImage.h"

#include "common/ProgramFolder.h"

#include <QFileInfo>
#include <QImageReader>

namespace ReportImage {

QString path(const QString& written)
{
    QString p = written;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths and ":" resource paths stay as written; any other path, such as
    // "images\a.bmp", goes under the program folder.
    return QFileInfo(p).isAbsolute() || p.startsWith(QLatin1Char(':')) ? p : ProgramFolder::file(p);
}

QRectF placed(const QString& written, const QRectF& box, ReportElement::ImageScale scale)
{
    if (scale == ReportElement::ImageScale::Stretch)
        return box;
    const QSize size = QImageReader(path(written)).size();
    if (size.isEmpty())
        return box;
    const QSizeF fitted = QSizeF(size).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF out(QPointF(0, 0), fitted);
    out.moveCenter(box.center());
    return out;
}

}
