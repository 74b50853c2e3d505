#include "kit/PanelGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

namespace Kit {

namespace {
constexpr int kPanelPadding = 12;   // above and below a row's text, for the boxes and the panel edge
constexpr int kBoxInset = 2;
}

PanelGrid::PanelGrid(const QString& objectName, const QString& accessibleName, int visibleRows, QWidget* parent)
    : Grid(objectName, accessibleName, parent), visibleRows_(visibleRows)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
}

int PanelGrid::panelHeight() const
{
    return fontMetrics().height() + kPanelPadding;
}

// Exactly the visible rows below the column captions, whatever the font.
void PanelGrid::fitHeight()
{
    if (verticalHeader()->defaultSectionSize() != panelHeight())
        verticalHeader()->setDefaultSectionSize(panelHeight());
    if (height() != sizeHint().height())
        setFixedHeight(sizeHint().height());
}

// The captions' height is known only once the columns are there and styled.
void PanelGrid::updateGeometries()
{
    Grid::updateGeometries();
    fitHeight();
}

QSize PanelGrid::sizeHint() const
{
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() + visibleRows_ * panelHeight();
    return {Grid::sizeHint().width(), height};
}

QSize PanelGrid::minimumSizeHint() const
{
    return {Grid::minimumSizeHint().width(), sizeHint().height()};
}

void PanelGrid::changeEvent(QEvent* event)
{
    Grid::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

// The panel faces and the sunken boxes go under the cells' text, the raised
// edges over it, so a selected cell still shows inside its panel.
void PanelGrid::paintEvent(QPaintEvent* event)
{
    paintPanels(true);
    Grid::paintEvent(event);
    paintPanels(false);
}

void PanelGrid::paintPanels(bool faces)
{
    if (!model())
        return;
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const int first = qMax(0, rowAt(0));
    const int bottom = rowAt(viewport()->height() - 1);
    const int last = bottom < 0 ? model()->rowCount() - 1 : bottom;
    const int lastColumn = model()->columnCount() - 1;
    for (int row = first; row <= last; ++row) {
        const QRect panel(0, rowViewportPosition(row), viewport()->width(), QTableView::rowHeight(row));
        if (!faces) {
            qDrawShadePanel(&painter, panel, colours, false, 1);
            continue;
        }
        painter.fillRect(panel, colours.button());
        for (int column = 0; column <= lastColumn; ++column) {
            const QModelIndex cell = model()->index(row, column);
            if (isColumnHidden(column) || !(cell.flags() & Qt::ItemIsEditable))
                continue;
            const QRect box = visualRect(cell).adjusted(kBoxInset, kBoxInset + 1, -kBoxInset, -kBoxInset - 1);
            qDrawShadePanel(&painter, box, colours, true, 1, &colours.base());
        }
    }
}

}
