#pragma once
#include "datastore/CodeLists.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QHBoxLayout;
class QWidget;
class Session;

namespace Kit {
class CodeCombo;
class DateField;
class DivisionCombo;
class TextField;
}

// The filter row of the Kukkiwon screens (batch entry of certificate numbers
// and the inquiry's applicant page): name, division, dan/poom grade, exam
// number and the ticked exam date. `prefix` goes into every object name
// ("cbo" + prefix + "Name"…), so one screen can hold it beside other filters.
struct KukkiwonFilters {
    KukkiwonFilters(QWidget* parent, const QString& prefix, int divisionIndent);

    // Reads the division list afresh; the dan/poom grades and the names are
    // the screen's own.
    void fill(Session& session, const QList<CodeLists::Item>& danGrades, const QStringList& names) const;
    QString examDate() const;   // "YYYY-MM-DD" when ticked, else ""

    Kit::CodeCombo* name = nullptr;
    Kit::DivisionCombo* division = nullptr;
    Kit::CodeCombo* grade = nullptr;
    Kit::TextField* exam = nullptr;
    QCheckBox* examDateTicked = nullptr;
    Kit::DateField* examDateField = nullptr;
    QHBoxLayout* row = nullptr;
};
