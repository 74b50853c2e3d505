/*
 * The "온라인 입관자료" screen shows incoming transfer files on the left and members enrolled during this
 * visit on the right. Both are read-only, single-selection grids over one-column models.
 * Registering takes the selected file through reading, enrolment as of today and removal of the
 * file, then lists the files again. The right list only grows while the screen is open and is
 * never read back from the data.
 */
#include "exchange/ui/TransferInScreen.h"

#include "common/Clock.h"
#include "exchange/MemberTransfer.h"
#include "kit/ActionGuard.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("온라인 입관자료");

// The model header shows the caption as given, while the grid receives it trimmed.
Kit::Grid* fileList(const QString& name, const QString& caption, QStandardItemModel* model, QWidget* parent)
{
    model->setHorizontalHeaderLabels({caption});
    auto* grid = new Kit::Grid(name, caption.trimmed(), parent);
    grid->setReadOnly(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}
}

TransferInScreen::TransferInScreen(Desk& desk, QWidget* parent)
    : SmallWorkScreen(QSize(270, 219), parent), desk_(desk)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("온  라  인  입  관  자  료"), this));

    auto* lists = new QHBoxLayout;
    files_ = new QStandardItemModel(0, 1, this);
    enrolled_ = new QStandardItemModel(0, 1, this);
    lstFiles = fileList(QStringLiteral("lstFiles"), QStringLiteral("입관대상 자료"), files_, this);
    lstEnrolled = fileList(QStringLiteral("lstEnrolled"), QStringLiteral("  입관선택자료"), enrolled_, this);
    lists->addWidget(lstFiles, 3);
    lists->addWidget(lstEnrolled, 2);
    layout->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* enrol = ScreenKit::button(QStringLiteral("입관자료  등록"), QStringLiteral("btnRegister"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종   료"), QStringLiteral("btnClose"), this);
    buttons->addWidget(enrol);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(enrol, &QPushButton::clicked, this, &TransferInScreen::registerClicked);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    fillFiles();
}

void TransferInScreen::fillFiles()
{
    // All rows are removed before listing again, so files already handled drop out.
    files_->removeRows(0, files_->rowCount());
    for (const QString& name : MemberTransfer::incomingFiles())
        files_->appendRow(new QStandardItem(name));
}

QString TransferInScreen::selectedFile() const
{
    const QModelIndexList rows = lstFiles->selectionModel()->selectedRows();
    // With single selection, the first selected row is the only one; with none selected, the
    // result is empty.
    return rows.isEmpty() ? QString() : files_->item(rows.first().row())->text();
}

// The file is read and checked whole first; the member and everything with
// him is saved in one transaction; only then the file goes.
void TransferInScreen::registerClicked()
{
    if (files_->rowCount() == 0) {
        Messages::information(this, QStringLiteral("입관 자료가 존재하지 않습니다."));
        return;
    }
    const QString file = selectedFile();
    if (file.isEmpty()) {
        Messages::information(this, QStringLiteral("입관 대상자를 선택하세요."));
        return;
    }
    // readIncoming throws for a faulty or unreadable file, and returns nothing for a file without
    // enrolment data.
    std::optional<TransferFormat::Contents> contents;
    try {
        contents = MemberTransfer::readIncoming(file);
    } catch (const UserError& refused) {   // a faulty file, or one that cannot be read
        Messages::show(this, QMessageBox::Critical, kCaption, refused.message());
        return;
    }
    if (!contents) {
        Messages::information(this, QStringLiteral("파일에 입관 자료가 존재하지 않습니다."));
        return;
    }
    MemberTransfer::Enrolled enrolled;
    // Enrolment uses Clock::today as the joining date. On failure guardedAction shows the save
    // error, and the file stays for another try.
    if (!guardedAction(this, QStringLiteral("저장 에러 입니다."),
                       [&] { enrolled = MemberTransfer::enrol(desk_.session(), *contents, Clock::today()); }))
        return;
    Messages::information(this, QStringLiteral("입관 처리가 되었습니다."));
    // Only the enrolled member's name is listed, not the file name.
    enrolled_->appendRow(new QStandardItem(enrolled.name));
    // By now the member is saved. If the file stays, the full path is given so it can be deleted
    // by hand before anyone enrols the same trainee again.
    if (!MemberTransfer::removeIncoming(file))
        Messages::error(this, QStringLiteral("등록한 입관자료 파일을 지우지 못했습니다. 같은 수련생이 두 번 등록되지 않도록 "
                                             "파일을 직접 지우세요.\r파일: %1")
                                  .arg(QDir::toNativeSeparators(MemberTransfer::incomingPath(file))));
    // The list is refilled whether or not removal worked, so a file that could not be removed
    // still shows.
    fillFiles();
}
