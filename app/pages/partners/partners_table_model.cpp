/*
 * Turns partner records into the cells of the desktop partners table: the columns, the order of
 * the rows, the texts and their styling. The key in a column's spec is the one
 * compareByPartnersTable() tests, so the two have to agree; columns with an empty key have no
 * comparison. The creation dates are formatted once per set of rows in rowsSet(), and display()
 * then reads them by row number.
 */
#include "pages/partners/partners_table_model.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/cell_text.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

namespace {

// Frozen: 16 + 44 and 231; scrolling: a 15 gap before each, 12 after the last.
constexpr DtColumnSpec kPartnersTableColumns[PartnersTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 231 },
    { "Company", "company", 195 },
    { "Email", "email", 245 },
    { "Phone", "phone", 155 },
    { "Total Leads", "leads", 125 },
    { "Status Count", "status", 145 },
    { "Type", "type", 145 },
    { "Country", "country", 125 },
    { "Created At", "created", 135 },
    { "NDA Signed", "", 125, Qt::AlignHCenter },
    { "Partnership Agreement", "", 185, Qt::AlignHCenter },
    { "Actions", "", 107, Qt::AlignHCenter },
};

// A partner without status counts sums to 0, so it sorts level with one whose counts are all zero,
// and display() shows a dash for both.
qint64 partnerStatusSum(const Partner& p)
{
    return p.statusCounts ? p.statusCounts->sum() : 0;
}

// Returns a negative number, 0 or a positive one, like the usual three-way comparison. Names and
// similar texts ignore case; the phone number and the date are compared as stored. A key not
// listed makes all rows equal.
int compareByPartnersTable(const QString& key, const Partner& a, const Partner& b)
{
    const auto text
        = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x.toLower(), y.toLower()); };
    // Compares instead of subtracting, since a difference of two qint64 values might not fit the
    // int result.
    const auto number = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (key == u"name")
        return text(a.name, b.name);
    if (key == u"company")
        return text(a.businessName, b.businessName);
    if (key == u"email")
        return text(a.email, b.email);
    if (key == u"phone")
        return DtRecordTableModel::compareText(a.contact, b.contact);
    // A missing count sorts as 0, although the cell tells the two apart: it shows a dash for
    // missing and "0" for zero.
    if (key == u"leads")
        return number(a.leadsCount.value_or(0), b.leadsCount.value_or(0));
    if (key == u"status")
        return number(partnerStatusSum(a), partnerStatusSum(b));
    if (key == u"type")
        return text(a.type, b.type);
    if (key == u"country")
        return text(a.country, b.country);
    // Uses the stored createdOn text, not the short date of the cell, which is formatted for
    // reading.
    if (key == u"created")
        return DtRecordTableModel::compareText(a.createdOn, b.createdOn);
    return 0;
}

} // namespace

PartnersTableModel::PartnersTableModel(QObject* parent)
    : DtRowsTableModel(kPartnersTableColumns, parent)
{
}

// Matches parts of the lower-cased type, and the first match wins: "Technology Agency" gets the
// "tech" colours and "Solution Reseller" those of "solution". Reordering the tests would recolour
// such mixed types.
DtPillColors PartnersTableModel::typeColors(const QString& type)
{
    const QString t = type.toLower();
    if (t.contains(u"tech"))
        return { tokens::kSelectedRow, tokens::kSelectionBandBorder, tokens::kBrandBlueDeep };
    if (t.contains(u"solution"))
        return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kChipSlateText };
    if (t.contains(u"agency") || t.contains(u"reseller"))
        return { tokens::kChipAmberFill, tokens::kChipAmberBorder, tokens::kChipAmberText };
    // The shortened word covers both "Referral" and "Referrer".
    if (t.contains(u"referr"))
        return { tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    // Any other type, an empty one included, shares fill and border with the "solution" pill and
    // differs only in its text colour.
    return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kTextBody };
}

// Works on its own copy of the rows, so the caller's list keeps its order unless it was moved in.
QList<Partner> PartnersTableModel::sorted(QList<Partner> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByPartnersTable);
}

// Has to run after each change of m_rows: m_createdAt needs exactly one entry per row in the same
// order, because display() reads it with at(row). Formatting here spares doing it again each time
// a cell is drawn.
void PartnersTableModel::rowsSet()
{
    m_createdAt.clear();
    m_createdAt.reserve(m_rows.size());
    for (const Partner& p : std::as_const(m_rows))
        m_createdAt.append(shortLocalDate(p.createdOn));
}

// The row has to be within m_rows, as at() does not accept any other.
QVariant PartnersTableModel::display(int row, int column) const
{
    const Partner& p = m_rows.at(row);
    switch (column) {
    case Name:
        return orDash(p.name);
    case Company:
        return orDash(p.businessName);
    case Email:
        return orDash(p.email);
    case Phone:
        return orDash(p.contact);
    case TotalLeads:
        return p.leadsCount ? QString::number(*p.leadsCount) : QStringLiteral("—");
    // Unlike the total leads, where a known 0 is shown as "0", a sum of 0 becomes a dash.
    case StatusCount: {
        const qint64 sum = partnerStatusSum(p);
        return sum > 0 ? QString::number(sum) : QStringLiteral("—");
    }
    case Type:
        return p.type.isEmpty() ? QStringLiteral("—") : p.type;
    case Country:
        return orDash(p.country);
    case CreatedAt:
        return m_createdAt.at(row);
    case NdaSigned:
        return p.ndaSigned;
    case PartnershipAgreement:
        return p.partnershipAgreement;
    default:
        return {};
    }
}

QVariant PartnersTableModel::styled(int row, int column, int role) const
{
    const Partner& p = m_rows.at(row);
    switch (role) {
    case Qt::ForegroundRole:
        // The leads count is blue only when there is one, so the dash for a missing count keeps
        // the default colour.
        if (column == Name || (column == TotalLeads && p.leadsCount))
            return dt::c(tokens::kBrandBlue);
        return {};
    case Qt::FontRole:
        return column == Name ? QVariant(dt::font(13, 600)) : QVariant();
    case Qt::ToolTipRole:
        // The same test as in display(), so a cell showing a dash has no tooltip. Counts of 3 and
        // 2 give "In progress: 3, Not started: 2", and a missing one reads as 0.
        if (column == StatusCount && p.statusCounts && p.statusCounts->sum() > 0)
            return plainToolTip(QStringLiteral("In progress: %1, Not started: %2")
                                    .arg(p.statusCounts->inProgress.value_or(0))
                                    .arg(p.statusCounts->notStarted.value_or(0)));
        // Repeats the cell's own text, so a value cut off by the column width can still be read in
        // full.
        if (column == Name || column == Email || column == Company)
            return plainToolTip(display(row, column).toString());
        return {};
    default:
        return {};
    }
}
