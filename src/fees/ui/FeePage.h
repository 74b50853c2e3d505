#pragma once
#include <QSet>
#include <QWidget>

class QComboBox;
class TfMain;

namespace Kit {
class DivisionCombo;
}

// One page of the fee screen after the register: it owns its filters, list
// and actions; the screen owns the toolbar and routes its buttons to the
// page in front, and asks the page which of them it takes now.
class FeePage : public QWidget {
    Q_OBJECT
public:
    enum class Action { New, Query, Ok, Cancel, Issue, MakeData };

    FeePage(TfMain& mainWindow, QWidget* parent) : QWidget(parent), mainWindow_(mainWindow) {}

    virtual QSet<Action> actions() const = 0;   // the buttons live now
    virtual void run(Action action) = 0;        // inside the screen's guarded action
    virtual void setNames(const QStringList& names) = 0;   // the active members, by name
    virtual void leave() {}                     // another page comes to the front

signals:
    void actionsChanged();
    void found(int rows);                       // "검색인원"

protected:
    TfMain& mainWindow() const { return mainWindow_; }

private:
    TfMain& mainWindow_;
};
