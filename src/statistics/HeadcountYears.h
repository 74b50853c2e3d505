#pragma once
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

class Session;

// The monthly tally (입관, 복관, 휴관, 퇴관 per month of a year) read once,
// and the two year sheets made from it: the changes within one year with
// the headcount at each month's end, and three consecutive years compared.
namespace HeadcountYears {
using Months = std::array<int, 12>;

struct Year {
    bool recorded = false;   // the year has a tally row
    Months joined{};
    Months returned{};
    Months rested{};
    Months left{};
    int change(int month) const;   // joined + returned - rested - left, month 1-12
    int growth(int month) const;   // the same without rests
};

class Tally {
public:
    explicit Tally(Session& session);
    Year year(int year) const;     // a year without a row reads as zeros
    int grownUpTo(int year) const; // every year up to it, rests left out
private:
    QMap<int, Year> years_;
};

// Headcount at the end of each month of `year`. The tally never counts a
// return from rest, so summing it drifts; the month of `today` shows the
// trainees in training today and every other month follows by the changes.
Months headcount(const Tally& tally, int year, const QDate& today, int trainingToday);

// Rows of the one-year sheet: caption, 1월 … 12월, 평균.
QList<QStringList> changeSheet(const Tally& tally, int year, const QDate& today, int trainingToday);

struct Comparison {
    QStringList yearCaptions;   // Y-2, Y-1, Y each with its 총원
    QList<QStringList> rows;    // 12 month rows, an empty row, " 평 균"
    QStringList yearTotals;     // 입관, 복관, 휴관, 퇴관 of Y, "#,##0"
};
Comparison comparison(const Tally& tally, int year);

QStringList changeColumns();        // "1월" … "12월", "평균"
QStringList comparisonColumns();    // "항목", per year 입 복 휴 퇴 증 and a spacer, then the averages
}
