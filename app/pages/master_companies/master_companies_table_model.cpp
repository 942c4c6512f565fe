/*
 * Sorts a full company list and cuts one page out of it.
 */
#include "pages/master_companies/master_companies_table_model.h"

#include "pages/companies/companies_table_model.h"

namespace master_companies {

QList<CompanyData> pageSlice(const QList<CompanyData>& all, const QString& key, bool ascending, int page, int pageSize)
{
    const QList<CompanyData> sorted = CompaniesTableModel::sorted(all, key, ascending);
    // Page 3 of 20 starts at 40, and a page below 1 counts as 1. Widening before the
    // multiplication avoids int overflow.
    const qsizetype start = qsizetype(std::max(page, 1) - 1) * pageSize;
    if (start >= sorted.size())
        return {};
    return sorted.mid(start, pageSize);
}

} // namespace master_companies
