/*
 * Builds one horizontal row of filter widgets for a parent screen, names each widget from a kind,
 * the caller's prefix and a field name, and labels the widgets for the row. The constructor only
 * creates and lays out the widgets. fill() must run before the combos offer choices: it loads the
 * divisions from the session and the grades and names from the caller. examDate() reads the date
 * field only while its check box is ticked.
 */
#include "kit/KukkiwonFilters.h"

#include "common/Clock.h"
#include "common/FieldText.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"

#include <QCheckBox>
#include <QHBoxLayout>

KukkiwonFilters::KukkiwonFilters(QWidget* parent, const QString& prefix, int divisionIndent)
{
    // For example, kind "cbo", prefix "Apply" and what "Name" give "cboApplyName", so two rows
    // with different prefixes never share object names.
    auto named = [&prefix](const char* kind, const char* what) {
        return QLatin1String(kind) + prefix + QLatin1String(what);
    };
    name = new Kit::CodeCombo(named("cbo", "Name"), parent);
    division = new Kit::DivisionCombo(named("cbo", "Division"), parent, divisionIndent);
    grade = new Kit::CodeCombo(named("cbo", "Grade"), parent);
    exam = new Kit::TextField(named("edt", "Exam"), parent, 4);
    // Accepts whole numbers from 0 to 9999, which fits the field's four characters.
    exam->setValidator(new Kit::WholeNumberValidator(FieldText::WholeRange{0, 9999}, exam));
    exam->setMaximumWidth(60);
    examDateTicked = new QCheckBox(parent);
    examDateTicked->setObjectName(named("chk", "ExamDate"));
    examDateTicked->setAccessibleName(QStringLiteral("심사일자 조건"));
    examDateField = new Kit::DateField(named("edt", "ExamDate"), parent);
    // Starts at today, but examDate() ignores the date until the box is ticked.
    examDateField->setDate(Clock::today());
    // Created without a parent, so the screen must place the row in its own layout for it to show.
    row = new QHBoxLayout;
    row->addWidget(ScreenKit::labelled(QStringLiteral("이   름"), name, parent));
    row->addWidget(ScreenKit::labelled(QStringLiteral("부   별"), division, parent));
    row->addWidget(ScreenKit::labelled(QStringLiteral("급   품"), grade, parent));
    row->addWidget(ScreenKit::labelled(QStringLiteral("심 사 명"), exam, parent));
    row->addWidget(examDateTicked);
    row->addWidget(ScreenKit::labelled(QStringLiteral("심 사 일 자"), examDateField, parent));
    row->addStretch(1);
}

void KukkiwonFilters::fill(Session& session, const QList<CodeLists::Item>& danGrades, const QStringList& names) const
{
    division->fill(session);
    QList<CodeLists::Item> grades;
    // The code stays the key and the shown text becomes "code)  text": code "1" with text "1단"
    // shows "1)  1단".
    for (const CodeLists::Item& item : danGrades)
        grades.append({item.code, item.code + QStringLiteral(")  ") + item.text});
    grade->fill(grades);
    QList<CodeLists::Item> items;
    // A name is both the key and the shown text, so the selected key is the name itself.
    for (const QString& each : names)
        items.append({each, each});
    name->fill(items);
}

QString KukkiwonFilters::examDate() const
{
    // An unticked box gives an empty string whatever date the field holds; a ticked one gives the
    // ISO form YYYY-MM-DD.
    return examDateTicked->isChecked() ? examDateField->date().toString(Qt::ISODate) : QString();
}
