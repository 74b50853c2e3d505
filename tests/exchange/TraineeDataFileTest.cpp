/*
 * Checks TraineeDataFile::write, which writes a header line and, for each ticked member number, a
 * head followed by one titled section for each kind of record that member has. The fixture
 * constructor adds two members and sets the lookup rows coded '99', and fillEverySection adds one
 * row of each kind for 200801001, so the first test sees every section at once. head rebuilds the
 * part each record starts with, and the tests compare whole files, count data lines, or look for
 * single strings in the decoded record.
 */
#include "exchange/TraineeDataFile.h"
#include "NoticeFixture.h"

namespace {

class TraineeDataFileTest : public NoticeFixture {
protected:
    TraineeDataFileTest()
    {
        // The first member has every head field and grade '06'; the second has nulls, printed as
        // an empty number and email, and grade '99'.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 주민등록번호, 이메일, 급품코드, 생년월일, 성별) VALUES "
                                 "('200801001', '이영희', '010101-4123456', 'lee@x.kr', '06', '2001-05-05', '여'), "
                                 "('200801002', '김철수', NULL, NULL, '99', NULL, NULL)"));
        // Emptying the table first leaves '06' as the only grade with training content, printed as
        // the two "&nbsp;." lines of the expected text, so grade '99' gets no such section.
        data.exec(QStringLiteral("DELETE FROM T_급별수련내용"));
        data.exec(QStringLiteral("INSERT INTO T_급별수련내용 (급품코드, 기본예절, 품새) VALUES ('06', '인사', '태극5장')"));
        // INSERT OR REPLACE gives code '99' fixed names in each lookup list whatever rows it
        // already holds; the penalty item is worth 3 points.
        data.exec(QStringLiteral("INSERT OR REPLACE INTO T_상장목록 (상장코드, 상장명) VALUES ('99', '노력상')"));
        data.exec(QStringLiteral("INSERT OR REPLACE INTO T_뱃지항목 (뱃지코드, 뱃지명) VALUES ('99', '노란뱃지')"));
        data.exec(QStringLiteral("INSERT OR REPLACE INTO T_벌점항목 (벌점코드, 벌점명, 벌점수) VALUES ('99', '칭찬', 3)"));
        data.exec(QStringLiteral("INSERT OR REPLACE INTO T_행사목록 (행사코드, 행사명) VALUES ('99', '여름캠프')"));
    }
    // Each section's row has its own date, so every expected line shows which row it came from;
    // the two penalties share sequence 1 but fall in 2009 and 2008, which the yearly and running
    // totals tell apart.
    void fillEverySection()
    {
        for (const char* sql : {
                 "INSERT INTO T_건의사항 VALUES ('200801001', 1, '2009-03-01', '도복 교체')",
                 "INSERT INTO T_생활기록 VALUES ('200801001', 1, '2009-03-02', '성실함')",
                 "INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드, 심사결과평가내용) VALUES "
                 "('200801001', '2009-03-28', 12, '체육관', '06', '잘함')",
                 "INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번, 비고) VALUES ('200801001', '2009-02-01', '99', 1, NULL)",
                 "INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고) VALUES ('200801001', '2009-03-05', '01', '감기')",
                 "INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES ('200801001', '200903', 1, '2009-03-05', 100000)",
                 "INSERT INTO T_뱃지지급 VALUES ('200801001', '99', '2009-03-15')",
                 "INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', 1, '2009-03-03', '99'), "
                 "('200801001', 1, '2008-12-01', '99')",
                 "INSERT INTO T_집중도 (회원번호, 측정일자, 시각본인평균, 종합전체평균) VALUES ('200801001', '2009-03-10', 85, 1234)",
                 "INSERT INTO T_행사참가 (회원번호, 순번, 참가일자, 행사코드, 비고) VALUES ('200801001', 1, '2008-07-20', '99', '참가')",
                 "INSERT INTO T_심사평가공지사항 VALUES ('200801001', 1, '2009-04-02', '공지입니다')",
                 "INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, 비만도) VALUES ('200801001', '2009-04-01', 130.5, 30, 100)",
                 "INSERT INTO T_문체부 (연령, 구분, A01, A13) VALUES (9, '0', 133.3, 95)",
             })
            data.exec(QString::fromUtf8(sql));
    }
    // The number is printed as passed, and the expected heads pass the resident number without its
    // hyphen: "010101-4123456" is written as "0101014123456".
    QString head(const QString& name, const QString& number, const QString& email)
    {
        // Eighty-seven dashes, each rule ended by ☆, frame the fixed dojang lines; the name
        // appears twice, before the number and on the 수련생 line.
        const QString rule = QString(87, QLatin1Char('-')) + QStringLiteral("☆");
        return name + QStringLiteral("☆") + number + QStringLiteral("☆") + email + QStringLiteral("☆") + rule
               + QStringLiteral("*.도장명 : 한국태권도☆*.관장명 : 홍길동☆*.전&nbsp;&nbsp;화 : 02-123-4567☆*.수련생 : ") + name
               + QStringLiteral("☆*.작성일 : 2009-04-15☆") + rule;
    }
    static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
};

// Every section in its order with its widths, the fitness section with its
// summary lines; misspelt titles are the service's and stay as they are; a
// trainee without records is his head.
TEST_F(TraineeDataFileTest, WritesEverySectionThatHasRowsAfterTheHead)
{
    fillEverySection();
    const QString line = QStringLiteral("&nbsp; ");
    const QString nb = QStringLiteral("&nbsp;");
    // Thirteen fitness columns, five wide with one decimal: the one test has 130.5 and 30 in the
    // first two and 100 in the last, the rest 0.0.
    const QStringList tested = QStringList{"130.5", " 30.0"} + QStringList(10, QStringLiteral("  0.0")) + QStringList{"100.0"};
    // Each summary line is two &nbsp;, its label, then the values separated by single spaces.
    const auto fitness = [&](const QString& label, const QStringList& values) {
        return nb.repeated(2) + label + QLatin1Char(' ') + values.join(QLatin1Char(' ')) + QStringLiteral("☆");
    };
    // With one test, the first, last and average lines all equal it and the change line is all
    // 0.0; the 문체부 line shows 133.3 and 95 from the only T_문체부 row. Penalties give 3 for 2009 and
    // 6 in all, the 2009 row listed first.
    const QString expected =
        head(QStringLiteral("이영희"), QStringLiteral("0101014123456"), QStringLiteral("lee@x.kr"))
        + QStringLiteral("☆*.건의사항☆&nbsp;&nbsp;건의일자&nbsp;&nbsp;&nbsp;&nbsp;건의내용☆") + line + QStringLiteral("2009-03-01  도복 교체☆")
        + QStringLiteral("☆*.생활기록☆&nbsp;&nbsp;기록일자&nbsp;&nbsp;&nbsp;&nbsp;생활기록내용☆") + line + QStringLiteral("2009-03-02  성실함☆")
        + QStringLiteral("☆*.심사결과☆&nbsp;&nbsp;승급일자&nbsp;&nbsp;&nbsp;&nbsp;심사명&nbsp;&nbsp;&nbsp;현급&nbsp;&nbsp;&nbsp;&nbsp;띠")
        + nb.repeated(5) + QStringLiteral("심사결과평가내용☆") + line + QStringLiteral("2009-03-28    12     5급   보라띠   잘함☆")
        + QStringLiteral("☆*.수련내용☆&nbsp;.인사☆&nbsp;.태극5장☆")
        + QStringLiteral("☆*.시상내역☆&nbsp;&nbsp;시상일자&nbsp;&nbsp;&nbsp;&nbsp;시상명&nbsp;&nbsp;&nbsp;&nbsp;비   고☆") + line
        + QStringLiteral("2009-02-01  노력상    ☆")
        + QStringLiteral("☆*.체력측정☆&nbsp;&nbsp;측정 일자") + nb.repeated(5)
        + QStringLiteral("신장  체중  윗몸  팔굽  제자  앉아  50m   1000  왕복  악력  줄넘  서전  비만  ☆") + line
        + QStringLiteral("2009-04-01   130.5  30.0") + blanks(6).repeated(10) + QStringLiteral(" 100.0☆")
        + fitness(QStringLiteral("최") + nb.repeated(6) + QStringLiteral("초  "), tested)
        + fitness(QStringLiteral("최") + nb.repeated(6) + QStringLiteral("종  "), tested)
        + fitness(QStringLiteral("증") + nb.repeated(6) + QStringLiteral("감  "), QStringList(13, QStringLiteral("  0.0")))
        + fitness(QStringLiteral("평") + nb.repeated(6) + QStringLiteral("균  "), tested)
        + fitness(QStringLiteral("문&nbsp;&nbsp;체&nbsp;&nbsp;부  "),
                  QStringList{"133.3"} + QStringList(11, QStringLiteral("  0.0")) + QStringList{" 95.0"})
        + QStringLiteral("☆*.출석현황☆&nbsp;&nbsp;결석 일자&nbsp;&nbsp;&nbsp;&nbsp;결석사유") + nb.repeated(6) + QStringLiteral("비고☆") + line
        + QStringLiteral("2009-03-05   질병          감기☆")
        + QStringLiteral("☆*.수련비납부현황☆&nbsp;&nbsp;납부일자") + nb.repeated(5) + QStringLiteral("납부월") + nb.repeated(5)
        + QStringLiteral("금액") + nb.repeated(7) + QStringLiteral("비고☆") + line + QStringLiteral("2009-03-05   2009-03    100,000    ☆")
        + QStringLiteral("☆*.뺏지지급현황☆&nbsp;&nbsp;지급일자&nbsp;&nbsp;&nbsp;&nbsp;종  류☆") + line + QStringLiteral("2009-03-15  노란뱃지☆")
        + QStringLiteral("☆*.상벌점내역☆&nbsp;&nbsp;상벌일자&nbsp;&nbsp;&nbsp;&nbsp;상벌내용") + nb.repeated(24) + QStringLiteral("점수")
        + nb.repeated(3) + QStringLiteral("당해년도: 3점,  누적: 6점☆") + line + QStringLiteral("2009-03-03  칭찬") + blanks(26)
        + QStringLiteral("  3☆") + line + QStringLiteral("2008-12-01  칭찬") + blanks(26) + QStringLiteral("  3☆")
        + QStringLiteral("☆*.집중도☆&nbsp;&nbsp;구    분        시 각 집 중 도          청 각 집 중 도          종 합 집 중 도 ☆")
        + QStringLiteral("&nbsp;&nbsp;측정일자    자신  나이  기간  전체  자신  나이  기간  전체  자신  나이  기간  전체☆") + line
        + QStringLiteral("2009-03-10  85.0") + QStringLiteral("   0.0").repeated(10) + QStringLiteral("1234.0☆")
        + QStringLiteral("☆*.행사참여현황☆&nbsp;&nbsp;참가일자    행 사 명            비 고  ☆") + line + QStringLiteral("2008-07-20  여름캠프")
        + blanks(12) + QStringLiteral("참가☆") + QStringLiteral("☆*.공지시항☆&nbsp;&nbsp;공지 일자   공지내용☆") + line
        + QStringLiteral("2009-04-02  공지입니다☆");
    // Member 200801002 has no rows in any section, so his record is the head alone, with empty
    // number and email.
    EXPECT_EQ(bytesOf(TraineeDataFile::write(data.session(), {QStringLiteral("200801001"), QStringLiteral("200801002")})),
              fileOf({QStringLiteral("수련생자료☆"), expected, head(QStringLiteral("김철수"), QString(), QString())}));
}

// Every section shows the twelve latest rows: twelve rows are all shown, a
// thirteenth (the oldest) is not, though the fitness summary still starts
// from it.
TEST_F(TraineeDataFileTest, EverySectionShowsAtMostTheTwelveLatestRows)
{
    // Five sections are filled the same way, so twelve rows must all show and thirteen must lose
    // the oldest in each.
    for (int count : {12, 13}) {
        data.exec(QStringLiteral("DELETE FROM T_건의사항"));
        data.exec(QStringLiteral("DELETE FROM T_결석"));
        data.exec(QStringLiteral("DELETE FROM T_수련비납부"));
        data.exec(QStringLiteral("DELETE FROM T_벌점"));
        data.exec(QStringLiteral("DELETE FROM T_체력측정"));
        for (int i = 1; i <= count; ++i) {
            // Row i falls on 2008-01-01 plus i days, so the newest is 2008-01-(count+1) and the
            // oldest 2008-01-02; A01 is i, making the oldest test 1.0.
            const QString day = QDate(2008, 1, 1).addDays(i).toString(Qt::ISODate);
            data.exec(QStringLiteral("INSERT INTO T_건의사항 VALUES ('200801001', %1, '%2', 'n%1')").arg(i).arg(day));
            data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드) VALUES ('200801001', '%1', '01')").arg(day));
            data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES ('200801001', '%1', 1, '%2', 0)")
                          .arg(QStringLiteral("2007%1").arg(i, 2, 10, QLatin1Char('0'))).arg(day));
            data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', %1, '%2', '99')").arg(i).arg(day));
            data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01) VALUES ('200801001', '%1', %2)").arg(day).arg(i));
        }
        // The file's first line is the header, so value(1) is the member's record.
        const QString record = Cp949::decode(bytesOf(TraineeDataFile::write(data.session(), {QStringLiteral("200801001")})))
                                   .split(QStringLiteral("\r\n"))
                                   .value(1);
        // Every shown data line begins "&nbsp; ": five sections of twelve give 60 for both counts,
        // so a thirteenth row adds none.
        EXPECT_EQ(record.count(QStringLiteral("&nbsp; ")), 5 * 12) << count;
        // The first test is the oldest, shown or not.
        EXPECT_TRUE(record.contains(QStringLiteral("초     1.0 "))) << count;
        EXPECT_TRUE(record.contains(QStringLiteral("2008-01-%1").arg(count + 1))) << count;
        // 2008-01-02 is the oldest row: shown with twelve rows, dropped with thirteen.
        EXPECT_EQ(record.contains(QStringLiteral("2008-01-02")), count == 12) << count;
        // Each penalty is 3 points and dated 2008, so the yearly total is 0 while the running
        // total counts all rows, 36 or 39, including one not listed.
        EXPECT_TRUE(record.contains(QStringLiteral("당해년도: 0점,  누적: %1점").arg(3 * count))) << count;
    }
}


// Each section is read for all ticked trainees at once: every trainee still
// gets only his own rows, in his own order, whatever order he was ticked in,
// a trainee without rows between two with rows gets none, and one ticked
// twice is written twice.
TEST_F(TraineeDataFileTest, EveryTraineeGetsHisOwnRowsWhateverTheOrderHeWasTickedIn)
{
    // 200801003 has two requests on one day and absences on either side of 200801001's, so the two
    // members' rows interleave in the tables.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200801003', '박민수')"));
    data.exec(QStringLiteral("INSERT INTO T_건의사항 VALUES ('200801001', 1, '2009-03-01', '도복'), ('200801003', 1, '2009-02-01', '시간'), "
                             "('200801003', 2, '2009-02-01', '매트')"));
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드) VALUES ('200801003', '2009-01-05', '01'), "
                             "('200801001', '2009-01-06', '01'), ('200801003', '2009-01-07', '01')"));
    const QString line = QStringLiteral("&nbsp; ");
    const QString requests = QStringLiteral("☆*.건의사항☆&nbsp;&nbsp;건의일자&nbsp;&nbsp;&nbsp;&nbsp;건의내용☆");
    const QString absences = QStringLiteral("☆*.출석현황☆&nbsp;&nbsp;결석 일자&nbsp;&nbsp;&nbsp;&nbsp;결석사유") + QStringLiteral("&nbsp;").repeated(6)
                             + QStringLiteral("비고☆");
    const QString absence = QStringLiteral("   질병          ☆");
    const QString lee = head(QStringLiteral("이영희"), QStringLiteral("0101014123456"), QStringLiteral("lee@x.kr")) + requests + line
                        + QStringLiteral("2009-03-01  도복☆☆*.수련내용☆&nbsp;.인사☆&nbsp;.태극5장☆") + absences + line
                        + QStringLiteral("2009-01-06") + absence;
    // For the same day the request with sequence 2 comes before sequence 1, and absences run
    // newest first, 01-07 then 01-05; having no grade, he gets no training content section.
    const QString park = head(QStringLiteral("박민수"), QString(), QString()) + requests + line + QStringLiteral("2009-02-01  매트☆") + line
                         + QStringLiteral("2009-02-01  시간☆") + absences + line + QStringLiteral("2009-01-07") + absence + line
                         + QStringLiteral("2009-01-05") + absence;
    // The ticked order 003, 002, 001, 003 is kept in the file, and the second 003 record equals
    // the first.
    EXPECT_EQ(bytesOf(TraineeDataFile::write(data.session(), {QStringLiteral("200801003"), QStringLiteral("200801002"),
                                                               QStringLiteral("200801001"), QStringLiteral("200801003")})),
              fileOf({QStringLiteral("수련생자료☆"), park, head(QStringLiteral("김철수"), QString(), QString()), lee, park}));

    // A long list is read a part at a time: a trainee first met in a later
    // part gets his rows, and one ticked in two parts is written alike.
    QStringList longList{QStringLiteral("200801003")};
    QStringList expected{QStringLiteral("수련생자료☆"), park};
    // Six hundred copies of 200801002 set the two 200801003 entries far apart and leave 200801001
    // first met at the very end.
    for (int i = 0; i < 600; ++i) {
        longList << QStringLiteral("200801002");
        expected << head(QStringLiteral("김철수"), QString(), QString());
    }
    longList << QStringLiteral("200801003") << QStringLiteral("200801001");
    expected << park << lee;
    EXPECT_EQ(bytesOf(TraineeDataFile::write(data.session(), longList)), fileOf(expected));
}

}
