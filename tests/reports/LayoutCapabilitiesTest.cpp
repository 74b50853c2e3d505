/*
 * Drives the report layout engine from inline JSON templates and from templates written into a
 * test data folder, checking the placed page items in millimetres. Helpers parse a template under
 * the name test.rpt, build rows with lower-cased keys, and pick items from a laid-out page by text
 * or kind. Most tests call ReportLayout::lay with rows and extra values directly; the section,
 * built-in and sample tests go through ReportJob::build with a TestData session. Expected sizes
 * come from ReportText, so they follow the same font measurement the layout uses for wrapping,
 * cutting and shrinking.
 */
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportText.h"
#include "support/Graphemes.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Parses JSON bytes as a template named test.rpt; the error-message test requires every
// ReportError to carry that name.
ReportTemplate parse(const char* json)
{
    return ReportTemplate::parse(QByteArray(json), QStringLiteral("test.rpt"));
}

// Lower-cases each key; fields written as B01 in a template still find the b01 values supplied
// this way, as the chart tests show.
QVariantHash row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantHash out;
    for (const auto& [key, value] : values)
        out.insert(QString::fromUtf8(key).toLower(), value);   // as rows are read
    return out;
}

// Returns the first text item equal to text, or nullptr; the pointer stays valid only while the
// page and its items live.
const PageItem* findText(const ReportPage& page, const QString& text)
{
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// Copies the items of one kind in page order; tests index the result, so they depend on the order
// in which the layout emits items.
QList<PageItem> itemsOf(const ReportPage& page, PageItem::Kind kind)
{
    QList<PageItem> out;
    for (const PageItem& item : page.items)
        if (item.kind == kind)
            out << item;
    return out;
}

// Long enough to need several lines in the 80 mm and 60 mm boxes below, which the growth and wrap
// tests assert before relying on it.
const QString kLongNote = QStringLiteral(
    "도장 안에서 뛰지 않기로 약속하였으며 수련 태도가 많이 좋아졌습니다. 친구들과 사이좋게 지내고 "
    "후배들을 잘 이끌어 주어 모범이 됩니다. 다음 심사까지 발차기 연습을 꾸준히 하기로 하였습니다.");

// Margins 10 mm all round: the band starts at (10, 10).
const char* kNotes = R"J({
  "page": { "size": "A4" },
  "detail": { "height": 8, "elements": [
    { "field": "일자", "at": [0, 0, 25, 8] },
    { "field": "내용", "at": [25, 0, 80, 8], "fit": "grow" },
    { "line": [0, 0, 0, 8] }, { "line": [25, 0, 25, 8] },
    { "line": [0, 8, 190, 8], "width": 0.1 } ] },
  "summary": { "height": 10, "elements": [
    { "text": "위와 같이 알려 드립니다.", "at": [0, 2, 100, 6] },
    { "field": "부탁", "at": [0, 10, 100, 6], "fit": "grow" },
    { "text": "관장 드림", "at": [0, 18, 100, 6], "align": "right" } ] }
})J";

// A wrapped note longer than its box lengthens its row; the next row, the
// rules of the row and the summary move down; the date beside it stays.
TEST(GrowingBands, AWrappedTextPushesWhatFollowsDown)
{
    const QList<QVariantHash> notes{row({{"일자", "2009-03-05"}, {"내용", kLongNote}}),
                                    row({{"일자", "2009-03-06"}, {"내용", "짧은 기록"}})};
    // The extra value 부탁 is twice the long note, so the summary's grown field ends up much taller
    // than its 6 mm box.
    const ReportDocument document =
        ReportLayout::lay(parse(kNotes), notes, {{QStringLiteral("부탁"), kLongNote + kLongNote}});
    ASSERT_EQ(document.pages.size(), 1);
    const ReportPage& page = document.pages[0];

    const PageItem* note = findText(page, kLongNote);
    ASSERT_NE(note, nullptr);
    PageItem measured = *note;
    const double needed = ReportText::grownHeight(measured);
    EXPECT_GT(ReportText::wrappedHeight(measured), 8.0);   // the fixture needs more lines than the box holds
    EXPECT_GT(needed, ReportText::wrappedHeight(measured));   // with the room the box left around its line
    EXPECT_DOUBLE_EQ(note->rect.top(), 10.0);
    // The box is given exactly the height ReportText::grownHeight reports, not the bare wrapped
    // height.
    EXPECT_NEAR(note->rect.height(), needed, 1e-6);
    EXPECT_DOUBLE_EQ(findText(page, QStringLiteral("2009-03-05"))->rect.top(), 10.0);   // beside it, not moved

    // The next row starts where the grown one ends: if needed were 21.5 mm, it would start at 10 +
    // 21.5 = 31.5 mm.
    const double secondRow = 10 + needed;
    EXPECT_NEAR(findText(page, QStringLiteral("2009-03-06"))->rect.top(), secondRow, 1e-6);
    EXPECT_NEAR(findText(page, QStringLiteral("짧은 기록"))->rect.height(), 8.0, 1e-6);   // fits: no growth

    // The first row's column rules stretch to its new height; its bottom
    // rule moves down to it.
    const QList<PageItem> lines = itemsOf(page, PageItem::Kind::Line);
    // Six lines, three per row in template order (rule at 0, rule at 25, bottom rule), so lines[2]
    // is the first row's bottom rule and lines[5] the second's.
    ASSERT_EQ(lines.size(), 6);
    // lines[0], the first row's left rule, now ends at the grown bottom instead of at 10 + 8.
    EXPECT_NEAR(lines[0].rect.bottom(), secondRow, 1e-6);
    EXPECT_NEAR(lines[2].rect.top(), secondRow, 1e-6);
    EXPECT_NEAR(lines[5].rect.top(), secondRow + 8, 1e-6);

    // The summary's request grows and pushes the signature down by as much.
    const double summaryTop = secondRow + 8;
    const PageItem* request = findText(page, kLongNote + kLongNote);
    ASSERT_NE(request, nullptr);
    // The request sits 10 mm into the summary band, which starts 8 mm below the second row.
    EXPECT_NEAR(request->rect.top(), summaryTop + 10, 1e-6);
    // The signature, 18 mm into the band, moves down by the request's growth beyond its 6 mm. The
    // sentence at 2 mm, above the grown field, stays put.
    EXPECT_NEAR(findText(page, QStringLiteral("관장 드림"))->rect.top(),
                summaryTop + 18 + (request->rect.height() - 6), 1e-6);
    EXPECT_NEAR(findText(page, QStringLiteral("위와 같이 알려 드립니다."))->rect.top(), summaryTop + 2, 1e-6);
}

// Pages break on the grown height: a row that no longer fits under the
// page's last one starts the next page.
TEST(GrowingBands, PagesBreakOnTheGrownHeight)
{
    // A 100 by 60 mm page without margins holds six 10 mm rows, and only five are given here,
    // until row 1 grows.
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "custom", "width": 100, "height": 60, "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
      "detail": { "height": 10, "elements": [ { "field": "내용", "at": [0, 0, 60, 10], "fit": "grow" } ] }
    })J");
    QList<QVariantHash> notes;
    for (int i = 0; i < 5; ++i)
        notes << row({{"내용", i == 1 ? kLongNote : QStringLiteral("기록 %1").arg(i)}});
    const ReportDocument document = ReportLayout::lay(layout, notes, {});
    PageItem grown = *findText(document.pages[0], kLongNote);
    const double second = ReportText::grownHeight(grown);
    ASSERT_GT(second, 20.0);   // five 10 mm rows would fit; with this one they do not
    // Rows 0 and 1 take 10 + second; the rest fit whole 10 mm rows into 50 − second. With second =
    // 23, that gives 2 + floor(2.7) = 4 rows, and page two starts at 기록 4. The 1e-9 keeps an exact
    // quotient such as 3.0 from flooring to 2.
    const int onFirst = 2 + int((60 - 10 - second) / 10 + 1e-9);
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.pages[0].texts().size(), onFirst);
    EXPECT_EQ(document.pages[1].texts().first(), QStringLiteral("기록 %1").arg(onFirst));
    // The carried row starts at the top of the new page's content, which is 0 here since the
    // margins are 0.
    EXPECT_DOUBLE_EQ(document.pages[1].items.first().rect.top(), 0.0);
}

// Writes a 200×100 bitmap, a 2:1 shape, as images/200903001.bmp in the data folder: the file the
// image paths below name through {회원번호}.
class Images : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(data.folder()).mkpath(QStringLiteral("images"));
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        ASSERT_TRUE(wide.save(data.folder() + QStringLiteral("/images/200903001.bmp")));
    }
    TestData data;
};

// The one file is found through both a backslash path and a slash path. Fit puts the 2:1 image in
// a 40×40 box as 40×20 at y = (40 − 20) / 2 = 10, and in a 20×40 box as 20×10 at y = 15.
TEST_F(Images, StretchedFillTheirBoxFittedKeepTheirShapeCentred)
{
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "A4", "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
      "detail": { "height": 40, "elements": [
        { "image": "images\\{회원번호}.bmp", "at": [0, 0, 30, 40], "scale": "stretch" },
        { "image": "images/{회원번호}.bmp", "at": [50, 0, 40, 40], "scale": "fit" },
        { "image": "images/{회원번호}.bmp", "at": [100, 0, 20, 40] },
        { "image": "images/없는사진.bmp", "at": [150, 0, 20, 40] } ] }
    })J");
    const ReportDocument document = ReportLayout::lay(layout, {row({{"회원번호", "200903001"}})}, {});
    const QList<PageItem> images = itemsOf(document.pages[0], PageItem::Kind::Image);
    ASSERT_EQ(images.size(), 4);
    EXPECT_EQ(images[0].rect, QRectF(0, 0, 30, 40));    // stretched: the photo of a membership card
    EXPECT_EQ(images[1].rect, QRectF(50, 10, 40, 20));  // 2:1 in a square: full width, centred down
    EXPECT_EQ(images[2].rect, QRectF(100, 15, 20, 10)); // fitted is the default
    EXPECT_EQ(images[3].rect, QRectF(150, 0, 20, 40));  // an unreadable file keeps its box
}

// Built-in forms print either the whole form or only the values for
// pre-printed paper: any element, lines and boxes included, may be hidden.
TEST(Visibility, ElementsShowOnlyWhenTheirConditionHolds)
{
    // Header items test a string comparison on the extra value 형식. The detail uses a bare field,
    // true when non-empty, and an IF whose 0 hides the rule.
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "A4" },
      "pageHeader": { "height": 10, "elements": [
        { "text": "관 원 증", "at": [0, 0, 100, 10], "visible": "형식 = '형식출력'" },
        { "line": [0, 9, 190, 9], "visible": "형식 = '형식출력'" },
        { "box": [0, 0, 190, 10], "visible": "형식 <> '형식출력'" } ] },
      "detail": { "height": 8, "elements": [
        { "field": "회원명", "at": [0, 0, 40, 8] },
        { "text": "휴관", "at": [40, 0, 20, 8], "visible": "휴관일" },
        { "line": [0, 8, 190, 8], "visible": "IF(회원명 = '', 0, 1)" } ] }
    })J");
    const QList<QVariantHash> people{row({{"회원명", "김민준"}, {"휴관일", ""}}),
                                     row({{"회원명", "이서연"}, {"휴관일", "2009-03-01"}}), row({{"회원명", ""}})};
    // 형식출력 shows the header title and rule and hides the box.
    const ReportDocument full = ReportLayout::lay(layout, people, {{QStringLiteral("형식"), QStringLiteral("형식출력")}});
    // The third row's empty name still yields a text item; only its 휴관 mark and its rule are
    // hidden.
    EXPECT_EQ(full.pages[0].texts(), (QStringList{"관 원 증", "김민준", "이서연", "휴관", ""}));
    EXPECT_EQ(itemsOf(full.pages[0], PageItem::Kind::Line).size(), 3);   // the header rule and two under names
    EXPECT_TRUE(itemsOf(full.pages[0], PageItem::Kind::Box).isEmpty());

    const ReportDocument forms = ReportLayout::lay(layout, people, {{QStringLiteral("형식"), QStringLiteral("Forms출력")}});
    const QList<PageItem> lines = itemsOf(forms.pages[0], PageItem::Kind::Line);
    ASSERT_EQ(lines.size(), 2);   // the hidden header rule is gone
    // Hidden items leave their band's height in place: the first row rule lies at 10 mm margin +
    // 10 mm header + 8 = 28.
    EXPECT_DOUBLE_EQ(lines[0].rect.top(), 28.0);
    EXPECT_EQ(itemsOf(forms.pages[0], PageItem::Kind::Box).size(), 1);
    EXPECT_EQ(findText(forms.pages[0], QStringLiteral("관 원 증")), nullptr);
}

// A named fixture text; the name only labels failure messages.
struct CutCase {
    const char* name;
    QString text;
};

// A text cut to its box keeps whole characters: precomposed syllables, a
// syllable written as three jamo, a character outside the BMP.
TEST(TextFitting, CutTextsEndInAnEllipsisAtACharacterBoundary)
{
    // The jamo case is 40 syllables, each written as U+1112 U+1161 U+11AB, and the astral case
    // uses surrogate pairs. A cut by code unit could therefore split a character.
    const CutCase cases[] = {
        {"syllables", QStringLiteral("도복 구입 및 띠 교체 비용 일괄 정산 (3월분 추가 주문 포함)")},
        {"jamo", QString(40, QChar(0x1112)).replace(QChar(0x1112), QString::fromUtf16(u"\u1112\u1161\u11ab"))},
        {"astral", QString::fromUtf16(u"가\U00020000나\U00020001다\U00020002라\U00020003마\U00020004바\U00020005사\U00020006아\U00020007")
                       .repeated(3)},
    };
    // Four 30 mm boxes on one 7 mm row: cut, shrink, no fit, and a short value under cut.
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "A4", "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
      "detail": { "height": 7, "elements": [
        { "field": "적요", "at": [0, 0, 30, 7], "fit": "cut" },
        { "field": "적요", "at": [40, 0, 30, 7], "fit": "shrink" },
        { "field": "적요", "at": [80, 0, 30, 7] },
        { "field": "짧은", "at": [120, 0, 30, 7], "fit": "cut" } ] }
    })J");
    for (const CutCase& c : cases) {
        const ReportDocument document =
            ReportLayout::lay(layout, {row({{"적요", c.text}, {"짧은", "현금"}})}, {});
        const QList<PageItem>& items = document.pages[0].items;
        ASSERT_EQ(items.size(), 4) << c.name;
        // The cut box's font, used to measure each candidate text.
        const QFont font = ReportText::font(items[0]);
        ASSERT_GT(ReportText::width(c.text, font), 30.0) << c.name;   // the fixture overflows its box

        const QString cut = items[0].text;
        ASSERT_TRUE(cut.endsWith(QStringLiteral("…"))) << c.name;
        EXPECT_LE(ReportText::width(cut, font), 30.0 + 1e-6) << c.name;
        // Drops the single-code-unit ellipsis U+2026 to get the kept prefix.
        const QString kept = cut.chopped(1);
        EXPECT_TRUE(c.text.startsWith(kept)) << c.name;
        const QStringList all = graphemes(c.text);
        const QStringList keptGraphemes = graphemes(kept);
        ASSERT_FALSE(keptGraphemes.isEmpty()) << c.name;
        EXPECT_EQ(keptGraphemes, all.mid(0, keptGraphemes.size())) << c.name;   // no character split
        // The next whole character would not have fitted.
        QString longer = kept;
        // Appends whole graphemes until the trimmed text changes, so a space kept before the
        // ellipsis does not count as the next character.
        for (qsizetype next = keptGraphemes.size(); longer.trimmed() == kept.trimmed(); ++next)
            longer += all[next];
        longer += QStringLiteral("…");
        // If this longer text fitted, the cut would have stopped one character early.
        EXPECT_GT(ReportText::width(longer, font), 30.0) << c.name;

        const PageItem& shrunk = items[1];
        EXPECT_EQ(shrunk.text, c.text) << c.name;
        EXPECT_LT(shrunk.fontSize, 10.0) << c.name;
        EXPECT_LE(ReportText::width(c.text, ReportText::font(shrunk)), 30.0 + 1e-6) << c.name;
        // Just 0.2 pt larger, the text overflows, so the chosen size lies within 0.2 pt of the
        // largest that fits.
        EXPECT_GT(ReportText::width(c.text, ReportText::font(shrunk.fontFamily, shrunk.fontSize + 0.2, false)), 30.0)
            << c.name;   // as large as fits

        EXPECT_EQ(items[2].text, c.text) << c.name;     // without "fit" the text runs on
        EXPECT_EQ(items[3].text, QStringLiteral("현금")); // short texts are left whole
    }
}

TEST(TextFitting, WrappedTextsKeepTheLinesTheirBoxHolds)
{
    // Two wrapping boxes, 60 mm by 9 mm, over the long note: one cut, one shrunk.
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "A4", "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
      "detail": { "height": 9, "elements": [
        { "field": "내용", "at": [0, 0, 60, 9], "wrap": true, "fit": "cut" },
        { "field": "내용", "at": [70, 0, 60, 9], "wrap": true, "fit": "shrink" } ] }
    })J");
    const ReportDocument document = ReportLayout::lay(layout, {row({{"내용", kLongNote}})}, {});
    const PageItem& cut = document.pages[0].items[0];
    ASSERT_TRUE(cut.text.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(kLongNote.startsWith(cut.text.chopped(1)));
    // wrappedHeight measures the kept text plus ellipsis at the item's font and width, and it must
    // stay within the 9 mm box.
    EXPECT_LE(ReportText::wrappedHeight(cut), 9.0 + 1e-6);
    EXPECT_GT(cut.text.size(), 30);   // more than one line was kept

    const PageItem& shrunk = document.pages[0].items[1];
    EXPECT_EQ(shrunk.text, kLongNote);
    // Shrinking keeps the full note and lowers the size until all its wrapped lines fit in 9 mm.
    EXPECT_LT(shrunk.fontSize, 10.0);
    EXPECT_LE(ReportText::wrappedHeight(shrunk), 9.0 + 1e-6);
}

// A 120×60 mm bar chart at (10, 10), scaled to 100. It has three category labels taken from the
// row and two series reading B01–B03 and D01–D03; the second series has a fixed grey.
const char* kFitnessChart = R"J({
  "page": { "size": "A4", "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
  "detail": { "height": 80, "elements": [
    { "chart": "bar", "at": [10, 10, 120, 60], "size": 7, "max": 100,
      "labels": ["{구분1}", "{구분2}", "{구분3}"],
      "series": [ { "name": "본인", "values": ["B01", "B02", "B03"] },
                  { "name": "평균", "values": ["D01", "D02", "D03"], "color": "#888888" } ] } ] }
})J";

// The fitness comparison: the trainee's latest values beside the peer
// averages, item by item, as bars drawn from the band's row.
TEST(Charts, BarsStandOnTheBaseLineInProportionToTheirValues)
{
    // Bars come item by item, own value then average: 40, 20, 50, 100, 80, 0. Note that d03 is the
    // number 0, not a string.
    const ReportDocument document = ReportLayout::lay(
        parse(kFitnessChart),
        {row({{"구분1", "윗몸일으"}, {"구분2", "제자리멀"}, {"구분3", "왕복오래"},
              {"b01", "40.0"}, {"b02", "50.0"}, {"b03", "80.0"}, {"d01", "20.0"}, {"d02", "100.0"}, {"d03", 0}})},
        {});
    const ReportPage& page = document.pages[0];
    QList<PageItem> bars;
    for (const PageItem& item : itemsOf(page, PageItem::Kind::Box))
        if (item.rect.width() > 5)   // the legend's swatches are small
            bars << item;
    ASSERT_EQ(bars.size(), 6);   // three items, two series each
    const double base = bars[0].rect.bottom();
    for (const PageItem& bar : bars)
        EXPECT_NEAR(bar.rect.bottom(), base, 1e-6);
    // With max 100, a bar's height is value / 100 of the full plot height. So bars[0] at 40 gives
    // full = height / 0.4, and bars[3] at 100 reaches it.
    const double full = bars[0].rect.height() / 0.4;   // 40 of 100
    EXPECT_GT(full, 30.0);
    EXPECT_NEAR(bars[1].rect.height(), full * 0.2, 1e-6);
    EXPECT_NEAR(bars[2].rect.height(), full * 0.5, 1e-6);
    EXPECT_NEAR(bars[3].rect.height(), full * 1.0, 1e-6);
    EXPECT_NEAR(bars[5].rect.height(), 0.0, 1e-6);
    EXPECT_EQ(bars[0].fill, bars[2].fill);       // one colour per series
    EXPECT_NE(bars[0].fill, bars[1].fill);
    // ARGB: the template's #888888 with full alpha.
    EXPECT_EQ(bars[1].fill, 0xff888888u);
    // Every bar stays within the chart box from (10, 10) to (130, 70).
    for (const PageItem& bar : bars) {
        EXPECT_GE(bar.rect.left(), 10.0);
        EXPECT_LE(bar.rect.right(), 130.0);
        EXPECT_GE(bar.rect.top(), 10.0);
        EXPECT_LE(bar.rect.bottom(), 70.0);
    }
    // The categories left to right under their bars, and the legend.
    const PageItem* first = findText(page, QStringLiteral("윗몸일으"));
    const PageItem* third = findText(page, QStringLiteral("왕복오래"));
    ASSERT_TRUE(first && third);
    EXPECT_GE(first->rect.top(), base - 1e-6);
    // Labels sit on or below the base line and reach beyond the outer edges of the bars they name.
    EXPECT_LT(first->rect.left(), bars[0].rect.left());
    EXPECT_GT(third->rect.right(), bars[5].rect.right());
    EXPECT_NE(findText(page, QStringLiteral("본인")), nullptr);
    EXPECT_NE(findText(page, QStringLiteral("평균")), nullptr);
    EXPECT_NE(findText(page, QStringLiteral("100")), nullptr);   // the top of the value axis
}

// The history of one item: a point per measurement row, joined by lines.
TEST(Charts, LinesJoinOnePointPerRowOfTheBandsScope)
{
    // The line chart sits in the summary and takes one point per detail row, labelled by 측정일자. The
    // mask ##0.0 prints value labels with one decimal, as in 131.0.
    const ReportTemplate layout = parse(R"J({
      "page": { "size": "A4", "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 } },
      "detail": { "height": 5, "elements": [ { "field": "측정일자", "at": [0, 0, 40, 5] } ] },
      "summary": { "height": 60, "elements": [
        { "chart": "line", "at": [0, 0, 150, 60], "labelField": "측정일자", "legend": false, "valueLabels": true,
          "mask": "##0.0", "series": [ { "name": "키", "value": "A01", "color": "red" } ] } ] }
    })J");
    const QList<QVariantHash> tests{row({{"측정일자", "2009-03-05"}, {"a01", 120.0}}),
                                    row({{"측정일자", "2009-09-05"}, {"a01", 125.5}}),
                                    row({{"측정일자", "2010-03-05"}, {"a01", 131.0}})};
    const ReportDocument document = ReportLayout::lay(layout, tests, {});
    const ReportPage& page = document.pages[0];
    QList<PageItem> segments;
    for (const PageItem& line : itemsOf(page, PageItem::Kind::Line))
        if (line.color == 0xffff0000u)
            segments << line;
    ASSERT_EQ(segments.size(), 2);
    // Each segment's rect runs from its start point (topLeft) to its end point (bottomRight), so
    // the first segment ends where the second begins.
    EXPECT_EQ(segments[0].rect.bottomRight(), segments[1].rect.topLeft());
    EXPECT_LT(segments[0].rect.bottom(), segments[0].rect.top());   // rising
    // Millimetres per unit of value. Both steps rise by 5.5 (120 to 125.5, and 125.5 to 131), so
    // both drop by the same height.
    const double perMm = (segments[0].rect.top() - segments[0].rect.bottom()) / 5.5;
    EXPECT_NEAR(segments[1].rect.top() - segments[1].rect.bottom(), 5.5 * perMm, 1e-6);
    for (const char* text : {"125.5", "131.0"})
        EXPECT_NE(findText(page, QString::fromUtf8(text)), nullptr) << text;
    EXPECT_EQ(findText(page, QStringLiteral("키")), nullptr);   // no legend
    EXPECT_GE(page.texts().count(QStringLiteral("2009-09-05")), 2);   // the detail line and the category
}

// Writes template files into report/ under the data folder, where ReportJob::build looks them up
// by name.
class Sections : public ::testing::Test {
protected:
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QDir(data.folder()).mkpath(QStringLiteral("report"));
        QFile file(data.folder() + QStringLiteral("/report/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    TestData data;
};

// Three layouts in one document, each on pages of its own, each reading its
// own rows; a section left out by its condition prints nothing.
TEST_F(Sections, EachSectionStartsOnANewPageAndPagesCountTheWholeDocument)
{
    // Five names for 명단.rpt. Its 50 mm page, less 10 mm of margins and a 10 mm header, leaves 30
    // mm: three 10 mm rows. The names therefore take two pages.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (1, '하나'), (2, '둘'), (3, '셋'), (4, '넷'), (5, '다섯')"));
    writeTemplate(QStringLiteral("명단.rpt"), R"J({
      "page": { "size": "custom", "width": 100, "height": 50, "margins": { "top": 5, "bottom": 5, "left": 5, "right": 5 } },
      "pageHeader": { "height": 10, "elements": [ { "text": "명단 {sectionPage}/{sectionPages} 쪽 {page}/{pages}", "at": [0, 0, 90, 10] } ] },
      "detail": { "height": 10, "elements": [ { "field": "f01", "at": [0, 0, 90, 10] } ] } })J");
    // Four sections: a cover with only a title band, 명단.rpt by name, the same template under a
    // condition, and an inline section with its own query bound to :upto.
    writeTemplate(QStringLiteral("묶음.rpt"), R"J({
      "title": "묶음",
      "sections": [
        { "page": { "size": "custom", "width": 100, "height": 50, "margins": { "top": 5, "bottom": 5, "left": 5, "right": 5 } },
          "titleBand": { "height": 10, "elements": [ { "text": "표지 {page}/{pages}", "at": [0, 0, 90, 10] } ] } },
        "명단.rpt",
        { "template": "명단.rpt", "visible": "둘째명단 = 1" },
        { "page": { "size": "custom", "width": 100, "height": 50, "margins": { "top": 5, "bottom": 5, "left": 5, "right": 5 } },
          "data": { "sql": "SELECT 학년 FROM T_학년코드 WHERE 학년코드 <= :upto ORDER BY 학년코드" },
          "detail": { "height": 10, "elements": [ { "field": "학년", "at": [0, 0, 90, 10] } ] },
          "pageFooter": { "height": 10, "elements": [ { "text": "끝 {page}/{pages}", "at": [0, 0, 90, 10] } ] } } ] })J");
    // 둘째명단 is 0, so the third section is left out; upto 2 limits the inline query.
    const ReportDocument document = ReportJob::build(
        data.session(), {QStringLiteral("묶음.rpt"), {}, {}, 0, {{QStringLiteral("upto"), 2}, {QStringLiteral("둘째명단"), 0}}});
    EXPECT_EQ(document.title, QStringLiteral("묶음"));
    EXPECT_EQ(document.pageSize, QSizeF(100, 50));
    ASSERT_EQ(document.pages.size(), 4);   // the cover, five names three a page, the years
    QList<int> sections;
    for (const ReportPage& page : document.pages)
        sections << page.section;
    // Section numbers count only the sections printed: the inline section is 2 even though it is
    // fourth in the file.
    EXPECT_EQ(sections, (QList<int>{0, 1, 1, 2}));
    // {page}/{pages} count the whole document; {sectionPage}/{sectionPages} count only the
    // section's own pages.
    EXPECT_EQ(document.pages[0].textsInReadingOrder(), QStringList{"표지 1/4"});
    EXPECT_EQ(document.pages[1].textsInReadingOrder(), (QStringList{"명단 1/2 쪽 2/4", "하나", "둘", "셋"}));
    EXPECT_EQ(document.pages[2].textsInReadingOrder(), (QStringList{"명단 2/2 쪽 3/4", "넷", "다섯"}));
    // The inline section's footer comes after its rows in reading order.
    EXPECT_EQ(document.pages[3].textsInReadingOrder(), (QStringList{"유치 4", "유치 5", "끝 4/4"}));
}

TEST_F(Sections, SectionsAreCheckedWhenTheDocumentIsRead)
{
    // A landscape section next to a portrait one is refused when the job reads the document, since
    // the document has one page size.
    writeTemplate(QStringLiteral("가로.rpt"), R"J({ "page": { "size": "A4", "orientation": "landscape" } })J");
    writeTemplate(QStringLiteral("섞임.rpt"), R"J({ "sections": [ { "page": { "size": "A4" } }, "가로.rpt" ] })J");
    EXPECT_THROW(ReportJob::build(data.session(), {QStringLiteral("섞임.rpt"), {}, {}, 0, {}}), ReportError);
    // These already fail in parse: an empty list, a number entry, sections mixed with bands, and
    // sections nested in a section.
    for (const char* json : {R"J({ "sections": [] })J", R"J({ "sections": [ 3 ] })J",
                             R"J({ "sections": [ "a.rpt" ], "detail": { "height": 5 } })J",
                             R"J({ "sections": [ { "sections": [ "a.rpt" ] } ] })J"})
        EXPECT_THROW(parse(json), ReportError) << json;
}

}

namespace {

// The daily settlement sheet's remark column ends at the page's right edge:
// a long remark is cut there, at a whole character.
TEST(BuiltInLayouts, TheSettlementSheetCutsLongRemarksAtTheColumnEdge)
{
    TestData data;
    const QString remark = QStringLiteral("3월분 수련비 현금 납부 (형제 할인 10% 적용, 다음 달부터 카드 자동이체로 변경 예정)");
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요) VALUES "
                             "('2009-03-05', 1, '수련비', '김민준', 120000, 0, '%1')").arg(remark));
    // The settlement sheet is named by its screen rather than by a template file; 일자 selects the
    // one entry inserted above.
    const ReportDocument document = ReportJob::build(
        data.session(), {QStringLiteral("DailySettlementScreen"), {}, {}, 0, {{QStringLiteral("일자"), QStringLiteral("2009-03-05")}}});
    // Keeps the last item ending in an ellipsis and checks it against the remark.
    const PageItem* cut = nullptr;
    for (const PageItem& item : document.pages[0].items)
        if (item.text.endsWith(QStringLiteral("…")))
            cut = &item;
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(remark.startsWith(cut->text.chopped(1)));
    // The cut text, ellipsis included, fits the width of its own box.
    EXPECT_LE(ReportText::width(cut->text, ReportText::font(*cut)), cut->rect.width() + 1e-6);
    // 195 mm is 15 mm short of A4's 210 mm width.
    EXPECT_LE(cut->rect.right(), 195.0);   // inside the right margin of A4
}

}

namespace {

// The sample document of three sections (tests/reports/data) stays valid:
// details with a stretched photo, notes that grow, a comparison chart.
TEST(SampleDocument, TheRecordBundleLaysOutItsThreeSectionsOnTheirOwnPages)
{
    TestData data;
    QDir(data.folder()).mkpath(QStringLiteral("report"));
    // Copied into report/ under the data folder, where ReportJob::build finds templates by name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUENMAR_SOURCE_DIR "/tests/reports/data/record_bundle.rpt"),
                            data.folder() + QStringLiteral("/report/record_bundle.rpt")));
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 입관일) VALUES ('200903001', '김민준', '2009-03-05')"));
    data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES ('200903001', 1, '부', '김철수')"));
    data.exec(QStringLiteral("INSERT INTO T_생활기록 (회원번호, 순번, 기록일자, 생활기록) VALUES ('200903001', 1, '2009-03-11', '%1')")
                  .arg(kLongNote));
    // One Print row, with values for the first chart item only; the other five items stay empty.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, 회원번호, 회원명, 구분1, B01, D01, E01) "
                             "VALUES (1, '200903001', '김민준', '윗몸일으키기', 42, 35.2, 38)"));
    const ReportDocument document = ReportJob::build(
        data.session(), {QStringLiteral("record_bundle.rpt"), {}, {}, 0,
                         {{QStringLiteral("no"), QStringLiteral("200903001")}, {QStringLiteral("형식"), QStringLiteral("형식출력")},
                          {QStringLiteral("출력일자"), QStringLiteral("2009-07-01")}}});
    // Parameter no selects the member, 형식출력 prints the full form, and each of the three sections
    // fits on one page.
    ASSERT_EQ(document.pages.size(), 3);
    const QStringList titles{"신 상 명 세 서", "생 활 기 록 내 역", "체 력 측 정 비 교"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(document.pages[i].section, i);
        EXPECT_EQ(document.pages[i].textsInReadingOrder().first(), titles[i]);
        EXPECT_TRUE(document.pages[i].texts().contains(QStringLiteral("- %1 / 3 -").arg(i + 1)));
        EXPECT_TRUE(document.pages[i].texts().contains(QStringLiteral("회원명 : 김민준")));
    }
    EXPECT_TRUE(document.pages[0].texts().contains(QStringLiteral("김철수")));
    const QList<PageItem> photos = itemsOf(document.pages[0], PageItem::Kind::Image);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos[0].rect, QRectF(15.5, 39.5, 35, 44));   // stretched to its frame, inside the margins
    EXPECT_GT(findText(document.pages[1], kLongNote)->rect.height(), 7.0);
    int bars = 0, standing = 0;
    for (const PageItem& box : itemsOf(document.pages[2], PageItem::Kind::Box)) {
        // Unfilled boxes are frames and narrow ones are legend swatches; the rest are bars.
        if (box.fill == 0 || box.rect.width() < 5)
            continue;   // frames and the legend's swatches
        ++bars;
        // A bar taller than 1 mm counts as standing; the empty items give flat bars.
        standing += box.rect.height() > 1 ? 1 : 0;
    }
    EXPECT_EQ(bars, 6 * 3);    // six items, three series
    EXPECT_EQ(standing, 3);    // only the first item has values
}

}

namespace {

// A template that must be rejected, and a word its error message must contain.
struct BrokenCase {
    const char* json;
    const char* mentions;
};

// A misspelt choice or an inconsistent chart stops the print and names the
// key at fault, as every other template error does.
TEST(LayoutOptions, MistakesInTheNewOptionsNameTheirKey)
{
    // The cases are: an unknown fit, an unknown scale, a non-string visible, an unknown chart
    // type, two labels for one value, labels with labelField, a line series without value, no
    // series, an unknown colour name, and a section with both template and page.
    const BrokenCase cases[] = {
        {R"J({ "detail": { "height": 5, "elements": [ { "text": "x", "at": [0, 0, 9, 5], "fit": "clip" } ] } })J", "clip"},
        {R"J({ "detail": { "height": 5, "elements": [ { "image": "a.bmp", "at": [0, 0, 9, 5], "scale": "crop" } ] } })J", "scale"},
        {R"J({ "detail": { "height": 5, "elements": [ { "text": "x", "at": [0, 0, 9, 5], "visible": true } ] } })J", "visible"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "pie", "at": [0, 0, 9, 5], "labels": ["a"],
             "series": [ { "values": ["1"] } ] } ] } })J", "pie"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "bar", "at": [0, 0, 9, 5], "labels": ["a", "b"],
             "series": [ { "values": ["1"] } ] } ] } })J", "values"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "bar", "at": [0, 0, 9, 5], "labels": ["a"], "labelField": "f",
             "series": [ { "value": "1" } ] } ] } })J", "labelField"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "line", "at": [0, 0, 9, 5], "labelField": "f",
             "series": [ { "values": ["1"] } ] } ] } })J", "value"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "bar", "at": [0, 0, 9, 5], "labels": ["a"] } ] } })J", "series"},
        {R"J({ "detail": { "height": 5, "elements": [ { "chart": "bar", "at": [0, 0, 9, 5], "labels": ["a"],
             "series": [ { "values": ["1"], "color": "파랑" } ] } ] } })J", "파랑"},
        {R"J({ "sections": [ { "template": "a.rpt", "page": {} } ] })J", "page"},
    };
    // ADD_FAILURE records the accepted case and moves on, so every case is tried even after one
    // fails.
    for (const auto& c : cases) {
        try {
            parse(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ReportError& error) {
            // The message carries the template name given to parse and the key or value at fault.
            EXPECT_TRUE(error.message().contains(QStringLiteral("test.rpt"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.mentions))) << error.message().toStdString();
        }
    }
}

}
