#include "app/WorkArea.h"

#include "kit/Pictures.h"

#include <QPainter>

WorkArea::WorkArea(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("ClientWindow"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only launchers fill the area; a work screen activated after one keeps
    // its own 788 x 480, whichever route opened it.
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

void WorkArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window());
    painter.drawPixmap(0, 0, Pictures::background());
}

void WorkArea::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    emit resized();
}
