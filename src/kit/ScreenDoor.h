#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>

class QWidget;

// How a screen opens another one: by the screen's name (its class name,
// `FeeScreen`), never by including it. The program's opener answers, with
// its one rule for bringing an open screen to the front or building it.
class ScreenDoor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // What a disabled entry, button or choice tells the user.
    static QString notReadyTip() { return QStringLiteral("준비 중인 기능입니다."); }

    // Opens the screen as it is (or brings it to the front); it receives
    // `arguments`, when there are any, before it loads. nullptr when the
    // screen is not in this version of the program.
    virtual QWidget* open(const QString& screen, const QVariantMap& arguments = {}) = 0;
    // Opens the screen on its page `page` (from 1) and loads that page.
    virtual QWidget* openOnPage(const QString& screen, int page) = 0;
    // The personal card of a member, as a double-click on any list opens it.
    virtual void openMemberCard(const QString& memberNumber) = 0;
    virtual bool isAvailable(const QString& screen) const = 0;

signals:
    void availabilityChanged();   // a screen or action was registered
};
