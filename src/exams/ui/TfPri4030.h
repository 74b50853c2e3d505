#pragma once
#include "exams/KukkiwonApplicants.h"
#include "shell/ui/WorkScreen.h"

class QLabel;
class TfMain;

namespace Kit {
class DateField;
class TextField;
}

// "심사신청서": the application for a Kukkiwon poom/dan exam, printed and
// written as the association's online file. It works on the applicant rows
// and the round the inquiry's Kukkiwon page handed over when it opened it.
class TfPri4030 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri4030(TfMain& mainWindow, QWidget* parent = nullptr);

    void receive(const QVariantMap& arguments) override;
    const QList<KukkiwonApplicants::Applicant>& applicants() const { return applicants_; }

public slots:
    void btnOnlineClick();

private:
    void print(bool preview);

    TfMain& mainWindow_;
    QList<KukkiwonApplicants::Applicant> applicants_;
    Kit::DateField* edtApplied_ = nullptr;
    Kit::TextField* edtYear_ = nullptr;
    Kit::TextField* edtRound_ = nullptr;
    QLabel* lblCount_ = nullptr;
};
