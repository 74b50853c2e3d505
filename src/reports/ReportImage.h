#pragma once
#include "reports/ReportTemplate.h"

#include <QRectF>
#include <QString>

// Picture files of image elements: relative paths are under the program
// folder ("images/200903001.bmp", "\" allowed).
namespace ReportImage {
QString path(const QString& written);
// Where the picture is drawn in its box: the whole box (stretched), or as
// large as fits without changing its shape, centred. A file that cannot be
// read keeps the box.
QRectF placed(const QString& written, const QRectF& box, ReportElement::ImageScale scale);
}
