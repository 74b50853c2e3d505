/*
 * Evaluates report expressions by recursive descent directly over the text. run calls comparison,
 * which calls sum, then product, then factor, so each level binds tighter than the one before. A
 * single position, pos_, advances as tokens are taken. Values travel as QVariant: arithmetic turns
 * each operand into a double through number, so texts and missing fields count as 0, while
 * comparisons can keep texts as texts. Any syntax problem throws a ReportError that quotes the
 * whole expression.
 */
#include "reports/Expression.h"

#include "reports/ReportError.h"

namespace {

using Expression::number;

// True when the value, trimmed and with commas removed, parses as a double. An empty or missing
// value does not, so it is compared as text.
bool isNumber(const QVariant& value)
{
    bool ok = false;
    value.toString().trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    return ok;
}

class Evaluator {
public:
    Evaluator(const QString& text, const ExpressionScope& scope) : text_(text), scope_(scope) {}

    QVariant run()
    {
        const QVariant value = comparison();
        skipBlanks();
        // Text left over after a full expression is an error. For example, in a = b = c the second
        // comparison is left over and fails.
        if (pos_ < text_.size())
            fail(QStringLiteral("'%1' 다음을 알 수 없습니다").arg(text_.left(pos_)));
        return value;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("식 '%1' 을(를) 계산할 수 없습니다: %2").arg(text_, what));
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    // Matches `token` literally after blanks and consumes it only on a match, so callers can try
    // alternatives in turn.
    bool take(const QString& token)
    {
        skipBlanks();
        if (text_.mid(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }

    void expect(const QString& token)
    {
        if (!take(token))
            fail(QStringLiteral("'%1' 이(가) 필요합니다").arg(token));
    }

    QVariant comparison()
    {
        const QVariant left = sum();
        // Two-character operators are tried before =, < and >; otherwise <= would be read as <
        // followed by a stray =. At most one comparison is taken per level.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (!take(QLatin1String(op)))
                continue;
            const QVariant right = sum();
            // Numeric order applies only when both sides parse as numbers. So '1,000' > '999'
            // because both parse once commas are removed, while 'abc' against '5' falls back to
            // QString::compare.
            const int order = isNumber(left) && isNumber(right)
                                  ? (number(left) < number(right) ? -1 : number(left) > number(right) ? 1 : 0)
                                  : QString::compare(left.toString(), right.toString());
            const QString o = QLatin1String(op);
            const bool result = o == QLatin1String("=")    ? order == 0
                                : o == QLatin1String("<>") ? order != 0
                                : o == QLatin1String("<")  ? order < 0
                                : o == QLatin1String(">")  ? order > 0
                                : o == QLatin1String("<=") ? order <= 0
                                                           : order >= 0;
            return result;
        }
        return left;
    }

    QVariant sum()
    {
        QVariant value = product();
        for (;;) {
            if (take(QStringLiteral("+")))
                value = number(value) + number(product());
            else if (take(QStringLiteral("-")))
                value = number(value) - number(product());
            else
                return value;
        }
    }

    QVariant product()
    {
        QVariant value = factor();
        for (;;) {
            if (take(QStringLiteral("*"))) {
                value = number(value) * number(factor());
            } else if (take(QStringLiteral("/"))) {
                const double divisor = number(factor());
                // Dividing by zero yields 0 instead of an infinity.
                value = divisor == 0 ? 0.0 : number(value) / divisor;
            } else {
                return value;
            }
        }
    }

    QString name()
    {
        skipBlanks();
        const qsizetype start = pos_;
        // Names are Unicode letters, digits and underscores, so non-Latin field names work.
        while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_')))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    QVariant factor()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            fail(QStringLiteral("식이 끝났습니다"));
        if (take(QStringLiteral("(")))
            return closeParen(comparison());
        // Unary minus recurses, so --3 is 3.
        if (take(QStringLiteral("-")))
            return -number(factor());
        if (text_[pos_] == QLatin1Char('\''))
            return literal();
        if (text_[pos_].isDigit())
            return digits();
        const QString word = name();
        if (word.isEmpty())
            fail(QStringLiteral("'%1' 을(를) 알 수 없습니다").arg(text_.mid(pos_, 1)));
        // A name followed by ( is a function call; upper-casing makes function names
        // case-insensitive.
        if (take(QStringLiteral("(")))
            return call(word.toUpper());
        // Any other name is a field. An unknown one gives an empty QVariant: 0 in arithmetic and
        // empty text in comparisons.
        return Expression::field(word, scope_);
    }

    QVariant closeParen(const QVariant& value)
    {
        expect(QStringLiteral(")"));
        return value;
    }

    // Starts on the opening quote. A doubled quote inside stands for one quote, so 'it''s' gives
    // it's.
    QVariant literal()
    {
        QString out;
        ++pos_;
        while (pos_ < text_.size()) {
            if (text_[pos_] == QLatin1Char('\'')) {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return out;
            }
            out += text_[pos_++];
        }
        // Reaching the end without a closing quote fails. fail never returns, so no value is
        // needed after it.
        fail(QStringLiteral("따옴표가 닫히지 않았습니다"));
    }

    QVariant digits()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
            ++pos_;
        return text_.mid(start, pos_ - start).toDouble();
    }

    QVariant call(const QString& function)
    {
        // All three arguments of IF are evaluated before one is chosen, so an error in either
        // branch fails the whole expression.
        if (function == QLatin1String("IF")) {
            const bool condition = comparison().toBool();
            expect(QStringLiteral(","));
            const QVariant whenTrue = comparison();
            expect(QStringLiteral(","));
            const QVariant whenFalse = comparison();
            return closeParen(condition ? whenTrue : whenFalse);
        }
        if (function != QLatin1String("SUM") && function != QLatin1String("COUNT"))
            fail(QStringLiteral("함수 %1 은(는) 없습니다").arg(function));
        // The argument of SUM and COUNT is a bare field name, not an expression. COUNT() with no
        // name counts every row; COUNT(field) counts only rows where that field is not blank.
        const QString argument = name();
        expect(QStringLiteral(")"));
        if (function == QLatin1String("SUM") && argument.isEmpty())
            fail(QStringLiteral("SUM 에는 필드 이름이 필요합니다"));
        double total = 0;
        const ReportRowList none;
        // With no rows in scope, both functions give 0.
        for (const ReportRow& row : scope_.rows ? *scope_.rows : none) {
            if (function == QLatin1String("COUNT"))
                total += argument.isEmpty() || !row.value(argument.toLower()).toString().trimmed().isEmpty() ? 1 : 0;
            else
                total += number(row.value(argument.toLower()));
        }
        return total;
    }

    // A reference to the caller's text, so the Evaluator must not outlive it. evaluate keeps it
    // within one call.
    const QString& text_;
    const ExpressionScope& scope_;
    qsizetype pos_ = 0;
};

}

namespace Expression {

// The row's columns shadow extra values of the same name. A name found in neither gives an invalid
// QVariant.
QVariant field(const QString& name, const ExpressionScope& scope)
{
    const QString key = name.toLower();
    if (scope.row && scope.row->contains(key))
        return scope.row->value(key);
    if (scope.extra && scope.extra->contains(key))
        return scope.extra->value(key);
    return {};
}

QVariant evaluate(const QString& text, const ExpressionScope& scope)
{
    return Evaluator(text, scope).run();
}

double number(const QVariant& value)
{
    return value.toString().trimmed().remove(QLatin1Char(',')).toDouble();
}

}
