/*
 * Exercises the free functions of AbsenceLists against one fixed set of members and absences.
 * unpaidBefore, absences, status and candidates query the session for a period and a filter.
 * printStatus and printAbsences write their rows into the Print table. SetUp gives 200801001 two
 * March absences, 200801002 one on the 31st, and adds one absence for a resting member and one in
 * February, so each list shows who counts inside the period. Months and days are listed as
 * two-digit numbers, each followed by a space.
 */
#include "attendance/AbsenceLists.h"
#include "attendance/AttendanceFixture.h"
#include "common/UserError.h"

#include <functional>

namespace {

using namespace AbsenceLists;

class AbsenceListsTest : public AttendanceFixture {
protected:
    void SetUp() override
    {
        enrol(QStringLiteral("200801001"), QStringLiteral("가영"), QStringLiteral("2008-01-05"), QStringLiteral("03"), QStringLiteral("07"));
        enrol(QStringLiteral("200801002"), QStringLiteral("나영"), QStringLiteral("2008-01-05"), QStringLiteral("03"), QStringLiteral("09"));
        enrol(QStringLiteral("200801003"), QStringLiteral("다영"), QStringLiteral("2008-01-05"), QStringLiteral("01"));
        enrol(QStringLiteral("200903001"), QStringLiteral("라영"), QStringLiteral("2009-03-02"));
        enrol(QStringLiteral("200801004"), QStringLiteral("마휴관"), QStringLiteral("2008-01-05"));
        setStatus(QStringLiteral("200801004"), "휴관일");
        // The remark is padded with spaces; the absence list returns it trimmed.
        absent(QStringLiteral("200801001"), QStringLiteral("2009-03-17"), QStringLiteral("02"), QStringLiteral(" 부모 "));
        absent(QStringLiteral("200801001"), QStringLiteral("2009-03-03"));
        absent(QStringLiteral("200801002"), QStringLiteral("2009-03-31"), QStringLiteral("07"));
        // This member rests from 2009-02-01, so its March absence appears in no list.
        absent(QStringLiteral("200801004"), QStringLiteral("2009-03-05"));
        absent(QStringLiteral("200801003"), QStringLiteral("2009-02-27"));
    }
};

const QDate kFrom(2009, 3, 1);
const QDate kTo(2009, 3, 31);

TEST_F(AbsenceListsTest, UnpaidMonthsAreTheOwedMonthsOfTheYearBeforeTheReferenceMonth)
{
    paid(QStringLiteral("200801001"), QStringLiteral("200901"));
    paid(QStringLiteral("200801001"), QStringLiteral("200903"));
    // June is paid too, though as the reference month it would not show in any case.
    paid(QStringLiteral("200801001"), QStringLiteral("200906"));
    struct Case {
        const char* name;
        QString member;
        QDate joined;
        QDate reference;
        QString expected;
    };
    const Case cases[] = {
        {"January is always empty", QStringLiteral("200801002"), QDate(2008, 1, 5), QDate(2009, 1, 31), QString()},
        {"paid months are passed over; the reference month never shows", QStringLiteral("200801001"), QDate(2008, 1, 5),
         QDate(2009, 6, 15), QStringLiteral("02 04 05 ")},
        {"joined in April: nothing owed before", QStringLiteral("200904001"), QDate(2009, 4, 2), QDate(2009, 6, 15),
         QStringLiteral("05 ")},
        {"joined after the reference", QStringLiteral("200907001"), QDate(2009, 7, 2), QDate(2009, 6, 15), QString()},
    };
    // The joining date comes from the map passed in, so 200904001 and 200907001 need not be
    // enrolled. With joining on 2009-04-02 and reference June, only 05 is owed.
    for (const Case& c : cases)
        EXPECT_EQ(unpaidBefore(data.session(), c.reference, {{c.member, c.joined}}).value(c.member), c.expected) << c.name;
}

TEST_F(AbsenceListsTest, TheAbsencesOfAPeriodComeByDateWithTheirReasonAndUnpaidMonths)
{
    paid(QStringLiteral("200801001"), QStringLiteral("200902"));
    // Only months 01 and 02 appear as owed here; 200801001 has paid 02 and so shows 01 alone.
    const QList<Absence> rows = absences(data.session(), kFrom, kTo, {});
    QStringList shown;
    for (const Absence& row : rows)
        shown << QStringList{row.number, row.day, row.reason, row.remark, row.unpaid}.join(QLatin1Char('|'));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("200801001|2009-03-03|질병||01 "),
                                  QStringLiteral("200801001|2009-03-17|부상|부모|01 "),
                                  QStringLiteral("200801002|2009-03-31|무단결석||01 02 ")}));
    EXPECT_EQ(rows[0].email, QStringLiteral("200801001@mail.kr"));
    EXPECT_EQ(rows[0].mobile, QStringLiteral("010-200801001"));
    // The second filter part is the name prefix; 나 matches 나영 only.
    EXPECT_EQ(absences(data.session(), kFrom, kTo, {{}, QStringLiteral("나")}).size(), 1);
    EXPECT_THROW(absences(data.session(), kTo, kFrom, {}), UserError);
}

TEST_F(AbsenceListsTest, TheStatusListsMembersByTheirNumberOfDaysAbsent)
{
    struct Case {
        const char* name;
        std::optional<int> days;
        QStringList expected;   // number and days absent
    };
    // 200801003's February absence lies outside the period, so that member counts as never absent;
    // the resting 200801004 is left out entirely.
    const Case cases[] = {
        {"exactly two days", 2, {"200801001|03 17 "}},
        {"exactly one day", 1, {"200801002|31 "}},
        {"never absent", 0, {"200801003|", "200903001|"}},
        {"전체현황: everyone absent at least once", std::nullopt, {"200801001|03 17 ", "200801002|31 "}},
        {"nobody with three", 3, {}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        // The query is {from, to, reference date, days}; leaving days empty selects every member
        // absent at least once.
        for (const Status& row : status(data.session(), {kFrom, kTo, QDate(2009, 3, 20), c.days}, {}))
            shown << row.number + QLatin1Char('|') + row.days;
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    paid(QStringLiteral("200801001"), QStringLiteral("200901"));
    // Reference 2009-04-01 makes January to March owed, and the paid 01 leaves "02 03 ".
    const QList<Status> rows = status(data.session(), {kFrom, kTo, QDate(2009, 4, 1), 2}, {});
    EXPECT_EQ(rows[0].unpaid, QStringLiteral("02 03 "));
    EXPECT_THROW(status(data.session(), {kTo, kFrom, kTo, 0}, {}), UserError);
}

TEST_F(AbsenceListsTest, CandidatesJoinedByTheFirstDayAndNeverAbsentInThePeriod)
{
    struct Case {
        const char* name;
        QDate from;
        QDate to;
        QStringList expected;
    };
    const Case cases[] = {
        // An absence on the period's last day counts; one joined on the 2nd is not a candidate from the 1st.
        {"March", kFrom, kTo, {"200801003"}},
        {"March before the 31st", kFrom, QDate(2009, 3, 30), {"200801003", "200801002"}},
        {"from the joining day", QDate(2009, 3, 2), QDate(2009, 3, 2), {"200801003", "200801002", "200801001", "200903001"}},
    };
    // Rows keep the function's order: 200801003 of division 01 comes first, ahead of the division
    // 03 members.
    for (const Case& c : cases) {
        QStringList shown;
        for (const Candidate& row : candidates(data.session(), c.from, c.to, {}))
            shown << row.number;
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    EXPECT_THROW(candidates(data.session(), kTo, kFrom, {}), UserError);
}

TEST_F(AbsenceListsTest, PrintoutsPutTheListRowsInOrderBeforeTheEndRow)
{
    const QList<Status> rows = status(data.session(), {kFrom, kTo, QDate(2009, 3, 20), std::nullopt}, {});
    // Rows take seqno 1 and 2 in list order, and f07 holds the period padded with spaces. An empty
    // end row at seqno 100000 follows.
    printStatus(data.session(), rows, kFrom, kTo, QStringLiteral("한울 도장"));
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '|' || COALESCE(f01, '') || '|' || COALESCE(f06, '') || '|' || COALESCE(f07, '') || '|' || COALESCE(association, '') FROM Print ORDER BY seqno")),
              (QStringList{QStringLiteral("1|가영|03 17 | 2009-03-01 ~ 2009-03-31 |한울 도장"),
                           QStringLiteral("2|나영|31 | 2009-03-01 ~ 2009-03-31 |한울 도장"),
                           QStringLiteral("100000||||")}));
    printAbsences(data.session(), absences(data.session(), kFrom, kTo, {}), QStringLiteral("한울 도장"));
    EXPECT_EQ(data.column(QStringLiteral("SELECT f01 || '|' || f02 || '|' || f03 || '|' || f06 FROM Print WHERE seqno = 3")),
              QStringList{QStringLiteral("나영|초등 1시부|2008-01-05|2009-03-31")});
    // Three absence rows plus the end row make four, so printing the absences replaced the status
    // printout.
    EXPECT_EQ(data.count(QStringLiteral("Print")), 4);
}

}
