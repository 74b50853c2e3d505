/*
 * Paints the program's pictures in code. The painting starts on the first call to icon(),
 * background() or splash(), and function-local statics keep the result for later calls. The
 * painters share the colour constants, the taegeuk and belt helpers and font(). The background and
 * the splash layer a gradient, a taegeuk, a belt band and text. The icon paints a navy tile at
 * each size, with a white disc and an opaque taegeuk on it.
 */
#include "kit/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Pictures {
namespace {

// Shared by every picture, so the three pictures stay in the same colours.
const QColor kNavy(18, 32, 64);
const QColor kRed(196, 30, 58);
const QColor kBlue(0, 71, 160);

// The red-and-blue circle of the flag, drawn as two interlocking halves.
void drawTaegeuk(QPainter& p, QPointF centre, qreal radius, int alpha)
{
    // The bounding square of the whole circle.
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath red;
    // The red part starts at the circle's left point and sweeps clockwise over the top to the
    // right point. It then follows a half-size circle down to the centre and another half-size
    // circle up to the left point, which gives the two interlocking halves.
    red.moveTo(centre.x() - radius, centre.y());
    red.arcTo(circle, 180, -180);
    red.arcTo(QRectF(centre.x(), centre.y() - radius / 2, radius, radius), 0, -180);
    red.arcTo(QRectF(centre.x() - radius, centre.y() - radius / 2, radius, radius), 0, 180);
    QColor top = kRed;
    // The same alpha goes to both halves; the background passes a low alpha so the circle stays
    // faint behind the text.
    top.setAlpha(alpha);
    QColor bottom = kBlue;
    bottom.setAlpha(alpha);
    p.setPen(Qt::NoPen);
    p.setBrush(bottom);
    // The blue disc is painted whole first, and the red path then covers its upper part.
    p.drawEllipse(circle);
    p.setBrush(top);
    p.drawPath(red);
}

void drawBelt(QPainter& p, QRectF band)
{
    QLinearGradient belt(band.topLeft(), band.bottomLeft());
    belt.setColorAt(0, QColor(40, 40, 40));
    belt.setColorAt(0.5, QColor(10, 10, 10));
    belt.setColorAt(1, QColor(40, 40, 40));
    p.fillRect(band, belt);
    p.setPen(QPen(QColor(200, 160, 60), 1.5));
    p.drawLine(band.topLeft() + QPointF(0, 4), band.topRight() + QPointF(0, 4));
    p.drawLine(band.bottomLeft() - QPointF(0, 4), band.bottomRight() - QPointF(0, 4));
}

QFont font(int pixelSize, bool bold)
{
    // Qt substitutes another family when this one is missing, so the text still draws.
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QPixmap paintBackground()
{
    // The size matches the one the header promises for the background.
    QPixmap picture(800, 533);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 533);
    sky.setColorAt(0, QColor(236, 240, 247));
    sky.setColorAt(1, QColor(196, 208, 228));
    p.fillRect(picture.rect(), sky);
    // Centred right of the text, with a low alpha so it reads as a watermark.
    drawTaegeuk(p, QPointF(600, 250), 190, 38);
    drawBelt(p, QRectF(0, 440, 800, 26));
    p.setPen(kNavy);
    p.setFont(font(44, true));
    // Each text is left-aligned and vertically centred in a fixed box.
    p.drawText(QRectF(40, 150, 520, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quenmar2000"));
    p.setFont(font(22, false));
    p.drawText(QRectF(42, 210, 520, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("태권도장 종합관리 프로그램"));
    p.setPen(QColor(90, 100, 120));
    p.setFont(font(14, false));
    p.drawText(QRectF(42, 250, 520, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("수련생 · 수련비 · 출결 · 심사 · 체력측정 · 금전출납"));
    return picture;
}

QPixmap paintSplash()
{
    // The size matches the one the header promises for the splash picture.
    QPixmap picture(452, 242);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient night(0, 0, 452, 242);
    night.setColorAt(0, kNavy);
    night.setColorAt(1, QColor(44, 62, 110));
    p.fillRect(picture.rect(), night);
    drawTaegeuk(p, QPointF(370, 100), 62, 255);
    drawBelt(p, QRectF(0, 190, 452, 16));
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRectF(24, 60, 300, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quenmar2000"));
    p.setFont(font(16, false));
    p.drawText(QRectF(26, 106, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("태권도장 종합관리"));
    p.setFont(font(11, false));
    p.setPen(QColor(200, 210, 230));
    p.drawText(QRectF(26, 212, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("자료를 여는 중입니다…"));
    p.setPen(QPen(QColor(200, 160, 60), 2));
    p.setBrush(Qt::NoBrush);
    // With a 2-pixel pen, the rectangle is inset 1 pixel so the whole stroke stays inside the 452
    // x 242 picture.
    p.drawRect(QRectF(1, 1, 450, 240));
    return picture;
}

// The taegeuk on a navy tile, with a thin belt stripe: it reads at 16 pixels.
QPixmap paintIcon(int size)
{
    QPixmap picture(size, size);
    // Cleared to transparent so the area outside the rounded corners stays see-through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    // The corner radius scales with the size: 16 pixels gives about 2.7.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setBrush(Qt::white);
    // The white disc (radius 0.40 of the size) is wider than the taegeuk (0.34), which leaves a
    // white ring; at 16 pixels the radii are 6.4 and 5.44.
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), size * 0.40, size * 0.40);
    drawTaegeuk(p, QPointF(size / 2.0, size / 2.0), size * 0.34, 255);
    return picture;
}

}

const QIcon& icon()
{
    // The lambda runs once, on the first call, and later calls return the same icon.
    static const QIcon picture = [] {
        QIcon icon;
        // With several sizes, QIcon can pick the closest pixmap for each place it is shown.
        for (const int size : {16, 24, 32, 48, 64})
            icon.addPixmap(paintIcon(size));
        return icon;
    }();
    return picture;
}

const QPixmap& background()
{
    // Painted on the first call; every later call returns the same pixmap.
    static const QPixmap picture = paintBackground();
    return picture;
}

const QPixmap& splash()
{
    static const QPixmap picture = paintSplash();
    return picture;
}

}
