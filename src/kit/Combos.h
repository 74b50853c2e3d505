#pragma once
#include "common/SqlCondition.h"
#include "datastore/CodeLists.h"

#include <QComboBox>

class Session;

namespace Kit {

// A drop-down over a code table: an empty item, then the table's rows
// showing their names; the code is what the screen stores.
class CodeCombo : public QComboBox {
    Q_OBJECT
public:
    CodeCombo(const QString& objectName, QWidget* parent);
    void fill(const QList<CodeLists::Item>& items);   // keeps the chosen code when it is still listed
    QString code() const;                              // "" for the empty item
    void setCode(const QString& code);
};

// A drop-down of fixed texts ("양", "음") after an empty item; the text is stored.
class ChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    ChoiceCombo(const QString& objectName, const QStringList& choices, QWidget* parent);
};

// The division selector: the group items after `indent` blanks (five on
// most screens, six on a few), then every division.
class DivisionCombo : public QComboBox {
    Q_OBJECT
public:
    DivisionCombo(const QString& objectName, QWidget* parent, int indent = 5);
    void fill(Session& session);
    SqlCondition condition(const QString& column, const QString& param) const;
    QString caption() const;   // what a printout shows for the choice

private:
    int indent_;
};

class SchoolYearCombo : public QComboBox {
    Q_OBJECT
public:
    SchoolYearCombo(const QString& objectName, QWidget* parent, int indent = 5);
    void fill(Session& session);
    SqlCondition condition(const QString& column, const QString& param) const;
    QString caption() const;

private:
    int indent_;
};

}
