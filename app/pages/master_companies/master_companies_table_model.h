#pragma once

// The rows the master companies table shows: every company held, sorted on
// the client, then the slice of the page shown. The rows themselves are
// those of the company tables (`CompaniesTableModel`).

#include "models/company/company_model.h"

#include <QList>
#include <QString>

namespace master_companies {

// The companies of page `page` (from 1) of `pageSize`, after sorting all of
// them by `key` (none: the order held); empty past the end.
QList<CompanyData> pageSlice(const QList<CompanyData>& all, const QString& key, bool ascending, int page, int pageSize);

} // namespace master_companies
