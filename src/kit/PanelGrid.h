#pragma once
#include "kit/Grid.h"

namespace Kit {

// A grid of one-row panels: each row is drawn as a raised panel whose
// editable cells sit in sunken boxes, and the grid is exactly as tall as its
// number of visible rows, scrolling a whole row at a time through the rest.
// Editing, ticking (also by a screen reader) and export are the Grid's own.
class PanelGrid : public Grid {
    Q_OBJECT
public:
    PanelGrid(const QString& objectName, const QString& accessibleName, int visibleRows, QWidget* parent);

    int visibleRows() const { return visibleRows_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;

private:
    int panelHeight() const;
    void fitHeight();
    void paintPanels(bool faces);

    int visibleRows_;
};

}
