#pragma once
#include <QSet>
#include <QWidget>

class QComboBox;
class QStandardItemModel;
class Desk;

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
    static inline const QString kCaption = QStringLiteral("수련비");   // the screen's, for its messages

    FeePage(Desk& desk, QWidget* parent) : QWidget(parent), desk_(desk) {}

    virtual QSet<Action> actions() const = 0;   // the buttons live now
    virtual void run(Action action) = 0;        // inside the screen's guarded action
    // The active members' names for the name filter; the page fills its
    // division choice itself when it is made.
    virtual void setNames(const QStringList& names) = 0;
    virtual void leave() {}                     // another page comes to the front

signals:
    void actionsChanged();
    void found(int rows);                       // "검색인원"

protected:
    Desk& desk() const { return desk_; }
    QComboBox* nameCombo(const QString& objectName);   // typed or chosen, as every page's "이 름"
    static void fillNames(QComboBox* box, const QStringList& names);
    void showRows(QStandardItemModel* model, const QList<QStringList>& rows);   // and tells how many
    void openCard(const QString& memberNumber) const;   // a double-click on a list row

private:
    Desk& desk_;
};
