/*
 * Turns company records into the cell texts of the desktop tables, and sorts lists of them.
 * Sorting works on a list passed by value and leaves the model alone, so a new order shows only
 * once the result goes through setRows, which also prepares each row's date text and favicon
 * address for later reads. The first two column widths add up to kFrozenWidth (60 + 251 = 311) and
 * the other eleven to kScrollWidth (1777), so a width and its constant change together.
 */
#include "pages/companies/companies_table_model.h"

#include "pages/shared/records/contact_table_format.h"
#include "utils/conversions.h"
#include "utils/empty_text.h"

// Frozen: 16 + 44 and 15 + 220 + 16; scrolling: a 15 gap before each, 12 after the last.
const DtColumnSpec CompaniesTableModel::kColumns[ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Industry", "industry", 165 },
    { "Contact Person", "contactPerson", 185 },
    { "Company Website", "website", 215 },
    { "Technology", "technology", 185 },
    { "Employees", "employees", 125 },
    { "Country", "country", 145 },
    { "Annual Revenue", "annualRevenue", 155 },
    { "Source", "source", 135 },
    { "Created By", "createdBy", 165 },
    { "Created On", "created", 165 },
    { "Actions", "", 137 },
};

namespace {

// A company without a creator gives an empty name, which sorts as empty text and is shown through
// orDash.
QString companyCreatorName(const CompanyData& c)
{
    return c.createdBy ? c.createdBy->name : QString();
}

// The keys must match those in kColumns, as a key with no branch here leaves the column unsorted.
int compareByCompaniesTableModel(const QString& key, const CompanyData& a, const CompanyData& b)
{
    // Lower-casing both sides makes "Acme" and "acme" equal. Employees and annual revenue go
    // through it too, so they order as text: "1000" comes before "200".
    const auto text
        = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x.toLower(), y.toLower()); };
    if (key == u"name")
        return text(a.companyName, b.companyName);
    if (key == u"industry")
        return text(a.industry, b.industry);
    if (key == u"contactPerson")
        return text(a.contactPerson, b.contactPerson);
    if (key == u"website")
        return text(a.website, b.website);
    if (key == u"technology")
        return text(a.technologies, b.technologies);
    if (key == u"employees")
        return text(a.employees, b.employees);
    if (key == u"country")
        return text(a.companyCountry, b.companyCountry);
    if (key == u"annualRevenue")
        return text(a.annualRevenue, b.annualRevenue);
    if (key == u"source")
        return text(a.source, b.source);
    if (key == u"createdBy")
        return text(companyCreatorName(a), companyCreatorName(b));
    // Compares the full date and time, so two companies of the same day still have an order
    // although their cells read alike.
    if (key == u"created")
        return a.createdOn < b.createdOn ? -1 : (b.createdOn < a.createdOn ? 1 : 0);
    return 0;
}

} // namespace

CompaniesTableModel::CompaniesTableModel(QObject* parent)
    : DtLinkedRecordTableModel({ Name, Website, Technology }, parent)
{
}

QList<CompanyData> CompaniesTableModel::sorted(QList<CompanyData> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByCompaniesTableModel);
}

QString CompaniesTableModel::formatCreatedOn(const QDateTime& at)
{
    // An invalid date has day, month and year 0, so it must not reach the formatting below.
    if (!at.isValid())
        return QStringLiteral("—");
    const QDate d = at.date();
    return QString::number(d.day()) + u' ' + contact_format::monthName(d.month()) + QStringLiteral(", ")
        + QString::number(d.year());
}

void CompaniesTableModel::setRows(QList<CompanyData> rows)
{
    resetRows(std::move(rows), [](const CompanyData& c) {
        return CompanyTableShown { formatCreatedOn(c.createdOn), WebsiteUtils::faviconUrl(c.website) };
    });
}

QVariant CompaniesTableModel::display(int row, int column) const
{
    const CompanyData& c = m_rows.at(row);
    switch (column) {
    case Name:
        return orDash(c.companyName);
    case Industry:
        return orDash(c.industry);
    case ContactPerson:
        return orDash(c.contactPerson);
    case Website:
        return orDash(c.website);
    case Technology:
        return orDash(c.technologies);
    case Employees:
        return orDash(c.employees);
    case Country:
        return orDash(c.companyCountry);
    case AnnualRevenue:
        return orDash(c.annualRevenue);
    case Source:
        return orDash(c.source);
    case CreatedBy:
        return orDash(companyCreatorName(c));
    case CreatedOn:
        // Needs no orDash, since formatCreatedOn already gives a dash for an invalid date.
        return shownAt(row).createdOn;
    default:
        // Select and Actions hold no text.
        return {};
    }
}
