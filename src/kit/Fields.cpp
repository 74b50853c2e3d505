/*
 * Line edits for dates, months, whole numbers and text, each able to turn its text into a stored
 * value or a typed NULL. Date and month fields are typed into an input mask, and markValidity
 * turns them red once the mask is full but the value is wrong. Number and text fields instead
 * refuse keystrokes through their validators. NumberField rewrites its text with the display mask
 * when editing finishes.
 */
#include "kit/Fields.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"

#include <QKeyEvent>

namespace Kit {
namespace {

// In Qt's mask syntax 9 is a required digit, and "; " makes a space the blank character.
const QString kDateMask = QStringLiteral("9999-99-99; ");
const QString kMonthMask = QStringLiteral("999999; ");

// Wrong values show red until mended; the check itself is the screen's.
void markValidity(QLineEdit* field, bool valid)
{
    field->setStyleSheet(valid ? QString() : QStringLiteral("QLineEdit { color: #c00000; }"));
}

}

MaskedField::MaskedField(const QString& objectName, const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    setInputMask(mask);
}

bool MaskedField::isBlank() const
{
    return FieldText::isBlankMasked(text());
}

void MaskedField::keyPressEvent(QKeyEvent* event)
{
    // Only a printable key moves the cursor, so arrows and Backspace keep their place.
    if (isBlank() && !event->text().isEmpty() && event->text().at(0).isPrint())
        setCursorPosition(0);
    QLineEdit::keyPressEvent(event);
}

DateField::DateField(const QString& objectName, QWidget* parent) : MaskedField(objectName, kDateMask, parent)
{
    // hasAcceptableInput stays false until every digit of the mask is typed, so a half-typed date
    // is not red; a field turns red only when the mask is full and isValid rejects it.
    connect(this, &QLineEdit::textChanged, this, [this] { markValidity(this, isValid() || !hasAcceptableInput()); });
}

bool DateField::isValid() const
{
    return isBlank() || DateText::isDateText(text().trimmed());
}

QDate DateField::date() const
{
    return isBlank() ? QDate() : DateText::toDate(text().trimmed());
}

QVariant DateField::storable() const
{
    // A null QVariant typed as a string binds as NULL.
    return isBlank() ? QVariant(QMetaType(QMetaType::QString)) : DateText::storable(text().trimmed());
}

void DateField::setStored(const QVariant& stored)
{
    setText(DateText::display(stored));
}

void DateField::setDate(const QDate& date)
{
    setText(DateText::fromDate(date));
}

MonthField::MonthField(const QString& objectName, QWidget* parent) : MaskedField(objectName, kMonthMask, parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { markValidity(this, isValid() || !hasAcceptableInput()); });
}

bool MonthField::isValid() const
{
    return isBlank() || MonthKey::isValid(text().trimmed());
}

QVariant MonthField::storable() const
{
    return isBlank() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text().trimmed());
}

WholeNumberValidator::WholeNumberValidator(FieldText::WholeRange range, QObject* parent)
    : QValidator(parent), range_(range)
{
}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const
{
    // Commas and surrounding spaces are dropped first, so "1,2" is checked as 12.
    const QString digits = QString(input).remove(QLatin1Char(',')).trimmed();
    if (digits.isEmpty())
        return Acceptable;
    if (digits == QLatin1String("-"))
        return range_.min < 0 ? Intermediate : Invalid;
    const std::optional<qint64> value = FieldText::wholeNumber(digits, FieldText::kAnyWhole);
    // A negative value below min is Invalid, because more digits only lower it; a positive value
    // below min is Intermediate, because typing can still raise it. With min 10 and max 999, "5"
    // is Intermediate and "1000" is Invalid.
    if (!value || *value > range_.max || (*value < 0 && *value < range_.min))
        return Invalid;
    return *value < range_.min ? Intermediate : Acceptable;
}

NumberField::NumberField(const QString& objectName, QWidget* parent, FieldText::WholeRange range,
                         const QString& displayMask)
    : QLineEdit(parent), displayMask_(displayMask), range_(range)
{
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new WholeNumberValidator(range, this));
    connect(this, &QLineEdit::editingFinished, this, &NumberField::showFormatted);
}

bool NumberField::isBlank() const
{
    return FieldText::isBlankNumber(text());
}

std::optional<qint64> NumberField::value() const
{
    // wholeNumber is given range_ here, so pasted text outside the range yields nullopt, and
    // storable then gives NULL as well.
    return isBlank() ? std::nullopt : FieldText::wholeNumber(text(), range_);
}

bool NumberField::isValid() const
{
    return isBlank() || value().has_value();
}

QVariant NumberField::storable() const
{
    const std::optional<qint64> number = value();
    return number ? QVariant(*number) : QVariant(QMetaType(QMetaType::LongLong));
}

void NumberField::setValue(std::optional<qint64> value)
{
    setText(value ? NumberFormat::format(double(*value), displayMask_) : QString());
}

void NumberField::showFormatted()
{
    if (const std::optional<qint64> number = value())
        setValue(number);
}

void NumberField::setDigitsShown(int digits)
{
    // Measures that many nines formatted with the display mask; a digits value of 0 measures the
    // formatted zero.
    const QString widest = NumberFormat::format(QString(digits, QLatin1Char('9')).toDouble(), displayMask_);
    setMinimumWidth(fontMetrics().horizontalAdvance(widest) + 16);
}

TextValidator::TextValidator(int maxCharacters, QObject* parent) : QValidator(parent), maxCharacters_(maxCharacters)
{
}

QValidator::State TextValidator::validate(QString& input, int& position) const
{
    if (FieldText::hasRefusedCharacters(input)) {
        // The cursor moves back by the number of characters removed before it: one refused
        // character among the first four moves a cursor at 4 to 3.
        const int removedBefore = int(input.left(position).size() - FieldText::withoutRefusedCharacters(input.left(position)).size());
        input = FieldText::withoutRefusedCharacters(input);
        position = qMax(0, position - removedBefore);
    }
    // Over-long input is refused whole rather than cut short; a limit of 0 means no limit.
    if (maxCharacters_ > 0 && FieldText::characterCount(input) > maxCharacters_)
        return Invalid;
    return Acceptable;
}

TextField::TextField(const QString& objectName, QWidget* parent, int maxCharacters)
    : QLineEdit(parent), maxCharacters_(maxCharacters)
{
    setObjectName(objectName);
    setValidator(new TextValidator(maxCharacters, this));
}

void TextField::setValue(const QString& text)
{
    // QLineEdit::setText bypasses the validator, so the stripping is repeated here; the length
    // limit is not applied to text set this way.
    setText(FieldText::withoutRefusedCharacters(text));
}

}
