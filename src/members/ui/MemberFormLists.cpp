/*
 * Fills the member-form combos from the code lists and builds the postal combo's searchable list.
 * fill looks each combo up by object name, so the form must contain every name it uses.
 */
#include "members/ui/MemberFormLists.h"

#include "datastore/CodeLists.h"
#include "kit/Combos.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace MemberFormLists {
namespace {

// The longest entry's text width plus 40 pixels, so the popup shows whole entries.
int widthToRead(const QWidget* field, const QStringList& entries)
{
    QString longest;
    for (const QString& entry : entries)
        if (entry.size() > longest.size())
            longest = entry;
    return field->fontMetrics().horizontalAdvance(longest) + 40;
}

}

void fill(QWidget* form, Session& session)
{
    const auto codes = [form](const char* name) { return form->findChild<Kit::CodeCombo*>(QLatin1String(name)); };
    codes("cboDivision")->fill(CodeLists::divisions(session));
    codes("cboGrade")->fill(CodeLists::grades(session));
    codes("cboArea")->fill(CodeLists::areas(session));
    codes("cboMotive")->fill(CodeLists::motives(session));
    codes("cboCourse")->fill(CodeLists::courses(session));
    // Places start empty.
    codes("cboPlace")->fill({});
    auto* years = form->findChild<QComboBox*>(QStringLiteral("cboSchoolYear"));
    years->clear();
    // A leading blank item lets no school year be chosen.
    years->addItem(QString());
    for (const CodeLists::Item& item : CodeLists::schoolYears(session))
        years->addItem(item.text, item.text);
}

void fillPostal(QComboBox* box, Session& session, PostalEntry form)
{
    const QString typed = box->currentText();
    QStringList entries = CodeLists::postalEntries(session);
    if (form == PostalEntry::Tight)
        for (QString& entry : entries)
            entry.replace(entry.indexOf(QLatin1Char(')')) + 1, 2, QString());
    auto* model = new QStringListModel(entries, box);
    auto* completer = new QCompleter(model, box);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    box->setModel(model);
    const int readable = widthToRead(box, entries);
    box->view()->setMinimumWidth(readable);
    completer->popup()->setMinimumWidth(readable);
    // No item is selected, and the text typed before the refill is put back.
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

}
