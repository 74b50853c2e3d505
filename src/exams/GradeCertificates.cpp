/*
 * Issues the dojang's own grade certificates. The ticked trainees are staged in T_Temp and read
 * back, and each gets the next number after the dojang's stored counter. One print row per
 * certificate is written for the report template. Small formatters shape the name, birth date and
 * exam date text, and certificateTemplate picks the report file. issue runs all of this in one
 * transaction, so the counter updates and the print rows are committed together.
 */
#include "exams/GradeCertificates.h"

#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TempTable.h"
#include "exams/PrintTexts.h"

#include <QStringList>

namespace GradeCertificates {
namespace {

struct Dojang {
    QString name;
    QString englishName;
    QString master;
    // The last certificate number issued, read from 급증발부. It stays 0 when T_도장정보 has no row.
    int lastNumber = 0;
};

Dojang readDojang(Session& session)
{
    Query query(session, QStringLiteral("SELECT 도장명, 도장명영, 관장명, 급증발부 FROM T_도장정보"));
    query.open();
    Dojang dojang;
    if (query.first())
        dojang = {query.text(QStringLiteral("도장명")), query.text(QStringLiteral("도장명영")), query.text(QStringLiteral("관장명")),
                  int(query.integer(QStringLiteral("급증발부")))};
    return dojang;
}

// The ticked trainees pass through T_Temp as the templates of old read them.
QList<Ticked> throughTempTable(Session& session, const QList<Ticked>& ticked)
{
    TempTable::create(session, TempTable::kGradeCertificates, true);
    Query insert(session, QStringLiteral("Insert Into T_Temp(회원명,급품명,생년월일)  Values(:회원명, :급품명, :생년월일)"));
    for (const Ticked& row : ticked) {
        insert.setText(QStringLiteral("회원명"), row.name).setText(QStringLiteral("급품명"), row.grade).setText(QStringLiteral("생년월일"), row.birthDate);
        insert.exec();
    }
    // Reading back by rowid returns the rows in the order they were inserted, which is the ticked
    // order.
    Query read(session, QStringLiteral("SELECT 회원명, 급품명, 생년월일 FROM T_Temp ORDER BY rowid"));
    read.open();
    QList<Ticked> rows;
    for (bool more = read.first(); more; more = read.next())
        rows.append({read.text(QStringLiteral("회원명")), read.text(QStringLiteral("급품명")), read.text(QStringLiteral("생년월일"))});
    return rows;
}

}

QString spacedName(const QString& name)
{
    static const char* const after[] = {"   ", "   ", "   ", " ", ""};
    QString spaced;
    for (int i = 0; i < 5; ++i)
        spaced += name.mid(i, 1) + QLatin1String(after[i]);
    return spaced;
}

QString birthText(const QString& birthDate)
{
    const QDate date = QDate::fromString(birthDate.left(10), QStringLiteral("yyyy-MM-dd"));
    // Text that does not start with a valid yyyy-MM-dd date, empty text included, gives an empty
    // field.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1년  %2월  %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString examDateText(const QDate& date)
{
    return QStringLiteral("%1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString certificateTemplate(bool formatted)
{
    return formatted ? QStringLiteral("report\\급증발부1.rpt") : QStringLiteral("report\\급증발부2.rpt");
}

QList<int> issue(Session& session, const QList<Ticked>& ticked, const QString& examNumber, const QDate& examDate)
{
    static const QStringList columns{QStringLiteral("seqno"), QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                                     QStringLiteral("f04"), QStringLiteral("f05"), QStringLiteral("f06"), QStringLiteral("f07"),
                                     QStringLiteral("f08"), QStringLiteral("f09")};
    Transaction transaction(session);
    const QList<Ticked> rows = throughTempTable(session, ticked);
    Dojang dojang = readDojang(session);
    PrintTable::Writer writer(session);
    Query counter(session, QStringLiteral("UPDATE T_도장정보 SET 급증발부 = :G_Count"));
    QList<int> numbers;
    for (int k = 0; k < rows.size(); ++k) {
        // The counter is written after each increment, so it always holds the last number given.
        // With 41 stored and three rows, the numbers are 42, 43 and 44, and 44 is left stored.
        const int number = ++dojang.lastNumber;
        counter.setInt(QStringLiteral("G_Count"), number);
        counter.exec();
        // Ten values fill the ten columns, with seqno first and counting from 1.
        writer.add(columns, PrintTexts::of({k + 1, QString::number(number), rows[k].grade, spacedName(rows[k].name),
                                            birthText(rows[k].birthDate), examNumber + QLatin1Char(' '), examDateText(examDate),
                                            dojang.name, dojang.master, dojang.englishName}));
        numbers << number;
    }
    writer.addEndRow();
    writer.commit();
    transaction.commit();
    return numbers;
}

}
