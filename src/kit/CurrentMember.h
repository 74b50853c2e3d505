#pragma once
#include <QObject>
#include <QString>

// The member the user is working on, shared between screens: a member list
// sets it (a double-click on a row), and the personal card and the other
// screens that show one member read it when they come to the front or
// follow `changed` while open. The main window holds the one instance.
class CurrentMember : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& number() const { return number_; }   // `회원번호`, empty when none was chosen
    void set(const QString& memberNumber);                // trimmed; `changed` only when it differs
    void clear() { set(QString()); }

signals:
    void changed(const QString& memberNumber);

private:
    QString number_;
};
