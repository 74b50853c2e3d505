/*
 * Helpers shared by the later fee pages: a name combo box, refilling it, replacing a list model's
 * rows and opening a member card through the desk. showRows rebuilds the model from rows of text
 * and then emits found, which the screen shows as 검색인원.
 */
#include "fees/ui/FeePage.h"

#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStandardItemModel>

QComboBox* FeePage::nameCombo(const QString& objectName)
{
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The minimum width fits six Hangul syllables plus 30 pixels of margin.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("가나다라마바")) + 30);
    return box;
}

void FeePage::fillNames(QComboBox* box, const QStringList& names)
{
    box->clear();
    // A blank first entry lets the filter stand for no name, and index 0 selects it, so a refill
    // starts unfiltered.
    box->addItem(QString());
    box->addItems(names);
    box->setCurrentIndex(0);
}

void FeePage::showRows(QStandardItemModel* model, const QList<QStringList>& rows)
{
    model->removeRows(0, model->rowCount());
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            items << item;
        }
        model->appendRow(items);
    }
    // The count is emitted even for zero rows, so the label never keeps an older count.
    emit found(int(rows.size()));
}

void FeePage::openCard(const QString& memberNumber) const
{
    desk_.opener().openMemberCard(memberNumber);
}
