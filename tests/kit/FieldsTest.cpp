/*
 * Exercises the kit's input widgets: the mode toolbar's button states, masked date and month
 * fields, range-bound number fields, character-counted text fields, code and selector combos, a
 * ticked list and a period filter. Most cases type through QTest, so the widgets' own key handling
 * is what gets checked. Each case then reads back what would be stored.
 */
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/ModeToolbar.h"
#include "support/TestData.h"
#include "support/Typing.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kit::ModeToolbar;

TEST(KitToolbar, OnlyConfirmOrCancelEndsAnAddOrChangeMode)
{
    QWidget screen;
    ModeToolbar toolbar(&screen);
    for (int i = 0; i < ModeToolbar::ButtonCount; ++i) {
        // Each button is found by the object name objectNameOf gives it, and it must show the
        // caption that caption gives it.
        QPushButton* button = screen.findChild<QPushButton*>(ModeToolbar::objectNameOf(ModeToolbar::Button(i)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), ModeToolbar::caption(ModeToolbar::Button(i)));
    }
    EXPECT_EQ(toolbar.button(ModeToolbar::New)->text(), QStringLiteral("입     력"));
    EXPECT_EQ(toolbar.button(ModeToolbar::Close)->text(), QStringLiteral("종     료"));
    EXPECT_EQ(toolbar.button(ModeToolbar::Ok)->accessibleName(), QStringLiteral("확인"));

    // Browse enables every button but O and X; Add and Change enable only those two, so nothing
    // else can leave an add or change mode.
    const QString browse = QStringLiteral("NEDQ..C");
    const QString editing = QStringLiteral("....OX.");
    const struct {
        ModeToolbar::Mode mode;
        bool queryUnused;
        QString enabled;   // one letter a button, "." for off
    } cases[] = {
        {ModeToolbar::Mode::Browse, false, browse},
        {ModeToolbar::Mode::Add, false, editing},
        {ModeToolbar::Mode::Change, false, editing},
        {ModeToolbar::Mode::Browse, true, QStringLiteral("NED...C")},
        {ModeToolbar::Mode::Add, true, editing},
    };
    const QString letters = QStringLiteral("NEDQOXC");
    for (const auto& c : cases) {
        // setUnused comes before setMode in each case, so the mode change must respect it: an
        // unused Query stays off in Browse.
        toolbar.setUnused(ModeToolbar::Query, c.queryUnused);
        toolbar.setMode(c.mode);
        QString enabled;
        for (int i = 0; i < ModeToolbar::ButtonCount; ++i)
            enabled += toolbar.button(ModeToolbar::Button(i))->isEnabled() ? letters[i] : QLatin1Char('.');
        EXPECT_EQ(enabled, c.enabled) << int(c.mode) << c.queryUnused;
    }

    QList<ModeToolbar::Button> clicked;
    QObject::connect(&toolbar, &ModeToolbar::clicked, [&](ModeToolbar::Button b) { clicked << b; });
    toolbar.setMode(ModeToolbar::Mode::Add);
    // A click on a disabled button emits no clicked signal.
    QTest::mouseClick(toolbar.button(ModeToolbar::New), Qt::LeftButton);   // off: nothing
    QTest::mouseClick(toolbar.button(ModeToolbar::Ok), Qt::LeftButton);
    EXPECT_EQ(clicked, QList<ModeToolbar::Button>{ModeToolbar::Ok});
}

TEST(KitFields, DatesAreTypedIntoTheMaskAndBlankIsNull)
{
    // An empty entry is valid and stored as a null string; an impossible day or an unfinished mask
    // is invalid, and its storable is not checked.
    const struct {
        QString typed;
        bool valid;
        QVariant stored;
    } cases[] = {
        {QString(), true, QVariant(QMetaType(QMetaType::QString))},
        {QStringLiteral("20090305"), true, QStringLiteral("2009-03-05")},
        {QStringLiteral("20090230"), false, QStringLiteral("2009-02-30")},
        {QStringLiteral("200903"), false, QStringLiteral("2009-03-")},
        {QStringLiteral("20001231"), true, QStringLiteral("2000-12-31")},
    };
    for (const auto& c : cases) {
        Kit::DateField field(QStringLiteral("edtDate"), nullptr);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.isValid(), c.valid) << c.typed.toStdString();
        if (c.valid) {
            EXPECT_EQ(field.storable(), c.stored) << c.typed.toStdString();
            EXPECT_EQ(field.storable().isNull(), c.typed.isEmpty());
        }
    }
    Kit::DateField field(QStringLiteral("edtDate"), nullptr);
    // 1899-12-30 reads as no date, and a stored value with a time keeps only its date part.
    field.setStored(QStringLiteral("1899-12-30"));
    EXPECT_TRUE(field.isBlank());
    field.setStored(QStringLiteral("2009-03-05 00:00:00"));
    EXPECT_EQ(field.date(), QDate(2009, 3, 5));
    field.setStored(QVariant());
    EXPECT_TRUE(field.storable().isNull());

    Kit::MonthField month(QStringLiteral("edtMonth"), nullptr);
    // 200913 names no month 13 and 2009 leaves the mask unfinished; an empty month is valid, like
    // an empty date.
    for (const auto& [typed, valid] : {std::pair{QStringLiteral("200912"), true}, std::pair{QStringLiteral("200913"), false},
                                       std::pair{QStringLiteral("2009"), false}, std::pair{QString(), true}}) {
        // clear() empties the mask so each entry starts fresh.
        month.clear();
        QTest::keyClicks(&month, typed);
        EXPECT_EQ(month.isValid(), valid) << typed.toStdString();
    }
}

// A blank masked field shown by a screen (setText of an empty value, the
// cursor left at the end, or a click into its middle) still takes what is
// typed from its first position.
TEST(KitFields, TypingIntoABlankMaskStartsAtItsFirstPosition)
{
    Kit::MonthField month(QStringLiteral("edtMonth"), nullptr);
    month.setText(QString());
    // The cursor is put mid-mask on purpose; the typed digits must still land from the first
    // position.
    month.setCursorPosition(4);
    QTest::keyClicks(&month, QStringLiteral("200903"));
    EXPECT_EQ(month.storable(), QVariant(QStringLiteral("200903")));

    Kit::DateField date(QStringLiteral("edtDate"), nullptr);
    date.setStored(QVariant());
    date.setCursorPosition(7);
    QTest::keyClicks(&date, QStringLiteral("20090305"));
    EXPECT_EQ(date.storable(), QVariant(QStringLiteral("2009-03-05")));
}

TEST(KitFields, NumbersStayWithinTheirColumnAndShowSeparators)
{
    // A default WholeRange is used for fees: no minus sign and at most 2^31-1.
    const FieldText::WholeRange money;
    // Typing stops at the first key that would leave the range. In 1 to 31, the "4" of 45 is kept
    // and the "5" refused. 9,999,999,999 passes 2,147,483,647, so only nine 9s remain.
    const struct {
        FieldText::WholeRange range;
        QString typed;
        QString shown;   // after the field is left
    } cases[] = {
        {money, QStringLiteral("1000000"), QStringLiteral("1,000,000")},
        {money, QStringLiteral("-100000"), QStringLiteral("100,000")},              // no minus on a fee
        {money, QStringLiteral("99999999999"), QStringLiteral("999,999,999")},      // the 10th digit passes 2^31-1
        {money, QStringLiteral("2147483647"), QStringLiteral("2,147,483,647")},
        {{1, 31}, QStringLiteral("45"), QStringLiteral("4")},
        {{1, 31}, QStringLiteral("31"), QStringLiteral("31")},
        {{-500, 500}, QStringLiteral("-120"), QStringLiteral("-120")},
    };
    for (const auto& c : cases) {
        Kit::NumberField field(QStringLiteral("edtNumber"), nullptr, c.range);
        QTest::keyClicks(&field, c.typed);
        // Separators are added when the field is left, so editingFinished is emitted by hand.
        emit field.editingFinished();
        EXPECT_EQ(field.text(), c.shown) << c.typed.toStdString();
        EXPECT_TRUE(field.isValid());
    }
    Kit::NumberField fee(QStringLiteral("edtFee"), nullptr);
    EXPECT_TRUE(fee.storable().isNull());
    fee.setText(QStringLiteral("99999999999"));   // set from outside the keyboard: still refused on reading
    EXPECT_FALSE(fee.isValid());
    fee.setValue(80000);
    EXPECT_EQ(fee.text(), QStringLiteral("80,000"));
    EXPECT_EQ(fee.storable(), QVariant(qint64(80000)));
    // Eight digits with their two separators must fit in the minimum width.
    fee.setDigitsShown(8);
    EXPECT_GT(fee.minimumWidth(), fee.fontMetrics().horizontalAdvance(QStringLiteral("99,999,999")));
}

TEST(KitFields, TextCountsCharactersAsTheColumnAndRefusesControls)
{
    Kit::TextField name(QStringLiteral("edtName"), nullptr, 10);
    // Six emoji are twelve UTF-16 units but six characters, so a 10-character limit keeps all of
    // them, while eleven syllables lose the last.
    typeText(&name, QStringLiteral("😀😀😀😀😀😀"));
    EXPECT_EQ(name.text(), QStringLiteral("😀😀😀😀😀😀"));
    name.clear();
    typeText(&name, QStringLiteral("가나다라마바사아자차카"));
    EXPECT_EQ(name.text(), QStringLiteral("가나다라마바사아자차"));
    name.clear();
    // A paste drops tabs, line breaks and direction marks; setValue drops the right-to-left
    // override as well.
    name.insert(QStringLiteral("홍\t길\u200F동\r\n"));   // as pasted
    EXPECT_EQ(name.text(), QStringLiteral("홍길동"));
    name.setValue(QStringLiteral("\u202E성춘향"));
    EXPECT_EQ(name.text(), QStringLiteral("성춘향"));
}

TEST(KitCombos, CodeListsAndSelectorsWithTheirIndents)
{
    TestData data;
    Kit::CodeCombo divisions(QStringLiteral("cboDivision"), nullptr);
    divisions.fill(CodeLists::divisions(data.session()));
    // The list starts with an empty item, the no-choice entry.
    EXPECT_EQ(divisions.itemText(0), QString());
    divisions.setCode(QStringLiteral("03"));
    EXPECT_EQ(divisions.currentText(), QStringLiteral("초등 1시부"));
    divisions.fill(CodeLists::divisions(data.session()));   // a refill keeps the choice
    EXPECT_EQ(divisions.code(), QStringLiteral("03"));
    // An unknown code leaves no choice, so code() is empty.
    divisions.setCode(QStringLiteral("없음"));
    EXPECT_EQ(divisions.code(), QString());

    // Both indents give the same selections; only the spaces before group names change.
    for (int indent : {5, 6}) {
        Kit::DivisionCombo division(QStringLiteral("cboBu"), nullptr, indent);
        division.fill(data.session());
        EXPECT_EQ(division.itemText(3), QString(indent, QLatin1Char(' ')) + QStringLiteral("초등부"));
        division.setCurrentIndex(3);
        // A group such as 초등부 gives a BETWEEN over a code range, with parameters named from the
        // prefix; the single division at index 5 gives LIKE instead.
        const SqlCondition elementary = division.condition(QStringLiteral("부별코드"), QStringLiteral("부별"));
        EXPECT_EQ(elementary.sql, QStringLiteral("부별코드 BETWEEN :부별_from AND :부별_to"));
        EXPECT_EQ(division.caption(), QStringLiteral("초등부"));
        division.setCurrentIndex(5);
        EXPECT_EQ(division.currentText(), QStringLiteral("01)  유치1부 (오후 1시)"));
        EXPECT_TRUE(division.condition(QStringLiteral("부별코드"), QStringLiteral("부별")).sql.contains(QStringLiteral("LIKE")));

        Kit::SchoolYearCombo years(QStringLiteral("cboSchoolYear"), nullptr, indent);
        years.fill(data.session());
        EXPECT_EQ(years.itemText(2), QString(indent, QLatin1Char(' ')) + QStringLiteral("유치부"));
        years.setCurrentIndex(2);
        // The 유치부 group binds four parameters, and the first item, all years, gives no condition
        // at all.
        EXPECT_EQ(years.condition(QStringLiteral("학년"), QStringLiteral("학년")).params.size(), 4);
        years.setCurrentIndex(0);
        EXPECT_TRUE(years.condition(QStringLiteral("학년"), QStringLiteral("학년")).isEmpty());
        EXPECT_EQ(years.caption(), QStringLiteral("전체"));
    }
}

TEST(KitLists, TickedRowsInListOrderAndThePeriod)
{
    Kit::TickedList list(QStringLiteral("lvMembers"), {QStringLiteral("회원번호"), QStringLiteral("성명")}, nullptr);
    list.addRow(QStringLiteral("200903001"), {QStringLiteral("200903001"), QStringLiteral("홍길동")});
    // false adds the row unticked; rows are ticked by default.
    list.addRow(QStringLiteral("200903002"), {QStringLiteral("200903002"), QStringLiteral("성춘향")}, false);
    list.addRow(QStringLiteral("200903003"), {QStringLiteral("200903003"), QStringLiteral("이몽룡")});
    // Keys come back in list order.
    EXPECT_EQ(list.tickedKeys(), (QStringList{QStringLiteral("200903001"), QStringLiteral("200903003")}));
    list.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(list.tickedKeys(), QStringList{QStringLiteral("200903003")});
    list.setAllTicked(true);
    EXPECT_EQ(list.tickedKeys().size(), 3);

    Kit::PeriodFilter period(QStringLiteral("edtPeriod"), QStringLiteral("기   간"), nullptr);
    // A period is valid only with both dates set and the end not before the start.
    EXPECT_FALSE(period.isValid());
    period.from()->setDate(QDate(2009, 3, 1));
    period.to()->setDate(QDate(2009, 2, 28));
    EXPECT_FALSE(period.isValid());
    period.to()->setDate(QDate(2009, 3, 31));
    EXPECT_TRUE(period.isValid());
    // The caption's run of spaces becomes one in the accessible name, with 시작 added for the start
    // field.
    EXPECT_EQ(period.from()->accessibleName(), QStringLiteral("기 간 시작"));
    const SqlCondition condition = period.condition(QStringLiteral("일자"), QStringLiteral("기간"));
    EXPECT_EQ(condition.sql, QStringLiteral("일자 BETWEEN :기간_from AND :기간_to"));
    ASSERT_EQ(condition.params.size(), 2);
    // The second parameter is the end date as ISO text.
    EXPECT_EQ(condition.params[1].second, QVariant(QStringLiteral("2009-03-31")));
}

}
