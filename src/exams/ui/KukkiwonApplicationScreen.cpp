/*
 * Holds a list of Kukkiwon applicants and a round received through receive(), and turns them into
 * a printed application form or an online file. The applied date and year default to today, and
 * the round field is read-only, so only receive() sets it. Preview and print both run print(),
 * which rejects an invalid applied date and fills the print data before opening the report. The
 * online button first asks for a refusal reason, then writes the file with the same year, round
 * and applicants.
 */
#include "exams/ui/KukkiwonApplicationScreen.h"

#include "common/Clock.h"
#include "common/UserError.h"
#include "exams/KukkiwonApplication.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KukkiwonApplicationScreen::KukkiwonApplicationScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("KukkiwonApplicationScreen"));
    setWindowTitle(QStringLiteral("심사신청서"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("심 사 신 청 서"), this));
    auto* form = new QFormLayout;
    edtApplied_ = new Kit::DateField(QStringLiteral("edtApplied"), this);
    edtApplied_->setDate(Clock::today());
    edtApplied_->setMaximumWidth(110);
    edtYear_ = new Kit::TextField(QStringLiteral("edtYear"), this, 4);
    edtYear_->setValue(QString::number(Clock::today().year()));
    edtYear_->setMaximumWidth(60);
    edtRound_ = new Kit::TextField(QStringLiteral("edtRound"), this, 4);
    edtRound_->setReadOnly(true);   // the round is the inquiry page's exam number
    edtRound_->setMaximumWidth(60);
    lblCount_ = new QLabel(this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));
    form->addRow(ScreenKit::label(QStringLiteral("신청일 :"), edtApplied_, this), edtApplied_);
    form->addRow(ScreenKit::label(QStringLiteral("해당년도"), edtYear_, this), edtYear_);
    form->addRow(ScreenKit::label(QStringLiteral("심사회차"), edtRound_, this), edtRound_);
    form->addRow(lblCount_);
    layout->addLayout(form);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    QPushButton* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    QPushButton* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    QPushButton* online = ScreenKit::button(QStringLiteral("온라인 접수"), QStringLiteral("btnOnline"), this);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(online);
    layout->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(true); }); });
    connect(print, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(false); }); });
    connect(online, &QPushButton::clicked, this, &KukkiwonApplicationScreen::btnOnlineClick);
    // An empty map keeps the empty applicant list and sets the label to "신청인원 : 0 명".
    receive({});
}

void KukkiwonApplicationScreen::receive(const QVariantMap& arguments)
{
    // A missing key keeps the earlier value, so a later call with only "round" does not drop the
    // applicants.
    if (arguments.contains(QStringLiteral("applicants")))
        applicants_ = arguments.value(QStringLiteral("applicants")).value<QList<KukkiwonApplicants::Applicant>>();
    if (arguments.contains(QStringLiteral("round")))
        edtRound_->setValue(arguments.value(QStringLiteral("round")).toString());
    lblCount_->setText(QStringLiteral("신청인원 : %1 명").arg(applicants_.size()));
}

void KukkiwonApplicationScreen::print(bool preview)
{
    if (!edtApplied_->date().isValid())
        throw UserError(QStringLiteral("신청일을 YYYY-MM-DD로 바르게 입력하세요."));
    Session& session = desk_.session();
    KukkiwonApplication::fillPrint(session, applicants_, edtApplied_->date(), edtRound_->text());
    ReportPrinter::run(this, session,
                       {KukkiwonApplication::kTemplate, QStringLiteral("심사신청서"), QString(),
                        preview ? ReportRequest::Preview : ReportRequest::Printer, {}});
}

void KukkiwonApplicationScreen::btnOnlineClick()
{
    using Refusal = KukkiwonApplication::Refusal;
    std::optional<Refusal> refusal;
    // If the check itself fails the method stops here; a returned refusal is handled next.
    if (!guardedAction(this, [&] { refusal = KukkiwonApplication::onlineRefusal(desk_.session(), edtYear_->text(), edtRound_->text()); }))
        return;
    if (refusal) {
        Messages::show(this, QMessageBox::Critical, QStringLiteral("확인"), refusal->message);
        // Focus moves to the year field only for a year refusal; a round refusal only shows the
        // message.
        if (refusal->field == Refusal::Field::Year)
            edtYear_->setFocus();
        return;
    }
    // The file is written only when the check returned no refusal, and the success message appears
    // only if writing did not fail.
    const bool written = guardedAction(this, [this] {
        KukkiwonApplication::writeOnlineFile(desk_.session(), applicants_, edtYear_->text(), edtRound_->text());
    });
    if (written)
        Messages::show(this, QMessageBox::Information, QStringLiteral("확인"), QStringLiteral("심사신청서 자료가 생성되었습니다."));
}
