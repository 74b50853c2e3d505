#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// The three event logs counted by reason (leavings and rests by their
// 휴퇴사유 code, joinings by their 입관동기 code): every code row is a
// column, 0 where no event has it. Year and month come from the date text.
namespace ReasonCounts {
enum class Log { Leaving, Rest, Joining };

struct Column {
    QString code;
    QString caption;
};
QList<Column> columns(Session& session, Log log);

struct Sheet {
    int total = 0;                  // every row of the log
    QStringList yearCaptions;       // "2007년" … for Y-2, Y-1, Y
    QList<int> yearTotals;          // rows of the log in each of them, any code
    QList<QStringList> rows;        // "전  체", "", three years, "", twelve months
};
Sheet sheet(Session& session, Log log, int year);
}
