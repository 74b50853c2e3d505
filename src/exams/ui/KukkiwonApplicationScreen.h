#pragma once
#include "exams/KukkiwonApplicants.h"
#include "kit/WorkScreen.h"

class QLabel;
class Desk;

namespace Kit {
class DateField;
class TextField;
}

// "심사신청서": the application for a Kukkiwon poom/dan exam, printed and
// written as the association's online file. It works on the applicant rows
// and the round the inquiry's Kukkiwon page handed over when it opened it.
class KukkiwonApplicationScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit KukkiwonApplicationScreen(Desk& desk, QWidget* parent = nullptr);

    void receive(const QVariantMap& arguments) override;
    const QList<KukkiwonApplicants::Applicant>& applicants() const { return applicants_; }

public slots:
    void btnOnlineClick();

private:
    void print(bool preview);

    Desk& desk_;
    QList<KukkiwonApplicants::Applicant> applicants_;
    Kit::DateField* edtApplied_ = nullptr;
    Kit::TextField* edtYear_ = nullptr;
    Kit::TextField* edtRound_ = nullptr;
    QLabel* lblCount_ = nullptr;
};
