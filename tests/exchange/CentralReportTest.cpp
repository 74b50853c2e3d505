/*
 * Checks CentralReport. write makes a report file named after the dojang and its head and returns
 * the file's path, contents returns the report bytes, and path gives the file path alone.
 * fillDojang replaces the code tables and adds four members, a tally year and reason logs. The
 * cases compare the whole file with a golden copy, check that every data line keeps its section's
 * fixed width, and check the file name built from a one-syllable dojang name.
 */
#include "common/Cp949.h"
#include "exchange/CentralReport.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Returns an empty array when the file cannot be opened, which is why the golden file is asserted
// non-empty before the comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Small code tables; division 02 has only a leaver and still appears with 0.
// A reason log with a NULL day, a reason name longer than its width and one
// tally year with NULL-free zeros.
void fillDojang(TestData& data)
{
    // Clears the code tables first, so only the rows below feed the report.
    for (const char* table : {"T_부별코드", "T_급품코드", "T_학년코드", "T_입관동기", "T_휴퇴사유", "T_도장정보"})
        data.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
    data.exec("INSERT INTO T_도장정보 (도장명, 관장명) VALUES ('한 마음태권도', '김 관장')");
    data.exec("INSERT INTO T_부별코드 (부별코드, 부명) VALUES ('01', '유치부'), ('02', '초등부'), ('03', '일반부')");
    data.exec("INSERT INTO T_급품코드 (급품코드, 급품명) VALUES ('01', '10급'), ('02', '9급')");
    data.exec("INSERT INTO T_학년코드 (학년코드, 학년) VALUES (1, '유치 7'), (2, '초등 1')");
    data.exec("INSERT INTO T_입관동기 (사유코드, 사유명) VALUES ('01', '친구소개'), ('02', '전단지와 현수막 광고')");
    data.exec("INSERT INTO T_휴퇴사유 (휴퇴사유코드, 휴퇴사유) VALUES ('01', '이사'), ('99', '삭제')");
    data.exec("INSERT INTO T_회원 (회원번호, 성별, 부별코드, 급품코드, 학년, 퇴관일, 휴관일, 복관일휴) VALUES "
              "('200901001', '남', '01', '01', '유치 7', NULL, NULL, NULL), "
              "('200901002', '여', '01', '02', '초등 1', NULL, '2009-04-01', NULL), "
              "('200901003', '남', '03', '02', '초등 1', NULL, NULL, '2009-03-01'), "
              "('200901004', '여', '02', '01', '초등 1', '2009-05-01', NULL, NULL)");
    // Only some tally columns are set; the report must still print the rest as zeros.
    data.exec("INSERT INTO T_인원현황 (년도, 입관01, 복관03, 휴관04, 퇴관05, 입관12) VALUES (2009, 4, 1, 1, 1, 12)");
    data.exec("INSERT INTO T_입관동기별현황 VALUES ('200901001', '2009-01-02', '01'), ('200901002', '2009-01-03', '02'), "
              "('200901003', NULL, '01')");
    data.exec("INSERT INTO T_퇴관사유별현황 VALUES ('200901004', '2009-05-01', '01')");
    data.exec("INSERT INTO T_휴관사유별현황 VALUES ('200901002', '2009-04-01', '01'), ('200901009', NULL, '99')");
}

TEST(CentralReport, FileMatchesTheGoldenFileByteForByte)
{
    TestData data;
    fillDojang(data);
    const QString path = CentralReport::write(data.session());
    // The spaces are dropped and the dojang name is cut to two syllables, so '한 마음태권도' gives 한마
    // and '김 관장' gives 김관장.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("한마_김관장_분석자료.txt"));
    const QByteArray golden = readFile(QStringLiteral(QUENMAR_TEST_DATA "/exchange/data/central.txt"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFile(path), golden);
    // A second run returns the same path and rewrites identical bytes.
    EXPECT_EQ(CentralReport::write(data.session()), path);   // a second run replaces the file
    EXPECT_EQ(readFile(path), golden);
}

// Every data line keeps its section's width, whatever the names hold.
TEST(CentralReport, DataLinesKeepTheirWidths)
{
    TestData data;
    fillDojang(data);
    // A name longer than its field and a reason holding a line feed: neither may change a line's
    // width or the number of lines.
    data.exec("UPDATE T_부별코드 SET 부명 = '아주아주긴이름의부서입니다' WHERE 부별코드 = '01'");
    data.exec("UPDATE T_휴퇴사유 SET 휴퇴사유 = '줄' || char(10) || '바꿈' WHERE 휴퇴사유코드 = '01'");
    const QList<QByteArray> lines = CentralReport::contents(data.session()).split('\n');
    // Each section begins with a header of its label followed by a line count, and each data line
    // in it has the given width.
    const QList<QPair<QString, int>> widths = {{"전체인원현황:", 75}, {"연간인원현황:", 292}, {"퇴관사유현황:", 29},
                                               {"휴관사유현황:", 29}, {"휴퇴사유코드:", 52}, {"입관동기현황:", 29},
                                               {"입관동기코드:", 12}};
    int at = 1;
    for (const auto& [label, width] : widths) {
        // Splitting on '\n' leaves one trailing byte on every line; chopped(1) drops it from the
        // header before CP949 decoding, and the data lines are expected to be width + 1 bytes for
        // the same reason.
        const QString header = Cp949::decode(lines.at(at).chopped(1));
        ASSERT_TRUE(header.startsWith(label)) << header.toStdString();
        const int count = header.mid(label.size()).toInt();
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(lines.at(at + i).size(), width + 1) << label.toStdString();
        // Steps past the header and its count of data lines to the next header.
        at += count + 1;
    }
}

TEST(CentralReport, OneSyllableDojangNameGivesTwoBytes)
{
    TestData data;
    // The leading space is dropped, leaving the one syllable 참, which takes two bytes in CP949;
    // the space and the slash vanish from '이 관/장'.
    data.exec("UPDATE T_도장정보 SET 도장명 = ' 참', 관장명 = '이 관/장'");
    EXPECT_EQ(QFileInfo(CentralReport::path(data.session())).fileName(), QStringLiteral("참_이관장_분석자료.txt"));
}

}
