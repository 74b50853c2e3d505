/*
 * Keeps a row's values in a list beside a shared table of column names to indexes, so rows built
 * from one set of columns can share a single table.
 */
#include "reports/ReportRow.h"

ReportRow::ReportRow(std::shared_ptr<const Columns> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

ReportRow::ReportRow(const QVariantHash& values)
{
    auto columns = std::make_shared<Columns>();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Keys are lower-cased here, so callers must pass lower-case names; of two keys that
        // differ only in case, only one stays reachable.
        columns->insert(it.key().toLower(), int(values_.size()));
        values_ << it.value();
    }
    columns_ = std::move(columns);
}

bool ReportRow::contains(const QString& lowerName) const
{
    return columns_ && columns_->contains(lowerName);
}

QVariant ReportRow::value(const QString& lowerName) const
{
    // A row without a column table answers null for every name.
    if (!columns_)
        return {};
    const auto found = columns_->constFind(lowerName);
    return found == columns_->constEnd() ? QVariant() : values_.value(*found);
}
