#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;
class Session;

// A long list (15 years of absences, every payment) shown in a grid without
// reading it whole: the first rows are read at once and the grid asks for
// more as it is scrolled (canFetchMore/fetchMore). Each batch is a statement
// of its own (the list's SELECT with LIMIT/OFFSET), run to its end, so no
// read lock is held between batches and saves go on meanwhile. Batches
// double in size, so reading a whole list costs about twice one pass.
class PagedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFirstBatch = 128;
    static constexpr int kLargestBatch = 16384;

    explicit PagedTableModel(Session& session, QObject* parent = nullptr);

    // Takes the statement's text and values; the statement must order its
    // rows fully and carry no LIMIT of its own. Reads the first batch.
    void setQuery(const Query& query);
    void refresh();   // from the first row again, after a save

    QStringList fieldNames() const { return fields_; }
    QVariant valueAt(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    QList<QVariantList> readBatch(int first, int count);

    Session& session_;
    QString sql_;
    QHash<QString, QVariant> params_;
    QStringList fields_;
    QList<QVariantList> rows_;
    int nextBatch_ = kFirstBatch;
    bool complete_ = true;
};
