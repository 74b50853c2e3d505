/*
 * Shows a member's photo in a fixed 96 by 120 label and lets a new picture be attached from a
 * context menu, then written under the member's number. choose holds a picked file in chosen_ only
 * when it loads as an image; saveChosen writes and clears it, while showStored and clear drop any
 * pending choice.
 */
#include "members/ui/MemberPhotoView.h"

#include "common/ProgramFolder.h"
#include "members/MemberPhoto.h"
#include "kit/Messages.h"

#include <QFileDialog>
#include <QImage>
#include <QMenu>

MemberPhotoView::MemberPhotoView(QWidget* parent, std::function<bool()> attachAllowed)
    : QLabel(parent), attachAllowed_(std::move(attachAllowed))
{
    setObjectName(QStringLiteral("imgPhoto"));
    setAccessibleName(QStringLiteral("사진"));
    setFixedSize(96, 120);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { border: 1px solid #5a6478; background: #f4f4f4; color: #888; }"));
    clear();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* attachAction = menu.addAction(QStringLiteral("사진첨부"));
        // The callback is asked each time the menu opens.
        attachAction->setEnabled(attachAllowed_());
        if (menu.exec(mapToGlobal(at)) == attachAction)
            attach();
    });
}

void MemberPhotoView::attach()
{
    // The dialog opens in the program folder's images folder.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("그림 추가"), ProgramFolder::file(QStringLiteral("images")),
                                                      QStringLiteral("그림 파일 (*.bmp *.BMP *.jpg *.jpeg *.png *.gif)"));
    if (!file.isEmpty())
        choose(file);
}

bool MemberPhotoView::showImage(const QString& path)
{
    // An empty path or a file that does not load shows the "사진" placeholder and reports false.
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull()) {
        setPixmap(QPixmap());
        setText(QStringLiteral("사진"));
        return false;
    }
    // Scaled to the label's size, ignoring the aspect ratio.
    setPixmap(QPixmap::fromImage(image).scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return true;
}

void MemberPhotoView::choose(const QString& path)
{
    chosen_ = showImage(path) ? path : QString();
}

void MemberPhotoView::showStored(const QString& memberNumber)
{
    chosen_.clear();
    showImage(MemberPhoto::file(memberNumber));
}

void MemberPhotoView::clear()
{
    chosen_.clear();
    showImage(QString());
}

bool MemberPhotoView::saveChosen(const QString& memberNumber)
{
    // Nothing chosen counts as success.
    if (chosen_.isEmpty())
        return true;
    const QString target = MemberPhoto::file(memberNumber);
    // Always written as BMP; on failure chosen_ is kept, so a later call can try again.
    if (QImage(chosen_).save(target, "BMP")) {
        chosen_.clear();
        return true;
    }
    Messages::error(this, target + QStringLiteral(" 사진을 저장할 수 없습니다."), QStringLiteral("확인요망"));
    return false;
}
