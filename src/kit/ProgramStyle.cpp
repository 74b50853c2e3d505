/*
 * Installs a QProxyStyle program-wide that switches three style hints on and leaves the rest to
 * the base style. When Qt polishes a widget, date and time editors still on the locale's short
 * formats get the program's formats. Calendars get their navigation bar rearranged, with the year
 * button before the month button and its text ending in "년". The calendar change finds Qt's
 * internal child widgets by object name and does nothing if any of them is missing.
 */
#include "kit/ProgramStyle.h"

#include "common/DateText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Used alone for time editors and after the date format for date-time editors.
const char* const kTimeFormat = "HH:mm:ss";

// Editors start with the locale's short formats; a format the screen set
// itself is left alone.
void useProgramFormat(QDateTimeEdit* edit)
{
    // Uses the default locale, so only a format still equal to its short format is replaced.
    const QLocale locale;
    const QString current = edit->displayFormat();
    const QString date = QLatin1String(DateText::kFormat);
    const QString time = QLatin1String(kTimeFormat);
    if (current == locale.dateFormat(QLocale::ShortFormat))
        edit->setDisplayFormat(date);
    else if (current == locale.timeFormat(QLocale::ShortFormat))
        edit->setDisplayFormat(time);
    else if (current == locale.dateTimeFormat(QLocale::ShortFormat))
        edit->setDisplayFormat(date + QLatin1Char(' ') + time);
}

// Qt heads a calendar page "1월 2009"; Korean reads "2009년 1월".
void headYearFirst(QCalendarWidget* calendar)
{
    // Marks a calendar already rearranged, so a later polish does not move the button or connect
    // the signals twice.
    if (calendar->property("yearFirst").toBool())
        return;
    // Qt's internal object names; if any of the four widgets is missing, the calendar keeps Qt's
    // own layout.
    auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    auto* layout = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
    if (!month || !year || !yearEdit || !layout)
        return;
    calendar->setProperty("yearFirst", true);
    layout->removeWidget(year);
    // Inserted at the month button's index, so the year now comes before the month.
    layout->insertWidget(layout->indexOf(month), year);
    // Qt writes the bare year back after every page change and year edit.
    const auto writeYear = [calendar, year] { year->setText(QStringLiteral("%1년").arg(calendar->yearShown())); };
    // The year button is the context object, so the connections end when the button is destroyed.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, year, writeYear);
    QObject::connect(yearEdit, &QSpinBox::editingFinished, year, writeYear);
    // Writes the text once now, since no page change has happened yet.
    writeYear();
}
}

void ProgramStyle::install()
{
    // Installs the style only once; later calls keep the style that is already there.
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // These three hints are forced to 1; all other hints come from the base style.
    switch (hint) {
    case SH_Workspace_FillSpaceOnMaximize:
    case SH_MenuBar_AltKeyNavigation:
    case SH_Menu_AllowActiveAndDisabled:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void ProgramStyle::polish(QWidget* widget)
{
    // The base polish runs first, so the editor's format and the calendar's children are already
    // set up.
    QProxyStyle::polish(widget);
    if (auto* edit = qobject_cast<QDateTimeEdit*>(widget))
        useProgramFormat(edit);
    else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
        headYearFirst(calendar);
}
