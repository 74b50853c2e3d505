/*
 * Gives the attendance tests a database through TestData, plus helpers that insert members,
 * absences and fee payments with named bindings, or date a member's status column. By default,
 * enrol puts a member in division 03 with grade 05.
 */
#pragma once
#include "datastore/Query.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

// A small dojang for the attendance rules: members in two divisions, the
// delivered reasons and penalty items ("07" 무단결석 in both).
class AttendanceFixture : public ::testing::Test {
protected:
    void enrol(const QString& number, const QString& name, const QString& joined, const QString& division = QStringLiteral("03"),
               const QString& grade = QStringLiteral("05"))
    {
        // Both joining columns take the same date. The email and mobile number are built from the
        // member number, which the list tests expect back.
        Query(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 입관일, 최초입관일, 이메일, 핸드폰번호) "
                                             "VALUES (:n, :m, :b, :g, :j, :j, :n || '@mail.kr', '010-' || :n)"))
            .setText(QStringLiteral("n"), number)
            .setText(QStringLiteral("m"), name)
            .setText(QStringLiteral("b"), division)
            .setText(QStringLiteral("g"), grade)
            .setText(QStringLiteral("j"), joined)
            .exec();
    }
    void absent(const QString& number, const QString& day, const QString& code = QStringLiteral("01"),
                const QString& remark = QString())
    {
        Query(data.session(), QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고) VALUES (:n, :d, :c, :r)"))
            .setText(QStringLiteral("n"), number)
            .setText(QStringLiteral("d"), day)
            .setText(QStringLiteral("c"), code)
            .setValue(QStringLiteral("r"), remark.isEmpty() ? QVariant() : QVariant(remark))
            .exec();
    }
    void paid(const QString& number, const QString& month)
    {
        // 순번 is always 1, and the date and amount are fixed; only the member and the paid month,
        // given as yyyymm, vary.
        Query(data.session(), QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES (:n, :m, 1, '2009-01-01', 1)"))
            .setText(QStringLiteral("n"), number)
            .setText(QStringLiteral("m"), month)
            .exec();
    }
    void setStatus(const QString& number, const char* column)
    {
        // The column name is put into the SQL text because only values can be bound. 2009-02-01
        // lies before the March periods that the tests use.
        data.exec(QStringLiteral("UPDATE T_회원 SET %1 = '2009-02-01' WHERE 회원번호 = '%2'").arg(QString::fromUtf8(column), number));
    }

    TestData data;
};
