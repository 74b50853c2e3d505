/*
 * Fills the window with its palette's window colour, then draws the background picture at the
 * top-left corner, under the program's title.
 */
#include "app/ClosingPicture.h"

#include "kit/Pictures.h"

#include <QPainter>

ClosingPicture::ClosingPicture(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quenmar2000"));
}

void ClosingPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, Pictures::background());
}
