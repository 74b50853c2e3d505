#pragma once
#include "datastore/CachedTable.h"
#include "kit/ModeToolbar.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QRadioButton;
class Desk;

namespace Kit {
class Grid;
class TableModel;
}

// The national norm values by age for boys or girls, with the grade
// interval of each item. "확   인" writes the norms, the grade thresholds
// worked out from them and the intervals together.
class FitnessNormsScreen : public QWidget {
    Q_OBJECT
public:
    explicit FitnessNormsScreen(Desk& desk, QWidget* parent = nullptr);
    ~FitnessNormsScreen() override;

    Kit::TableModel* model() const { return model_.get(); }
    QLineEdit* intervalBox(int item) const { return intervals_.value(item); }

private:
    void buildIntervals(class QGridLayout* layout, const QStringList& headings);
    void buildToolbar(class QVBoxLayout* layout);
    QString sexCode() const;
    void reload();
    void add();
    void edit();
    void removeCurrent();
    void confirm();
    void cancel();
    void setEditing(Kit::ModeToolbar::Mode mode);

    Desk& desk_;
    QRadioButton* rbMale_ = nullptr;
    QRadioButton* rbFemale_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    CachedTable table_;
    std::unique_ptr<Kit::TableModel> model_;
    QList<QLineEdit*> intervals_;
    Kit::ModeToolbar* toolbar_ = nullptr;
};
