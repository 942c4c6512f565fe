/*
 * Supplies a contact table with its column widths, cell texts, colours and sort order. setRows()
 * stores one page and formats its dates once; display() then answers each cell from the stored row
 * and those ready texts. sorted() is static and touches no model, so a caller can sort a whole
 * list first and pass in just a slice. The widths must add up to the header's constants: 60 + 231
 * = 291 frozen, and the other fifteen columns 2317.
 */
#include "pages/contacts/contacts_table_model.h"

#include "pages/shared/records/contact_table_format.h"
#include "utils/app_clock.h"
#include "utils/empty_text.h"

#include <algorithm>

// Frozen: 16 + 44 and 15 + 200 + 16; scrolling: a 15 gap before each, 12 after the last.
const DtColumnSpec ContactsTableModel::kColumns[ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 231 },
    { "Email", "email", 215 },
    { "Title", "title", 145 },
    { "Source", "source", 125 },
    { "Country", "country", 125 },
    { "Created On", "created", 165 },
    { "Call Status", "callStatus", 175 },
    { "Call Remark", "callRemark", 175 },
    { "Company", "company", 165 },
    { "Corporate Phone", "phone", 165 },
    { "Seniority", "seniority", 125 },
    { "Departments", "dept", 145 },
    { "Assignation Status", "assigned", 175 },
    { "Updated At", "updated", 165 },
    { "Status", "status", 115 },
    { "Actions", "", 137 },
};

namespace {

// Returns a negative, zero or positive number for ascending order. The keys are those in kColumns,
// so a new sortable column needs an entry in both places.
int compareByContactsTableModel(const QString& key, const ContactData& a, const ContactData& b)
{
    using contact_format::fullName;
    const auto compareText = &DtRecordTableModel::compareText;
    auto lower = [](const QString& s) { return s.toLower(); };
    // Compares the whole name as displayed, in lower case, so "Anna" and "anna" rank as equal.
    if (key == u"name")
        return compareText(lower(fullName(a)), lower(fullName(b)));
    if (key == u"email")
        return compareText(lower(a.email), lower(b.email));
    if (key == u"title")
        return compareText(lower(a.title), lower(b.title));
    if (key == u"source")
        return compareText(lower(a.source), lower(b.source));
    if (key == u"country")
        return compareText(lower(a.country), lower(b.country));
    if (key == u"callStatus")
        return compareText(lower(a.callStatus), lower(b.callStatus));
    if (key == u"callRemark")
        return compareText(lower(a.callRemark), lower(b.callRemark));
    if (key == u"seniority")
        return compareText(lower(a.seniority), lower(b.seniority));
    if (key == u"dept")
        return compareText(lower(a.departments), lower(b.departments));
    // A missing company counts as empty text, not as the dash shown in its cell.
    if (key == u"company")
        return compareText(lower(a.businessName.value_or(QString())), lower(b.businessName.value_or(QString())));
    // Sorts by the stored stage: a contact shown as "New" because it has none is ranked as empty
    // text, not under "n".
    if (key == u"status")
        return compareText(lower(a.stage.value_or(QString())), lower(b.stage.value_or(QString())));
    if (key == u"phone")
        return compareText(a.corporatePhone, b.corporatePhone);
    // Dates are compared as stored, not as shown, so the order rests on the stored form sorting
    // correctly as text.
    if (key == u"created")
        return compareText(a.createdOn, b.createdOn);
    if (key == u"updated")
        return compareText(a.updatedAt, b.updatedAt);
    // Orders by the number of assignments: 0 against 2 gives -1. Comparing instead of subtracting
    // keeps the result right whatever the size type is.
    if (key == u"assigned") {
        const auto x = a.partnerAssignments.size(), y = b.partnerAssignments.size();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // An unknown key makes all rows equal, so it expresses no order of its own.
    return 0;
}

} // namespace

ContactsTableModel::ContactsTableModel(Kind kind, QObject* parent)
    : DtLinkedRecordTableModel({ Email, Company, Title }, parent)
    , m_kind(kind)
{
}

// The list is taken by value, so the caller's own copy keeps its order.
QList<ContactData> ContactsTableModel::sorted(QList<ContactData> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByContactsTableModel);
}

void ContactsTableModel::setRows(QList<ContactData> rows, int firstIndex)
{
    // Set before the reset, so that views repainting because of it already see the new offset.
    // With 20 rows a page, the third page would pass 40.
    m_firstIndex = firstIndex;
    // The page's dates in one batch: the user's zone found once, not twice a row.
    const app_clock::LocalBatch batch;
    // Builds the two shown dates for each row, which display() later reads through shownAt(). The
    // batch is captured by reference and lives only for this call.
    resetRows(std::move(rows), [&batch](const ContactData& c) {
        return ContactTableShownDates { contact_format::formatDateTime(c.createdOn, batch),
            contact_format::formatDateTime(c.updatedAt, batch) };
    });
}

// `row` must exist in the current page. Text columns mostly show a dash for an empty value; the
// cases that differ are the ones with their own wording.
QVariant ContactsTableModel::display(int row, int column) const
{
    using namespace contact_format;
    const ContactData& c = m_rows.at(row);
    const bool master = m_kind == Kind::Master;
    switch (column) {
    case Name:
        return orDash(fullName(c));
    case Email:
        return c.email;
    case Title:
        return orDash(c.title);
    case Source:
        return orDash(c.source);
    case Country:
        return orDash(c.country);
    case CreatedOn:
        return shownAt(row).createdOn;
    case CallStatus:
        // Workspace passes an empty status through, because its chip delegate has a placeholder of
        // its own. Master has no chip and needs the words here.
        return master && c.callStatus.isEmpty() ? QStringLiteral("Not Set") : c.callStatus;
    case CallRemark:
        return master && c.callRemark.isEmpty() ? QStringLiteral("Not Set") : c.callRemark;
    case Company:
        return orDash(c.businessName.value_or(QString()));
    case Phone:
        return orDash(c.corporatePhone);
    case Seniority:
        return orDash(c.seniority);
    case Departments:
        return orDash(c.departments);
    case Assigned:
        if (master)
            return c.partnerAssignments.empty()
                ? QStringLiteral("Unassigned")
                : QString::number(c.partnerAssignments.size()) + QStringLiteral(" assigned");
        // Workspace names the action that is possible, not the state: no assignments give
        // "Assign", one or more give "Unassign". Master would show three as "3 assigned".
        return c.partnerAssignments.empty() ? QStringLiteral("Assign") : QStringLiteral("Unassign");
    case Updated:
        return shownAt(row).updatedAt;
    case Status:
        // A missing and an empty stage both read "New". The dereference is reached only for a
        // stage that has text.
        return c.stage.value_or(QString()).isEmpty() ? QStringLiteral("New") : *c.stage;
    default:
        return {};
    }
}

QVariant ContactsTableModel::foreground(int row, int column) const
{
    // Green marks a contact that can still be assigned; one with assignments gets the normal cell
    // colour. An empty variant elsewhere means no colour of its own.
    if (column == Assigned && m_kind == Kind::Workspace)
        return dt::c(m_rows.at(row).partnerAssignments.empty() ? tokens::kLiveGreen : tokens::kCellText);
    return {};
}
