#pragma once
#include "kit/TableModel.h"

#include <QWidget>

#include <functional>
#include <memory>

class CachedTable;
class QPushButton;

namespace Kit {
class Grid;
}

// One record tab of the personal card: the grid over the shown member's
// rows and its "추가", "삭제", "취소" buttons, enabled only during the card's
// edit. It remembers whose rows it holds, so the card reads a tab again
// when it shows another member, and keeps the rows of an open edit.
class CardRecordPage : public QWidget {
    Q_OBJECT
public:
    using Reader = std::function<void(CachedTable& rows, const QString& memberNumber)>;

    CardRecordPage(const QString& name, const QString& caption, std::unique_ptr<CachedTable> rows, Reader reader,
                   QWidget* parent, bool withButtons = true);
    ~CardRecordPage() override;
    // The grid's columns, the one a new row's cursor goes to, and the date
    // no new or changed row may lack; the table must have been read once.
    void setColumns(const QList<Kit::Column>& columns, const QString& cursorColumn, const QString& dateColumn);
    const QString& dateColumn() const { return dateColumn_; }

    void addHead(QWidget* head);               // above the grid: period lists, summaries
    // Fixed lines in the grid's own width, above and below its rows.
    void addAboveGrid(QWidget* line);
    void addBelowGrid(QWidget* line);
    CachedTable& rows() { return *rows_; }
    Kit::TableModel* model() const { return model_; }
    Kit::Grid* grid() const { return grid_; }
    QPushButton* button(const QString& caption) const;
    const QString& readFor() const { return readFor_; }

    // A tab whose rows are not added and removed one by one gives its own
    // "추가" and "취소" (each returns whether it changed a row); "삭제" stays off.
    void setOwnActions(std::function<bool()> add, std::function<bool()> cancel);
    // A tab whose rows come from elsewhere: "삭제" and "취소" only.
    void dropAdd();
    // Asked before "추가" adds a row: a refusal ("" when the row may come) is
    // shown and nothing is added.
    void setAddCheck(std::function<QString()> check) { addCheck_ = std::move(check); }
    // A tab whose "삭제" writes at once gives it here (returns whether the
    // rows changed); the row is the grid's current one.
    void setOwnRemove(std::function<bool(int row)> remove);
    // Which cells of a row may be typed into during the edit (all when unset).
    using CellRule = std::function<bool(int row, const QString& field)>;
    void setCellRule(CellRule rule) { cellRule_ = std::move(rule); }
    void read(const QString& memberNumber);   // the member's rows anew, pending changes dropped
    void setEditing(bool editing);

signals:
    void changed();     // a row added, removed or edited
    void cancelled();   // "취소": the set's pending changes are gone

private:
    void add();
    void remove();
    void cancel();

    std::unique_ptr<CachedTable> rows_;
    Reader reader_;
    QString caption_;
    QString readFor_;
    QString cursorColumn_;
    QString dateColumn_;
    Kit::TableModel* model_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    QList<QPushButton*> buttons_;
    std::function<bool()> ownAdd_;
    std::function<bool()> ownCancel_;
    std::function<QString()> addCheck_;
    bool addDropped_ = false;
    std::function<bool(int row)> ownRemove_;
    CellRule cellRule_;
    class QVBoxLayout* layout_ = nullptr;
    class QVBoxLayout* gridColumn_ = nullptr;
};
