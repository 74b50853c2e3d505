/*
 * The inquiry window over issued completion certificates. The constructor builds the count header,
 * the filters, a read-only grid and the toolbar, then sets both dates to today and shows the
 * dojang name and the total. A lookup fills the grid from issued() with the name prefix and, when
 * the box is ticked and the period is valid, the date condition. A delete removes the selected
 * certificate's number from the table and its grid row, then refreshes the total.
 */
#include "documents/ui/CompletionCertificateLogScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "documents/CompletionCertificates.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace CompletionCertificates;
using Button = Kit::ModeToolbar::Button;

namespace {
// Cells are not editable, so the grid only shows what was looked up.
QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}
}

CompletionCertificateLogScreen::CompletionCertificateLogScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("CompletionCertificateLogScreen"));
    setWindowTitle(QStringLiteral("수료증 발급 조회"));
    build();
    dates_->from()->setDate(Clock::today());
    dates_->to()->setDate(Clock::today());
    // Assumes countHeader created a label named lblDojang. The lookup runs inside the guard, so a
    // failure leaves the label as it was.
    guardedAction(this, [this] { findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(desk_.session())); });
    showTotal();
}

void CompletionCertificateLogScreen::build()
{
    auto* layout = new QVBoxLayout(this);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("수 료 증 발 급 조 회"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;

    edtName_ = new Kit::TextField(QStringLiteral("edtName"), this, 10);
    dates_ = new Kit::PeriodFilter(QStringLiteral("edtDate"), QStringLiteral("수 료 일 자"), this);
    chkDates_ = new QCheckBox(QStringLiteral("검색 조건에 수료일자 포함"), this);
    chkDates_->setObjectName(QStringLiteral("chkDates"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(ScreenKit::labelled(QStringLiteral("이    름"), edtName_, this));
    filters->addWidget(dates_);
    filters->addWidget(chkDates_);
    filters->addStretch(1);
    layout->addLayout(filters);

    // Column 0 holds the number and column 1 the name. btnDeleteClick reads both by these indices.
    issued_ = new QStandardItemModel(0, 3, this);
    issued_->setHorizontalHeaderLabels({QStringLiteral("발급번호"), QStringLiteral("이름"), QStringLiteral("수료일자")});
    grdIssued_ = new Kit::Grid(QStringLiteral("grdIssued"), QStringLiteral("수료증 발급 내역"), this);
    grdIssued_->setReadOnly(issued_);
    grdIssued_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIssued_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdIssued_->verticalHeader()->hide();
    grdIssued_->horizontalHeader()->setStretchLastSection(true);
    grdIssued_->setColumnWidth(1, 160);
    layout->addWidget(grdIssued_, 1);

    toolbar_ = new Kit::ModeToolbar(this);
    // Only the remove and lookUp handlers are set below, so New and Edit are marked unused.
    for (Button unused : {Button::New, Button::Edit})
        toolbar_->setUnused(unused);
    QPushButton* print = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    // The print button stays disabled, and no handler is connected to it here.
    print->setEnabled(false);
    layout->addWidget(toolbar_);
    toolbar_->setHandlers(this, {.remove = [this] { btnDeleteClick(); }, .lookUp = [this] { btnQueryClick(); }});
}

void CompletionCertificateLogScreen::showTotal()
{
    guardedAction(this, [this] { lblTotal_->setText(QStringLiteral("총 원 : %1").arg(issuedTotal(desk_.session()))); });
}

void CompletionCertificateLogScreen::btnQueryClick()
{
    // When the box is unticked or the period is invalid, an empty condition is passed, so dates do
    // not filter the lookup.
    const SqlCondition dates = chkDates_->isChecked() && dates_->isValid()
                                   ? dates_->condition(QStringLiteral("지급일자"), QStringLiteral("issued"))
                                   : SqlCondition{};
    QList<Issued> found;
    // If the lookup fails, the grid keeps its previous rows.
    if (!guardedAction(this, [&] { found = issued(desk_.session(), edtName_->text().trimmed(), dates); }))
        return;
    // The old rows are cleared before the new ones are appended in number order.
    issued_->removeRows(0, issued_->rowCount());
    for (const Issued& row : found)
        issued_->appendRow({cell(QString::number(row.number)), cell(row.name), cell(row.date)});
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(found.size()));
    if (found.isEmpty())
        Messages::information(this, QStringLiteral("검색된 항목이 없습니다."));
}

void CompletionCertificateLogScreen::btnDeleteClick()
{
    const QModelIndexList selected = grdIssued_->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"), QStringLiteral("선택된 항목이 없습니다."));
        return;
    }
    // The grid allows a single selection, so the first selected row is the only one.
    const int row = selected.first().row();
    const QString name = issued_->item(row, 1)->text();
    const QString question = QStringLiteral("수련생명 \"%1\" 을 삭제 하시겠습니까?").arg(name);
    // Both No and Cancel leave the certificate in place.
    if (Messages::show(this, QMessageBox::Warning, QStringLiteral("삭제확인"), question,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // The number is taken from the text of column 0.
    const int number = issued_->item(row, 0)->text().toInt();
    if (guardedAction(this, QStringLiteral("삭제 에러 입니다."), [&] { removeIssued(desk_.session(), number); })) {
        // The grid row is removed only after the delete succeeded. lblFound_ keeps the count from
        // the last lookup.
        issued_->removeRow(row);
        showTotal();
    }
}
