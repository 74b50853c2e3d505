#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <memory>

// One row of report data. The values are kept by column position and the
// lower-case column names are shared by every row of the same statement, so
// a long run of rows costs its values, not a name table per row.
class ReportRow {
public:
    using Columns = QHash<QString, int>;   // lower-case name -> position

    ReportRow() = default;
    ReportRow(std::shared_ptr<const Columns> columns, QVariantList values);
    // A row written by hand (tests, built-in data): names in any case.
    ReportRow(const QVariantHash& values);   // NOLINT(google-explicit-constructor)

    bool contains(const QString& lowerName) const;
    QVariant value(const QString& lowerName) const;   // invalid when absent

private:
    std::shared_ptr<const Columns> columns_;
    QVariantList values_;
};

using ReportRowList = QList<ReportRow>;
