#pragma once
#include "reports/PageModel.h"
#include "reports/ReportTemplate.h"
#include "reports/TemplateStatement.h"

#include <QVariantHash>

#include <functional>

class Session;

// A document made of several layouts: each shown section reads its own data
// with the caller's parameters and starts on a new page; {page}/{pages}
// count the whole document, {sectionPage}/{sectionPages} the section.
namespace ReportSections {
using Loader = std::function<ReportTemplate(const QString& name)>;
ReportDocument build(Session& session, const ReportTemplate& document, const QVariantHash& params, const Loader& load,
                     const TemplateStatement::Limit& limit = {});
}
