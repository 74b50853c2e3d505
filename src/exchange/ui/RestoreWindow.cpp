/*
 * The restore program's window. Choosing a file clears the shown facts, disables restore, then
 * checks the copy with DataRestore::check. Only a copy that passes is stored in copy_ and enables
 * the restore button. Restoring asks for confirmation and hands the copy, the data file and the
 * current time to DataRestore::restore, then reports where the replaced data was kept.
 * setCopyChooser can swap the open dialog. Both actions run through restoreAction, which shows a
 * FileFailure in its own text and detail.
 */
#include "exchange/ui/RestoreWindow.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "common/ProgramFolder.h"
#include "datastore/FileFailure.h"
#include "exchange/DataRestore.h"
#include "kit/ActionGuard.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

RestoreWindow::CopyChooser& copyChooser()
{
    static RestoreWindow::CopyChooser current;
    return current;
}

QString chooseCopyFile(QWidget* parent, const QString& folder)
{
    if (copyChooser())
        return copyChooser()(parent, folder);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("복구할 보관 자료를 선택하세요"), folder,
                                        QStringLiteral("Quenmar Data File (*.db)"));
}

// A copy refused or a restore failed is told in the restore's own words;
// what the engine said waits behind the box's details button.
bool restoreAction(QWidget* window, const std::function<void()>& action)
{
    // done turns true only when action returns without throwing. A FileFailure is shown here, and
    // any other exception is left to guardedAction.
    bool done = false;
    guardedAction(window, [&] {
        try {
            action();
            done = true;
        } catch (const FileFailure& failure) {
            Messages::failure(window, failure.text(), failure.detail());
        }
    });
    return done;
}

QLabel* valueLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Values can be selected with the mouse, so the path or the date can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}

void RestoreWindow::setCopyChooser(CopyChooser chooser)
{
    copyChooser() = std::move(chooser);
}

RestoreWindow::RestoreWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestoreWindow"));
    setWindowTitle(QStringLiteral("Quenmar2000 자료 복구"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("자  료  복  구"), this));
    auto* hint = new QLabel(QStringLiteral("자료보관으로 보관해 둔 파일을 선택하세요.\n복구하면 지금의 자료는 "
                                           "Data 폴더에 날짜와 시각을 붙여 남겨 둡니다."),
                            this);
    layout->addWidget(hint);

    auto* facts = new QGridLayout;
    lblFile = valueLabel(QStringLiteral("lblFile"), this);
    lblKeptAt = valueLabel(QStringLiteral("lblKeptAt"), this);
    lblMembers = valueLabel(QStringLiteral("lblMembers"), this);
    int row = 0;
    // Captions go in column 0 and values in the stretched column 1, on rows 0 to 2.
    for (const auto& [caption, value] : {std::pair{QStringLiteral("보관 파일"), lblFile},
                                         std::pair{QStringLiteral("보관 일시"), lblKeptAt},
                                         std::pair{QStringLiteral("회원 수"), lblMembers}}) {
        facts->addWidget(new QLabel(caption, this), row, 0);
        facts->addWidget(value, row++, 1);
    }
    facts->setColumnStretch(1, 1);
    layout->addLayout(facts);

    auto* buttons = new QHBoxLayout;
    QPushButton* choose = ScreenKit::button(QStringLiteral("파일 선택"), QStringLiteral("btnChoose"), this);
    btnRestore = ScreenKit::button(QStringLiteral("복     구"), QStringLiteral("btnRestore"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종     료"), QStringLiteral("btnClose"), this);
    // Restore stays off until a chosen copy passes the check.
    btnRestore->setEnabled(false);
    for (QPushButton* button : {choose, btnRestore, close})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(choose, &QPushButton::clicked, this, &RestoreWindow::chooseCopy);
    connect(btnRestore, &QPushButton::clicked, this, &RestoreWindow::restoreCopy);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 220);
}

void RestoreWindow::chooseCopy()
{
    const QString chosen = chooseCopyFile(this, ProgramFolder::file(QStringLiteral("backup/")));
    // A cancelled dialog returns an empty path and leaves the previous choice and its facts as
    // they were.
    if (chosen.isEmpty())
        return;
    // Everything is cleared before the check, so a refused copy leaves no earlier choice that
    // could still be restored.
    copy_.clear();
    btnRestore->setEnabled(false);
    for (QLabel* label : {lblFile, lblKeptAt, lblMembers})
        label->clear();
    restoreAction(this, [&] { showFacts(chosen); });
}

void RestoreWindow::showFacts(const QString& copy)
{
    const DataRestore::CopyFacts facts = DataRestore::check(copy);
    // copy_ is set only after check returns, so a check that throws leaves it empty.
    copy_ = copy;
    lblFile->setText(QDir::toNativeSeparators(copy));
    lblKeptAt->setText(facts.keptAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    lblMembers->setText(NumberFormat::format(double(facts.members), QStringLiteral(",##0")) + QStringLiteral(" 명"));
    btnRestore->setEnabled(true);
}

void RestoreWindow::restoreCopy()
{
    // The question quotes the kept time exactly as it is shown in lblKeptAt.
    const QString question = QStringLiteral("%1 에 보관한 자료로 지금의 자료를 바꿉니다. 복구하시겠습니까?").arg(lblKeptAt->text());
    if (Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString kept;
    if (!restoreAction(this, [&] {
            // Today's date joined to the current time; the hint promises this date and time on the
            // data that is set aside.
            kept = DataRestore::restore(copy_, ProgramFolder::dataFile(), QDateTime(Clock::today(), QTime::currentTime()));
        }))
        return;
    QString text = QStringLiteral("자료가 복구되었습니다.");
    // When restore returns no path, the line about the earlier data is left out.
    if (!kept.isEmpty())
        text += QStringLiteral("\r바꾸기 전의 자료는 %1 에 남겨 두었습니다.").arg(QDir::toNativeSeparators(kept));
    Messages::information(this, text + QStringLiteral("\r프로그램을 다시 시작하세요."));
    // Turned off after success, so the same copy needs choosing again before another restore;
    // copy_ still holds it.
    btnRestore->setEnabled(false);
}
