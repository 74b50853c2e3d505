/*
 * Checks AbsenceNoticeFile::write, which takes a list of member numbers and the period from
 * 2009-03-01 to 2009-03-31. It returns the path of the notice file it wrote, or no value when it
 * writes nothing. NoticeFixture supplies member, bytesOf and fileOf, and absent adds one T_결석 row
 * with a reason code and an optional remark.
 */
#include "exchange/AbsenceNoticeFile.h"
#include "NoticeFixture.h"

namespace {

class AbsenceNoticeFileTest : public NoticeFixture {
protected:
    void absent(const QString& number, const QString& day, const QString& reason, const QString& remark = {})
    {
        // When no remark is passed, '%4' becomes an empty string, so the remark is stored as ''
        // rather than NULL.
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고) VALUES ('%1', '%2', '%3', '%4')")
                      .arg(number, day, reason, remark));
    }
    // The period is fixed to March 2009, so the absences on 2009-04-01 and 2009-02-27 fall outside
    // it.
    std::optional<QString> write(const QStringList& listed)
    {
        return AbsenceNoticeFile::write(data.session(), listed, QDate(2009, 3, 1), QDate(2009, 3, 31));
    }
};

// Each listed member with an e-mail and absences in the period is written
// once, in list order; a remark follows its absence; markup in a remark is
// shown, not obeyed.
TEST_F(AbsenceNoticeFileTest, WritesEachMemberOnceWithHisAbsencesOfThePeriod)
{
    member(QStringLiteral("200801001"), QStringLiteral("이영희"), QStringLiteral("lee@x.kr"), QStringLiteral("010-1111-2222"));
    member(QStringLiteral("200801002"), QStringLiteral("김철수"), QStringLiteral(" kim@x.kr "), QStringLiteral("010-2222-3333"));
    member(QStringLiteral("200801003"), QStringLiteral("박민수"), QString(), QStringLiteral("010-3333-4444"));
    member(QStringLiteral("200801004"), QStringLiteral("최수진"), QStringLiteral("choi@x.kr"), QString());
    absent(QStringLiteral("200801001"), QStringLiteral("2009-03-10"), QStringLiteral("02"));
    absent(QStringLiteral("200801002"), QStringLiteral("2009-03-09"), QStringLiteral("03"));
    absent(QStringLiteral("200801002"), QStringLiteral("2009-03-02"), QStringLiteral("01"));
    absent(QStringLiteral("200801002"), QStringLiteral("2009-03-05"), QStringLiteral("07"), QStringLiteral("늦잠<b>☆"));
    absent(QStringLiteral("200801002"), QStringLiteral("2009-04-01"), QStringLiteral("01"));
    absent(QStringLiteral("200801003"), QStringLiteral("2009-03-02"), QStringLiteral("01"));
    absent(QStringLiteral("200801004"), QStringLiteral("2009-02-27"), QStringLiteral("01"));

    const auto path = write({QStringLiteral("200801002"), QStringLiteral("200801001"), QStringLiteral("200801003"),
                             QStringLiteral("200801004"), QStringLiteral("200801002")});
    ASSERT_TRUE(path.has_value());
    // The rule is 47 dashes; the indent of twelve &nbsp; plus ':&nbsp;' starts each further
    // absence of the same member.
    const QString rule = QString(47, QLatin1Char('-')) + QStringLiteral(" ☆");
    const QString indent = QStringLiteral("&nbsp;").repeated(12) + QStringLiteral(":&nbsp;");
    const QString closing = rule + QStringLiteral("*.위와 같이 결석이 있었습니다. 참고하시기 바랍니다.☆") + rule;
    EXPECT_EQ(bytesOf(*path),
              fileOf({QStringLiteral("결석통보☆"),
                      QStringLiteral("kim@x.kr☆") + rule + QStringLiteral("*.수련생 : 김철수☆*.결석일 : 2009-03-02 / 질병☆") + indent
                          + QStringLiteral("2009-03-05/무단결석 / 늦잠&lt;b&gt;&#9734;☆") + indent
                          + QStringLiteral("2009-03-09/가족행사☆") + closing + QStringLiteral("010-2222-3333"),
                      QStringLiteral("lee@x.kr☆") + rule + QStringLiteral("*.수련생 : 이영희☆*.결석일 : 2009-03-10 / 부상☆") + closing
                          + QStringLiteral("010-1111-2222")}));
    // The file always goes to 결석통보.txt under 인터넷통보자료/결석통보.
    EXPECT_TRUE(path->endsWith(QStringLiteral("/인터넷통보자료/결석통보/결석통보.txt")));
}

// Nobody listed has an e-mail: nothing is written and the last file stays.
TEST_F(AbsenceNoticeFileTest, WritesNothingWhenNobodyListedHasAnEmail)
{
    // An e-mail of blanks counts as none, so the only listed member has no address.
    member(QStringLiteral("200801003"), QStringLiteral("박민수"), QStringLiteral("  "), QStringLiteral("010-3333-4444"));
    member(QStringLiteral("200801004"), QStringLiteral("최수진"), QStringLiteral("choi@x.kr"), QString());
    absent(QStringLiteral("200801003"), QStringLiteral("2009-03-02"), QStringLiteral("01"));
    // Puts "old" at the notice path, so the check can show that a write yielding no value leaves
    // the earlier file untouched.
    const QString path = NoticeFile::path(NoticeKind::Absence);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_FALSE(write({QStringLiteral("200801003")}).has_value());
    EXPECT_EQ(bytesOf(path), QByteArray("old"));
    // With an e-mail but no absence in the period: the header alone.
    EXPECT_EQ(bytesOf(*write({QStringLiteral("200801004")})), fileOf({QStringLiteral("결석통보☆")}));
}

}
