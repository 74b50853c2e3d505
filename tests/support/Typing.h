#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types any text as key presses, one character (code point) a key: QTest
// sends only Latin-1 keys, and Hangul and emoji must reach the field's
// checks the way the keyboard delivers them.
inline void typeText(QWidget* widget, const QString& text)
{
    for (uint character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &release);
    }
}
