/*
 * Checks and cleans typed field text. It counts code points, drops control and bidirectional-mark
 * characters, parses whole numbers with thousands separators, and builds the money-range refusals
 * that requireMoney throws.
 */
#include "common/FieldText.h"

#include "common/NumberFormat.h"
#include "common/UserError.h"

#include <QChar>
#include <QList>

namespace FieldText {

int characterCount(const QString& text)
{
    // The count is of code points, not UTF-16 units: "a😀" counts 2 although its size() is 3.
    return int(text.toUcs4().size());
}

bool isRefusedCharacter(char32_t character)
{
    // The Other_Control category covers tab, CR and LF.
    if (QChar::category(character) == QChar::Other_Control)
        return true;
    switch (character) {
    case 0x061C:                                        // Arabic letter mark
    case 0x200E: case 0x200F:                           // left-to-right, right-to-left marks
    case 0x2028: case 0x2029:                           // line and paragraph separators
    case 0x202A: case 0x202B: case 0x202C: case 0x202D: case 0x202E:   // embeddings, overrides
    case 0x2066: case 0x2067: case 0x2068: case 0x2069:                // isolates
        return true;
    default:
        return false;
    }
}

bool hasRefusedCharacters(const QString& text)
{
    for (uint character : text.toUcs4())
        if (isRefusedCharacter(char32_t(character)))
            return true;
    return false;
}

QString withoutRefusedCharacters(const QString& text)
{
    // Text with nothing to drop is returned as it is, without being rebuilt.
    if (!hasRefusedCharacters(text))
        return text;
    QString kept;
    for (uint character : text.toUcs4())
        if (!isRefusedCharacter(char32_t(character)))
            kept += QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
    return kept;
}

QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool isBlankNumber(const QString& typed)
{
    // All commas count as blank, so "," and " , " are blank but "0" is not.
    return QString(typed).remove(QLatin1Char(',')).trimmed().isEmpty();
}

bool isBlankMasked(const QString& typed)
{
    return QString(typed).remove(QLatin1Char('-')).trimmed().isEmpty();
}

std::optional<qint64> wholeNumber(const QString& typed, WholeRange range)
{
    // Every comma is removed wherever it stands, so "1,2,3" reads as 123. A decimal like "12.5"
    // fails toLongLong and gives nullopt.
    const QString digits = QString(typed).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // With the default range, "-5,000" is a number but falls below 0, so it gives nullopt.
    if (!ok || value < range.min || value > range.max)
        return std::nullopt;
    return value;
}

namespace {

QString moneyRange()
{
    return QStringLiteral("\r\r금액은 %1에서 %2 사이로 입력하세요.").arg(NumberFormat::won(kMoney.min), NumberFormat::won(kMoney.max));
}

}

QString moneyRefusal(qint64 amount)
{
    if (amount >= kMoney.min && amount <= kMoney.max)
        return {};
    return QStringLiteral("금액 %1은 입력할 수 없습니다.").arg(NumberFormat::won(amount)) + moneyRange();
}

QString moneyRefusal(const QString& typed)
{
    if (isBlankNumber(typed))
        return {};
    // kAnyWhole lets an out-of-range number reach the amount overload, which names its value
    // ("-5,000원"). Only a text that is no number at all, like "abc", is quoted as typed.
    if (const std::optional<qint64> amount = wholeNumber(typed, kAnyWhole))
        return moneyRefusal(*amount);
    return QStringLiteral("금액 \"%1\"은 입력할 수 없습니다.").arg(typed.trimmed()) + moneyRange();
}

void requireMoney(qint64 amount)
{
    // The throw happens before any write, whatever called it.
    if (const QString refusal = moneyRefusal(amount); !refusal.isEmpty())
        throw UserError(refusal);
}

}
