/*
 * Tests the year-end fee certificates. lookUp lists members as rows, the test ticks some, and
 * fillPrint writes a certificate for each ticked row into the Print table, throwing UserError for
 * a bad year. The fixture fills in the dojo details, enrols three members (one with a 휴관일) and
 * gives the first a mother and a father. pay stores fee rows through FeePayments::add. printed
 * reads certificate rows back in seqno order below 100000, because fillPrint also writes one row
 * at seqno 100000.
 */
#include "common/Selectors.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "fees/YearEndCertificates.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using YearEndCertificates::Row;

class YearEndCertificatesTest : public ::testing::Test {
protected:
    // The owner name '홍 길동' is printed as '홍길동' in f30, so spaces are dropped from it on the way
    // to the certificate.
    YearEndCertificatesTest()
    {
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 관장명 = '홍 길동', 사업자등록번호 = '123-45-67890', 주소 = '서울 중구', "
                                 "전화번호 = '02-123-4567'"));
        enrol("200801001", "박민", "03");
        enrol("200801002", "김영", "01");
        // This member has a 휴관일, and ListsActiveMembers expects lookUp to leave him out.
        enrol("200801003", "이휴", "03", "2009-02-01");
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES ('200801001', 1, '모', '최모'), "
                                 "('200801001', 2, '부', '박부')"));
    }
    // Every member gets the same joining date, address and resident number. Only number, name,
    // division and the optional 휴관일 vary.
    void enrol(const char* number, const char* name, const char* division, const char* rest = nullptr)
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 주소, 주민등록번호, 휴관일) "
                                                    "VALUES (:n, :m, :b, '2008-01-02', '서울 종로', '020304-3123456', :rest)"));
        insert.setText(QStringLiteral("n"), QLatin1String(number)).setText(QStringLiteral("m"), QString::fromUtf8(name));
        insert.setText(QStringLiteral("b"), QLatin1String(division));
        // An empty QVariant binds SQL NULL, so members enrolled without a rest date have no 휴관일.
        insert.setValue(QStringLiteral("rest"), rest ? QVariant(QLatin1String(rest)) : QVariant());
        insert.exec();
    }
    // Every payment is dated 2009-05-02, so it is the paid month, not the payment date, that
    // decides whether a payment counts for a year. 200812 and 201001 are left out although both
    // were paid in 2009.
    void pay(const char* month, qint64 amount, const char* number = "200801001")
    {
        FeePayments::add(data.session(), {QLatin1String(number), QStringLiteral("회원"), QLatin1String(month), QDate(2009, 5, 2), amount, QString()});
    }
    // An empty division choice puts no division limit on the list. A name such as "박" narrows it
    // to the matching members.
    QList<Row> lookUp(const QString& name = {})
    {
        return YearEndCertificates::lookUp(
            data.session(), {name, DivisionSelector::condition(QString(), QStringLiteral("m.부별코드"), QStringLiteral("div"))});
    }
    // The fixed values come back in the printed row: the relation " 자 " as "자" in f07, "한국 태권도" as
    // "한국태권도" in f08, "1" and "5" in f12 and f13, and the date as "2010 년 1월 8일" in f27 and f29.
    YearEndCertificates::Form form(const QString& year = QStringLiteral("2009"), const QString& parent = {})
    {
        return {year, parent, QStringLiteral("650101-1234567"), QStringLiteral(" 자 "), QStringLiteral("1"), QStringLiteral("5"),
                QStringLiteral("한국 태권도"), QDate(2010, 1, 8)};
    }
    QStringList printed(const QString& columns)
    {
        return data.column(QStringLiteral("SELECT %1 FROM Print WHERE seqno < 100000 ORDER BY seqno").arg(columns));
    }
    TestData data;
};

// 김영 in division 01 comes before 박민 in 03, no row starts ticked, and the member with a 휴관일 is
// absent.
TEST_F(YearEndCertificatesTest, ListsActiveMembersUntickedByDivisionCodeAndName)
{
    QStringList names;
    for (const Row& row : lookUp())
        names << row.memberName + (row.ticked ? QStringLiteral("/v") : QString());
    EXPECT_EQ(names, (QStringList{"김영", "박민"}));
}

TEST_F(YearEndCertificatesTest, MonthsPaidInTheYearFillTheirColumnsAndTheSum)
{
    // Each of the twelve columns f14 to f25 holds one month of 2009, so March lands third and the
    // zero-amount April fourth as "0 원". The 2008 and 2010 months and the other member's May stay
    // NULL, and f26 sums only 130,000.
    pay("200903", 130000);
    pay("200904", 0);
    pay("200812", 90000);
    pay("201001", 90000);
    pay("200905", 70000, "200801002");
    QList<Row> rows = lookUp(QStringLiteral("박"));
    // The name filter found only 박민, so the single row is ticked.
    rows[0].ticked = true;
    YearEndCertificates::fillPrint(data.session(), rows, form());

    QStringList months;
    for (int column = 14; column <= 25; ++column)
        months << QStringLiteral("COALESCE(f%1, 'NULL')").arg(column);
    EXPECT_EQ(printed(months.join(QStringLiteral(" || ','  || "))),
              QStringList{QStringLiteral("NULL,NULL,130,000 원,0 원,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL")});
    EXPECT_EQ(printed(QStringLiteral("f26")), QStringList{QStringLiteral("130,000 원")});
    // With no parent typed, f01 takes the father 박부 from the family rows. The member's address
    // appears in both f03 and f05.
    EXPECT_EQ(printed(QStringLiteral("회원명 || '|' || f01 || '|' || f02 || '|' || f03 || '|' || f04 || '|' || f05 || '|' || f07 || '|' "
                                     "|| f08 || '|' || f09 || '|' || f10 || '|' || f11 || '|' || f12 || '|' || f13 || '|' || f27 || '|' "
                                     "|| f29 || '|' || f30")),
              QStringList{QStringLiteral("박민|박부|650101-1234567|서울 종로|020304-3123456|서울 종로|자|한국태권도|123-45-67890|"
                                         "서울 중구|02-123-4567|1|5|2010 년 1월 8일|2010 년 1월 8일|홍길동")});
}

TEST_F(YearEndCertificatesTest, UntickedRowsKeepTheirPlacesAndATypedParentWins)
{
    // The rows come as [김영, 박민]. Ticking only index 1 prints seqno 1, so seqno follows the row's
    // place in the list, not the count of ticked rows.
    QList<Row> rows = lookUp();
    rows[1].ticked = true;
    YearEndCertificates::fillPrint(data.session(), rows, form(QStringLiteral("2009"), QStringLiteral("최모")));
    EXPECT_EQ(printed(QStringLiteral("seqno || '|' || 회원명 || '|' || f01 || '|' || f26")),
              QStringList{QStringLiteral("1|박민|최모|0 원")});
    // Exactly one row at seqno 100000 is written alongside the certificates.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno = 100000")).toInt(), 1);

    // The second fill replaces the first: only two rows come back. 박민 now shows his father because
    // no parent is typed. 김영 has no family rows, so his f01 is empty.
    rows[0].ticked = true;   // no father recorded: the name stays empty
    YearEndCertificates::fillPrint(data.session(), rows, form());
    EXPECT_EQ(printed(QStringLiteral("seqno || '|' || f01")), (QStringList{"0|", "1|박부"}));
}

TEST_F(YearEndCertificatesTest, TheYearMustBeFourDigits)
{
    // An empty or blank year is missing. Anything else must be exactly four ASCII digits: a
    // leading space, a letter o or full-width digits are refused, not trimmed or converted.
    const struct {
        const char* year;
        QString refusal;
    } cases[] = {{"2009", QString()},
                 {"", YearEndCertificates::kYearMissing},
                 {"  ", YearEndCertificates::kYearMissing},
                 {"20o9", YearEndCertificates::kYearNotFourDigits},
                 {"209", YearEndCertificates::kYearNotFourDigits},
                 {" 2009", YearEndCertificates::kYearNotFourDigits},
                 {"２００９", YearEndCertificates::kYearNotFourDigits}};
    for (const auto& c : cases)
        EXPECT_EQ(YearEndCertificates::yearRefusal(QString::fromUtf8(c.year)), c.refusal) << c.year;
    QList<Row> rows = lookUp();
    rows[0].ticked = true;
    // fillPrint checks the year itself and throws rather than writing rows for "20o9".
    EXPECT_THROW(YearEndCertificates::fillPrint(data.session(), rows, form(QStringLiteral("20o9"))), UserError);
}

}
