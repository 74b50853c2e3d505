/*
 * Checks that TextFit::wholeCharactersWithin cuts a text to a prefix that fits the width without
 * splitting a user-perceived character. It compares the grapheme lists of the input and of the
 * cut. The inputs are conjoining jamo, base-plus-accent pairs, surrogate pairs, a spaced Hangul
 * sentence, and a short text that fits whole.
 */
#include "reports/TextFit.h"
#include "support/Graphemes.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// A long 적요 in the settlement sheet's 43 mm column, at 300 dpi.
TEST(TextFit, LongTextsAreCutBetweenWholeCharacters)
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font);
    // The extra 1 puts seven syllables inside the limit rather than exactly on it.
    const double width = metrics.horizontalAdvance(QStringLiteral("가나다라마바사")) + 1;
    const QString jamo = QString::fromUtf8("\u1112\u1161\u11ab\u1100\u1173\u11af");   // 한글 as conjoining jamo
    const QString accents = QString::fromUtf8("e\u0301");                                 // é as e + accent
    const QString emoji = QString::fromUtf8("\U0001F94B");                                // a surrogate pair
    for (const QString& text : {QStringLiteral("도복 구입 대금 및 띠 교환 비용 일체 현금 지급"), jamo.repeated(10),
                                accents.repeated(40) + QStringLiteral("끝"), emoji.repeated(20), QStringLiteral("현금")}) {
        const QString cut = TextFit::wholeCharactersWithin(text, metrics, width);
        EXPECT_TRUE(text.startsWith(cut));
        EXPECT_LE(metrics.horizontalAdvance(cut), width) << cut.toStdString();
        const QStringList whole = graphemes(text);
        const QStringList kept = graphemes(cut);
        ASSERT_LE(kept.size(), whole.size());
        EXPECT_EQ(whole.mid(0, kept.size()), kept) << "a character was split: " << cut.toStdString();
        // This checks that the cut is as long as it can be: after a cut, the next whole grapheme
        // must overflow the width.
        if (kept.size() < whole.size())   // one more whole character would not fit
            EXPECT_GT(metrics.horizontalAdvance(cut + whole[kept.size()]), width) << cut.toStdString();
        else
            EXPECT_EQ(cut, text);
    }
}

}
