/*
 * Tests the two fitness sheets written to the Print table. writeResults lists each test row with
 * its measured values. writeBlank lists the same members under a given date with the values left
 * empty. Each sheet ends with a closing row whose f05 is "zzzzzzzz". The item table is cut down to
 * A01 and A02. Each case reads the whole Print table and finds only its own rows, so each writer
 * clears the earlier sheet first.
 */
#include "common/Selectors.h"
#include "fitness/FitnessSheet.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every row belongs to the same member and division 03. Only height and obesity vary.
FitnessTests::Row row(const QString& name, const QString& date, std::optional<double> height, std::optional<double> obesity)
{
    FitnessTests::Row r;
    r.number = QStringLiteral("200801001");
    r.name = name;
    r.divisionCode = QStringLiteral("03");
    r.divisionName = QStringLiteral("초등1");
    r.date = date;
    r.measures.values[0] = height;
    r.measures.obesity = obesity;
    return r;
}

TEST(FitnessSheet, BothUsesWriteTheirRowsInOrderAndEndWithTheClosingRow)
{
    TestData data;
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한빛태권도'"));
    data.exec(QStringLiteral("DELETE FROM T_체력측정항목 WHERE 측정항목코드 > 'A02'"));
    // 150.04 is expected as "150.0" and 111.15 as "111.2". The second row has neither value and
    // prints empty columns.
    const QList<FitnessTests::Row> rows{row(QStringLiteral("나"), QStringLiteral("2009-03-10"), 150.04, 111.15),
                                        row(QStringLiteral("가"), QStringLiteral("2009-03-10"), std::nullopt, std::nullopt)};
    // Rows are read in insertion order by rowid. A '-' shows that no row gets a seqno.
    const QString columns = QStringLiteral(
        "SELECT COALESCE(seqno, '-') || '|' || COALESCE(f40, '') || '|' || COALESCE(f01, '') || '|' || COALESCE(f02, '') || '|' || "
        "COALESCE(f03, '<NULL>') || '|' || COALESCE(f04, '') || '|' || f05 || '|' || COALESCE(association, '') || '|' || COALESCE(A01, '') || '|' || "
        "COALESCE(A03, '') || '|' || COALESCE(f06, '') || '|' || COALESCE(f07, '') || '|' || COALESCE(f18, '') FROM Print ORDER BY rowid");

    // The closing row's f03 is an empty text: '<NULL>' would show a missing value.
    const struct {
        const char* name;
        std::function<void()> write;
        QStringList expected;
    } cases[] = {
        {"results of a division", [&] { FitnessSheet::writeResults(data.session(), rows, DivisionSelector::caption(QStringLiteral("03)  초등1"))); },
         {"-|체력 측정결과표|  초등1|2009-03-10|나|초등1|03|한빛태권도|신장||150.0||111.2",
          "-|체력 측정결과표|  초등1|2009-03-10|가|초등1|03|한빛태권도|신장||||", "-||||||zzzzzzzz||||||"}},
        {"blank sheet of a group", [&] { FitnessSheet::writeBlank(data.session(), rows, DivisionSelector::caption(QStringLiteral("     초등부")), QDate(2009, 4, 1)); },
         {"-|체력 측정표|초등부|2009-04-01|나|초등1|03|한빛태권도|신장||||", "-|체력 측정표|초등부|2009-04-01|가|초등1|03|한빛태권도|신장||||",
          "-||||||zzzzzzzz||||||"}},
        {"blank sheet of the empty choice", [&] { FitnessSheet::writeBlank(data.session(), {}, DivisionSelector::caption(QString()), QDate(2009, 4, 1)); },
         {"-||||||zzzzzzzz||||||"}},
    };
    for (const auto& c : cases) {
        // Each writer runs in turn on the same data, and its output is compared as one joined
        // text.
        c.write();
        EXPECT_EQ(data.column(columns).join(QLatin1Char('\n')), c.expected.join(QLatin1Char('\n'))) << c.name;
    }
    // An empty choice has the caption "전체", yet with no rows the blank sheet writes only the
    // closing row.
    EXPECT_EQ(DivisionSelector::caption(QString()), QStringLiteral("전체"));
}

}
