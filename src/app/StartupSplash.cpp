/*
 * Shows the splash picture stretched over a fixed-size, frameless window centred on the primary
 * screen's available area.
 */
#include "app/StartupSplash.h"

#include "kit/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

StartupSplash::StartupSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("StartupSplash"));
    setFixedSize(kSize);
    // The size is fixed first, because centring subtracts the widget's own centre from the
    // screen's centre.
    move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
}

void StartupSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), Pictures::splash());
}
