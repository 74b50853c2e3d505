#pragma once
#include "common/TableExport.h"

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

namespace Kit {

// A model may answer this role with the value to export (a number as a
// number, a code as its shown name); otherwise the shown text is exported.
inline constexpr int kExportRole = Qt::UserRole + 100;

TableExport::Table tableOf(const QAbstractItemView& view);   // the columns the view shows, in order

// Gives every grid and list the context menu "CSV 파일로 저장…",
// "엑셀 파일로 저장…" and "클립보드로 복사". `sheetName` names the workbook sheet.
void addExportActions(QAbstractItemView* view, const QString& sheetName);

// Where a file goes: a save dialog; tests answer instead. Empty: cancelled.
using PathChooser = std::function<QString(QWidget* parent, const QString& filter)>;
void setPathChooser(PathChooser chooser);

}
