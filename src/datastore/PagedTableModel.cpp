/*
 * Reads a caller's SELECT batch by batch into rows_, with LIMIT and OFFSET values appended to it.
 * setQuery stores the statement's text and values, refresh resets the model and reads the first
 * batch, and fetchMore appends the later ones. Every read goes through readBatch, which uses the
 * number of rows already held as its offset and also sets fields_, complete_ and the next batch
 * size.
 */
#include "datastore/PagedTableModel.h"

#include "datastore/DbError.h"
#include "datastore/Query.h"

#include <QRegularExpression>

namespace {
const QString kBatchRows = QStringLiteral("pagedBatchRows");
const QString kBatchStart = QStringLiteral("pagedBatchStart");

// Trailing semicolons are removed so that the appended LIMIT clause stays inside the same
// statement.
QString withoutTrailingSemicolon(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}
}

PagedTableModel::PagedTableModel(Session& session, QObject* parent) : QAbstractTableModel(parent), session_(session) {}

void PagedTableModel::setQuery(const Query& query)
{
    const QString sql = withoutTrailingSemicolon(query.sql());
    // Any whole word LIMIT is refused, even one inside a subquery or a string, because the model
    // appends its own.
    static const QRegularExpression ownLimit(QStringLiteral("\\bLIMIT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (ownLimit.match(sql).hasMatch())
        throw DbError(QStringLiteral("나누어 읽는 목록의 문장에는 LIMIT 를 쓸 수 없습니다."));
    sql_ = sql + QStringLiteral("\nLIMIT :%1 OFFSET :%2").arg(kBatchRows, kBatchStart);
    params_ = query.parameters();
    refresh();
}

void PagedTableModel::refresh()
{
    beginResetModel();
    rows_.clear();
    fields_.clear();
    complete_ = false;
    nextBatch_ = kFirstBatch;
    // If the first read throws, the model is marked complete so the view does not call fetchMore
    // on a failed statement. The reset is still ended before the error is passed on.
    try {
        rows_ = readBatch(0, nextBatch_);
    } catch (...) {
        complete_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

QList<QVariantList> PagedTableModel::readBatch(int first, int count)
{
    Query query(session_, sql_);
    query.setForwardOnly(true);
    for (auto it = params_.constBegin(); it != params_.constEnd(); ++it)
        query.setValue(it.key(), it.value());
    query.setInt(kBatchRows, count).setInt(kBatchStart, first);
    query.open();
    fields_ = query.fieldNames();
    QList<QVariantList> batch;
    batch.reserve(count);
    for (bool row = query.first(); row; row = query.next()) {
        QVariantList values;
        values.reserve(fields_.size());
        for (int i = 0; i < fields_.size(); ++i)
            values << query.value(i);
        batch << std::move(values);
    }
    // A batch shorter than asked means the list has ended. A list of exactly 128 rows fills the
    // first batch, so one more read of 256 returns nothing and only then sets complete_.
    complete_ = batch.size() < count;
    // Sizes double up to the cap and then stay there: 128, 256, 512 … 16384, 16384.
    nextBatch_ = std::min(count * 2, kLargestBatch);
    return batch;
}

bool PagedTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !complete_;
}

void PagedTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<QVariantList> batch = readBatch(int(rows_.size()), nextBatch_);
    // An empty batch has already set complete_ in readBatch, so the view stops asking for more.
    if (batch.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + batch.size() - 1));
    rows_ += batch;
    endInsertRows();
}

int PagedTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int PagedTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant PagedTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.row() >= rows_.size() || index.column() >= fields_.size())
        return {};
    return rows_[index.row()][index.column()];
}

QVariant PagedTableModel::valueAt(int row, const QString& field) const
{
    // Field names match without regard to case. An unknown field, or a row beyond those read,
    // gives an invalid QVariant through data().
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return data(index(row, int(i)));
    return {};
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < fields_.size())
        return fields_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
