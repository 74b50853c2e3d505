/*
 * Checks the program-wide look: the display formats of date and time editors, a calendar page
 * header that puts the year before the month in Korean, and the program's icon on work screens.
 * The fixture starts the main window on a fixed date, then places each widget under a shown host
 * so that it looks the way a screen would hold it. The icon test registers a throwaway work screen
 * with the opener and compares rendered images.
 */
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ProgramLookTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base setup has to run before start() so that the main window exists when it is
        // started.
        MainWindowTest::SetUp();
        start(QDate(2009, 3, 10));
    }
    // A widget shown inside a work screen, as a screen would hold it.
    template <typename W>
    W* onScreen(W* widget)
    {
        // Assigning a new host destroys the previous one together with its child, so each loop
        // case below drops the editor from the case before.
        host = std::make_unique<QWidget>();
        widget->setParent(host.get());
        host->show();
        return widget;
    }
    std::unique_ptr<QWidget> host;
};

// One editor case: a factory, the display format it must report, and the text the fixed moment
// must show in it.
struct EditorCase {
    const char* name;
    std::function<QDateTimeEdit*()> make;
    const char* format;
    const char* text;
};

// Dates and times read the same everywhere unless a screen chose its own
// format (a month field).
TEST_F(ProgramLookTest, EditorsShowTheProgramWideFormats)
{
    // Every field of the moment has a distinct value, so a swapped day and month or minute and
    // second would show in the text.
    const QDateTime moment(QDate(2009, 3, 5), QTime(14, 7, 9));
    const EditorCase cases[] = {
        {"date", [&] { return new QDateEdit(moment.date()); }, "yyyy-MM-dd", "2009-03-05"},
        {"time", [&] { return new QTimeEdit(moment.time()); }, "HH:mm:ss", "14:07:09"},
        {"date and time", [&] { return new QDateTimeEdit(moment); }, "yyyy-MM-dd HH:mm:ss", "2009-03-05 14:07:09"},
        {"own month format",
         [&] {
             auto* month = new QDateEdit(moment.date());
             month->setDisplayFormat(QStringLiteral("yyyy-MM"));
             return month;
         },
         "yyyy-MM", "2009-03"},
    };
    // Each editor is judged only after it is parented and shown, the point where the program-wide
    // format has to apply.
    for (const EditorCase& c : cases) {
        QDateTimeEdit* edit = onScreen(c.make());
        EXPECT_EQ(edit->displayFormat(), QLatin1String(c.format)) << c.name;
        EXPECT_EQ(edit->text(), QLatin1String(c.text)) << c.name;
    }
}

TEST_F(ProgramLookTest, CalendarHeadsItsPageYearFirstInKorean)
{
    auto* calendar = onScreen(new QCalendarWidget);
    calendar->setCurrentPage(2009, 1);
    // These are the object names that QCalendarWidget gives its navigation buttons, which is how
    // the test reaches them.
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(year, nullptr);
    ASSERT_NE(month, nullptr);
    const auto header = [&] { return year->text() + QLatin1Char(' ') + month->text(); };
    EXPECT_EQ(header(), QStringLiteral("2009년 1월"));
    // The year must also be placed before the month on screen, not only put first in the joined
    // text.
    EXPECT_LT(year->x(), month->x());

    calendar->showNextMonth();
    EXPECT_EQ(header(), QStringLiteral("2009년 2월"));
    calendar->setCurrentPage(2010, 12);
    EXPECT_EQ(header(), QStringLiteral("2010년 12월"));

    // The year typed into the header's own year field.
    auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    // Emitting editingFinished directly stands in for finishing an edit in the header's year
    // field.
    yearEdit->setValue(2011);
    emit yearEdit->editingFinished();
    EXPECT_EQ(calendar->yearShown(), 2011);
    EXPECT_EQ(header(), QStringLiteral("2011년 12월"));
}

TEST_F(ProgramLookTest, EveryWorkScreenCarriesTheProgramsIcon)
{
    main->opener().registerScreen(QStringLiteral("Fake"), ScreenOpener::Style::Work, [] { return new QWidget; });
    QWidget* screen = main->opener().open(CommandMap::screen(QStringLiteral("Fake")));
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Icons are compared as rendered 16-pixel images because QIcon has no equality of its own.
    const QImage programs = main->windowIcon().pixmap(16).toImage();
    EXPECT_EQ(frame->windowIcon().pixmap(16).toImage(), programs);
    EXPECT_EQ(QApplication::windowIcon().pixmap(16).toImage(), programs);
}

}
