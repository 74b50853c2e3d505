#pragma once
#include "common/SqlCondition.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

class CachedTable;
class Session;

// The applicants of a Kukkiwon poom/dan exam as the inquiry screen's
// Kukkiwon page lists them: every `T_국기원승품` row that carries an exam
// number, of a member still on file, with his current division. The page
// hands the listed rows, as values, to the application form (KukkiwonApplicationScreen).
namespace KukkiwonApplicants {

struct Applicant {
    QString memberNumber;
    QString name;
    QString birthDate;
    QString gradeCode;       // the Kukkiwon grade of the row
    QString divisionCode;
    QString divisionName;
    QString gradeName;
    int examNumber = 0;      // `심사명`
    QString examDate;
    QString examineeNumber;
    QString certificateNumber;
};

struct Filter {
    QString name;             // the whole name; "" for any
    SqlCondition division;    // on b.부별코드
    QString gradeCode;        // "" for any
    QString examNumber;       // digits; "" for any
    QString examDate;         // "YYYY-MM-DD"; "" when the date is not ticked
};

// "조     회": fills the page's list (columns 회원번호, 회원명, 생년월일,
// 급품코드, 부별코드, 부명, 급품명, 선택, 심사명, 심사일자, 응심번호, 단증번호),
// by exam number, grade and birth date. An exam number that is not a whole
// number is refused before anything is read.
QStringList names(Session& session);   // the names on Kukkiwon rows, each once

void load(CachedTable& table, Session& session, const Filter& filter);
QList<Applicant> listed(const CachedTable& table);

// Why "인     쇄" refuses, checked in this order: no exam number typed, no
// row listed, rows of more than one exam.
struct Refusal {
    QString caption;
    QString message;
    bool focusExamNumber = false;
};
std::optional<Refusal> printRefusal(const QString& examNumber, const QList<Applicant>& rows);

}

Q_DECLARE_METATYPE(KukkiwonApplicants::Applicant)
