/*
 * Places its MDI sub-window once, on the first show inside one: fixed at the given frame size,
 * without minimise and maximise buttons, and centred in the work area's viewport.
 */
#include "exchange/ui/SmallWorkScreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

SmallWorkScreen::SmallWorkScreen(const QSize& frameSize, QWidget* parent) : WorkScreen(parent), frameSize_(frameSize)
{
}

void SmallWorkScreen::showEvent(QShowEvent* event)
{
    WorkScreen::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (placed_ || !frame)
        return;
    placed_ = true;
    frame->setWindowFlags(frame->windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    frame->setFixedSize(frameSize_);
    if (QMdiArea* area = frame->mdiArea())
        frame->move(qMax(0, (area->viewport()->width() - frameSize_.width()) / 2),
                    qMax(0, (area->viewport()->height() - frameSize_.height()) / 2));
    frame->show();
}
