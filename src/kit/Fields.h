#pragma once
#include "common/FieldText.h"

#include <QDate>
#include <QLineEdit>
#include <QValidator>
#include <QVariant>

#include <optional>

namespace Kit {

// Every field of the kit carries its control name and, as its accessible
// name, the text of its label (set by ScreenKit::label or given here).

// A field typed into a mask. Typing into a blank one starts at its first
// position, wherever the click or the previous text left the cursor.
class MaskedField : public QLineEdit {
    Q_OBJECT
public:
    MaskedField(const QString& objectName, const QString& mask, QWidget* parent);
    bool isBlank() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A date typed into the mask "YYYY-MM-DD". Blank is NULL; the zero date of
// old data files shows blank; a half-typed or impossible day is not valid
// and shows red.
class DateField : public MaskedField {
    Q_OBJECT
public:
    DateField(const QString& objectName, QWidget* parent);
    bool isValid() const;                 // blank, or a real calendar day
    QDate date() const;                   // invalid when blank or not valid
    QVariant storable() const;            // NULL when blank, else "YYYY-MM-DD"
    void setStored(const QVariant& stored);
    void setDate(const QDate& date);
};

// A fee or closing month typed "yyyymm".
class MonthField : public MaskedField {
    Q_OBJECT
public:
    MonthField(const QString& objectName, QWidget* parent);
    bool isValid() const;                 // blank, or six digits with month 01..12
    QVariant storable() const;            // NULL when blank
};

// Refuses keystrokes that would leave a whole number outside its column's
// range (a minus sign only where negatives are allowed); separators may be typed.
class WholeNumberValidator : public QValidator {
    Q_OBJECT
public:
    WholeNumberValidator(FieldText::WholeRange range, QObject* parent);
    State validate(QString& input, int& position) const override;
    FieldText::WholeRange range() const { return range_; }

private:
    FieldText::WholeRange range_;
};

// Money and counts: typed with or without separators, shown with the
// display mask (",##0" for money) once the field is left. Blank is NULL.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    NumberField(const QString& objectName, QWidget* parent, FieldText::WholeRange range = {},
                const QString& displayMask = QStringLiteral(",##0"));
    std::optional<qint64> value() const;  // nullopt when blank (or, pasted, out of range)
    bool isBlank() const;
    bool isValid() const;                 // blank or within the range
    QVariant storable() const;
    void setValue(std::optional<qint64> value);
    // Wide enough for this many digits with their separators.
    void setDigitsShown(int digits);

private:
    void showFormatted();
    QString displayMask_;
    FieldText::WholeRange range_;
};

// Strips control characters and bidirectional marks from what is typed or
// pasted, and refuses text longer than the column (counted in characters
// as the column counts them, an emoji being one).
class TextValidator : public QValidator {
    Q_OBJECT
public:
    TextValidator(int maxCharacters, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    int maxCharacters_;
};

class TextField : public QLineEdit {
    Q_OBJECT
public:
    // maxCharacters 0: as long as the person likes (a memo column).
    TextField(const QString& objectName, QWidget* parent, int maxCharacters = 0);
    void setValue(const QString& text);   // without the refused characters, as typing
    int maxCharacters() const { return maxCharacters_; }

private:
    int maxCharacters_;
};

}
