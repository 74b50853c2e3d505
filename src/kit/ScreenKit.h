#pragma once
#include <QString>

class QLabel;
class QLayout;
class QVBoxLayout;
class QPushButton;
class QWidget;

// The look every screen shares: the title panel across the top, toolbar
// buttons with the spaced captions ("확     인"), and fields whose accessible
// name is the text of their label.
namespace ScreenKit {
QLabel* titlePanel(const QString& text, QWidget* parent);
// The dojang's name at the left of a screen's header (`lblDojang`).
QLabel* dojangLabel(QWidget* parent);
QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent);
// The header of a list screen: the dojang's name, the title panel, and at
// the right "총 원 :" over "검색인원 : " (`lblTotal`, `lblFound`).
struct CountLabels {
    QLabel* total;
    QLabel* found;
};
CountLabels countHeader(QVBoxLayout* layout, const QString& title, QWidget* parent);
// A label and its field on one row of a form; the field is named after the label.
QLabel* label(const QString& text, QWidget* field, QWidget* parent);
// The label and its field side by side in a box of their own, for a filter row.
QWidget* labelled(const QString& text, QWidget* field, QWidget* parent);
// "종     료": closes the screen's window in the work area (or the screen
// itself when it stands alone, as in tests).
void closeScreen(QWidget* screen);
}
