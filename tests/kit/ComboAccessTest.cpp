#include "kit/Combos.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// What the accessibility bus does for "set the text contents" of a control.
void setTextContents(QWidget* widget, const QString& text)
{
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->textInterface(), nullptr);
    ASSERT_NE(access->editableTextInterface(), nullptr);
    access->editableTextInterface()->replaceText(0, access->textInterface()->characterCount(), text);
}

QString valueOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
}

TEST(KitComboAccess, WritingAnItemsTextChoosesItAsAClickWould)
{
    QWidget screen;
    Kit::ChoiceCombo lunar(QStringLiteral("cboLunar"), {QStringLiteral("양"), QStringLiteral("음")}, &screen);
    lunar.setAccessibleName(QStringLiteral("양/음"));
    QSignalSpy activated(&lunar, &QComboBox::activated);

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&lunar);
    EXPECT_EQ(access->role(), QAccessible::ComboBox);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("양/음"));
    EXPECT_EQ(access->childCount(), 1);   // the list, as Qt's own combo shows it
    EXPECT_FALSE(lunar.isEditable());      // sighted users keep the plain drop-down

    const struct {
        QString written;
        int index;   // what the combo shows afterwards
        int clicks;  // activations heard by the screen so far
    } cases[] = {
        {QStringLiteral("음"), 2, 1},
        {QStringLiteral("양"), 1, 2},
        {QStringLiteral("월"), 1, 2},   // not an item: refused, the choice stays
        {QStringLiteral("양 "), 1, 2},  // only an exact item text counts
        {QString(), 0, 3},              // the empty item clears the choice
    };
    for (const auto& c : cases) {
        setTextContents(&lunar, c.written);
        EXPECT_EQ(lunar.currentIndex(), c.index) << c.written.toStdString();
        EXPECT_EQ(activated.size(), c.clicks) << c.written.toStdString();
        EXPECT_EQ(valueOf(&lunar), lunar.currentText());
    }
    EXPECT_EQ(activated.last().at(0).toInt(), 0);
}

TEST(KitComboAccess, ACodeComboStoresTheCodeOfTheWrittenNameAndADisabledOneRefuses)
{
    QWidget screen;
    Kit::CodeCombo sex(QStringLiteral("cboSex"), &screen);
    sex.fill({{QStringLiteral("1"), QStringLiteral("남")}, {QStringLiteral("2"), QStringLiteral("여")}});
    setTextContents(&sex, QStringLiteral("여"));
    EXPECT_EQ(sex.code(), QStringLiteral("2"));
    EXPECT_EQ(valueOf(&sex), QStringLiteral("여"));

    sex.setEnabled(false);
    setTextContents(&sex, QStringLiteral("남"));
    EXPECT_EQ(sex.code(), QStringLiteral("2"));

    // Every kit drop-down answers the same way; a plain combo keeps Qt's own interface.
    Kit::DivisionCombo division(QStringLiteral("cboDivision"), &screen);
    Kit::SchoolYearCombo schoolYear(QStringLiteral("cboSchoolYear"), &screen);
    for (QComboBox* box : {static_cast<QComboBox*>(&division), static_cast<QComboBox*>(&schoolYear)})
        EXPECT_NE(QAccessible::queryAccessibleInterface(box)->editableTextInterface(), nullptr) << box->objectName().toStdString();
    QComboBox plain(&screen);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->editableTextInterface(), nullptr);
}

}
