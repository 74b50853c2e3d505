#pragma once
#include "reports/ReportRow.h"
#include "reports/ReportTemplate.h"
#include "reports/TemplateStatement.h"

#include <QVariantHash>

class Session;

// The rows a template reads: the Print rows by the template's data rules
// (order, end rows), or the rows of its own statement with the caller's
// parameters bound. Only the columns the template mentions are kept. Lookups
// and parameters become `extra` values (keys in lower case) that any element
// may name. Template statements run read-only and under `limit` (see
// TemplateStatement); every failure is a ReportError naming the template.
struct ReportRows {
    ReportRowList rows;
    QVariantHash extra;
};

namespace ReportData {
ReportRows fetch(Session& session, const ReportTemplate& layout, const QVariantHash& params = {},
                 const TemplateStatement::Limit& limit = {});
}
