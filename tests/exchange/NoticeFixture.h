#pragma once
#include "common/Clock.h"
#include "common/Cp949.h"
#include "exchange/NoticeFile.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

// A program folder whose dojang record and today are those of the fixtures
// below, and the ways to read back what a notice writer wrote.
class NoticeFixture : public ::testing::Test {
protected:
    NoticeFixture()
    {
        Clock::setToday(QDate(2009, 4, 15));
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한국 태권도', 관장명 = '홍 길동', "
                                 "전화번호 = ' 02-123-4567 ', 납부은행 = '국민 123-45'"));
    }
    ~NoticeFixture() override { Clock::setToday(QDate()); }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A literal written over several lines for reading: its line breaks are dropped.
    static QString joined(const char* text) { return QString::fromUtf8(text).remove(QLatin1Char('\n')); }
    // The whole file as it must be: CP949, each line ended by CR LF.
    static QByteArray fileOf(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp949::encode(line) + "\r\n";
        return bytes;
    }
    // The common letter head as written for `email` and `name` with "* " labels.
    static QString head(const QString& email, const QString& name, const QString& mark = QStringLiteral("* "))
    {
        const QString rule = QString(35, QLatin1Char('-')) + QStringLiteral("☆");
        return email + QStringLiteral("☆") + rule + mark + QStringLiteral("도장명 : 한국태권도☆") + mark
               + QStringLiteral("관장명 : 홍길동☆") + mark + QStringLiteral("전&nbsp;&nbsp;&nbsp;화 : 02-123-4567☆") + mark
               + QStringLiteral("수련생 : ") + name + QStringLiteral("☆") + mark + QStringLiteral("작성일 : 2009-04-15☆") + rule;
    }
    void member(const QString& number, const QString& name, const QString& email, const QString& mobile)
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 이메일, 핸드폰번호, 입관일) VALUES ('%1', '%2', '%3', '%4', '2008-01-02')")
                      .arg(number, name, email, mobile));
    }

    TestData data;
};
