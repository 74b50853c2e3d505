#pragma once
#include "documents/AwardCertificate.h"

#include <QWidget>

#include <array>

class QRadioButton;
class QStackedWidget;
class Desk;

namespace Kit {
class CodeCombo;
class DateField;
class TextField;
}

// The award certificate window: member, award, exam number, issue date,
// remark, months and style; the built-in kinds show a notice, the dojang's
// own kinds their five editable lines. The award is recorded only when a
// certificate went to paper, from here or from the preview.
class AwardCertificatesScreen : public QWidget {
    Q_OBJECT
public:
    explicit AwardCertificatesScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnPreviewClick();
    void btnPrintClick();
    void btnStoreClick();

private:
    void build();
    void fillLists();
    void awardChosen();
    bool readyToPrint();
    AwardCertificate::Request request() const;
    void printTo(int destination);
    void record(const AwardCertificate::Request& request, int printedNumber);

    Desk& desk_;
    QList<AwardCertificate::Award> awards_;
    Kit::CodeCombo* cboName_ = nullptr;
    Kit::CodeCombo* cboAward_ = nullptr;
    Kit::TextField* edtCount_ = nullptr;
    Kit::TextField* edtMonths_ = nullptr;
    Kit::TextField* edtRemark_ = nullptr;
    Kit::DateField* edtIssueDate_ = nullptr;
    QRadioButton* rbFormatted_ = nullptr;
    QStackedWidget* body_ = nullptr;
    std::array<Kit::TextField*, 5> lines_{};
};
