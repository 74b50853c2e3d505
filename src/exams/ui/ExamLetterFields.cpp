/*
 * Builds the six exam fields shared by the exam letters into a caller's grid, with their usual
 * starting values, and refills the division list and the next exam number from a session. The
 * widgets are parented to the given box, so the struct keeps only pointers to them. load must run
 * after construction, once a session is at hand.
 */
#include "exams/ui/ExamLetterFields.h"

#include "common/Clock.h"
#include "datastore/RecordRules.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"

#include <QGridLayout>
#include <QTimeEdit>

ExamLetterFields::ExamLetterFields(QGridLayout* grid, QWidget* box)
{
    division = new Kit::DivisionCombo(QStringLiteral("cboDivision"), box);
    examDate = new Kit::DateField(QStringLiteral("dtpExamDate"), box);
    examDate->setDate(Clock::today());
    time = new QTimeEdit(QTime(10, 0), box);
    time->setObjectName(QStringLiteral("tmExamTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    number = new Kit::TextField(QStringLiteral("sim_num"), box, 3);
    place = new Kit::TextField(QStringLiteral("edtPlace"), box, 50);
    place->setValue(QStringLiteral("본 체육관"));
    attire = new Kit::TextField(QStringLiteral("edtAttire"), box, 50);
    attire->setValue(QStringLiteral("도복"));

    // Row 0 takes columns 0 to 3 and row 1 only columns 0 and 1, which leaves the rest of row 1 to
    // the screen's own widgets.
    grid->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division, box), 0, 0);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("심 사 일"), examDate, box), 0, 1);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("시    간"), time, box), 0, 2);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("횟    수"), number, box), 0, 3);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("심사 장소"), place, box), 1, 0);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("심사 복장"), attire, box), 1, 1);
}

void ExamLetterFields::load(Session& session) const
{
    division->fill(session);
    number->setValue(QString::number(RecordRules::nextExamNumber(session)));
}
