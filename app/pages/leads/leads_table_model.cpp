/*
 * Turns leads into the cell texts of the desktop tables and puts lists of leads in order. setRows
 * makes the costlier texts once for each row, and display later picks between those and the fields
 * of the lead itself. The static sorting leaves the rows held by the model alone. kColumns must
 * keep the order of the Column enum, its first two widths add up to kFrozenWidth (60 + 251 = 311)
 * and the other twelve to kScrollWidth (2012).
 */
#include "pages/leads/leads_table_model.h"

#include "pages/shared/records/contact_table_format.h"
#include "utils/app_clock.h"
#include "utils/empty_text.h"
#include "utils/shown_text.h"

#include <QDateTime>

// Frozen: 16 + 44 and 15 + 220 + 16; scrolling: a 15 gap before each, 12 after the last.
const DtColumnSpec LeadsTableModel::kColumns[ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Email", "email", 225 },
    { "Mobile Phone", "mobile", 155 },
    { "Company", "company", 175 },
    { "Location", "location", 165 },
    { "Title", "title", 155 },
    { "Industry", "industry", 155 },
    { "Call Remark", "callRemark", 185 },
    { "Lead Stage", "stage", 185 },
    { "Assigned Status", "assigned", 165 },
    { "Created By", "", 155 },
    { "Created On", "created", 155 },
    { "Actions", "", 137 },
};

namespace {

// A missing text becomes an empty one, so in sorting both rank the same and in a cell both end as
// the dash.
QString leadTableText(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

// The keys are the second texts in kColumns, so a sortable column added there needs its branch
// here too. Lower-casing both sides makes "Acme" and "acme" tie.
int compareByLeadsTableModel(const QString& key, const Lead& a, const Lead& b)
{
    const auto cmp = &DtRecordTableModel::compareText;
    const auto lower = [cmp](const QString& x, const QString& y) { return cmp(x.toLower(), y.toLower()); };
    if (key == u"name")
        return lower(a.fullName(), b.fullName());
    if (key == u"email")
        return lower(a.email, b.email);
    if (key == u"mobile")
        return cmp(leadTableText(a.corporatePhone), leadTableText(b.corporatePhone));
    if (key == u"company")
        return lower(leadTableText(a.company), leadTableText(b.company));
    if (key == u"location")
        return lower(LeadsTableModel::location(a), LeadsTableModel::location(b));
    if (key == u"title")
        return lower(leadTableText(a.seniority), leadTableText(b.seniority));
    if (key == u"industry")
        return lower(leadTableText(a.industry), leadTableText(b.industry));
    if (key == u"callRemark") {
        // A lead without business info and one without a remark both give an empty text. The
        // comparison uses the remark as the lead holds it, not the text made for the chip.
        const auto remark
            = [](const Lead& l) { return l.businessInfo ? l.businessInfo->callRemark.value_or(QString()) : QString(); };
        return lower(remark(a), remark(b));
    }
    if (key == u"stage")
        return lower(a.leadStage, b.leadStage);
    if (key == u"assigned")
        return lower(leadTableText(a.assignedStatus), leadTableText(b.assignedStatus));
    // Compared as text without parsing: ISO dates written in one format fall into time order by
    // themselves, "2024-03-05" before "2024-11-01".
    if (key == u"created")
        return cmp(a.createdOn, b.createdOn);
    // An unknown key makes every pair a tie.
    return 0;
}

} // namespace

LeadsTableModel::LeadsTableModel(QObject* parent)
    : DtLinkedRecordTableModel({ Name, Email, Company, Location }, parent)
{
}

QList<Lead> LeadsTableModel::sorted(QList<Lead> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByLeadsTableModel);
}

QString LeadsTableModel::location(const Lead& lead)
{
    QStringList parts;
    for (const std::optional<QString>& part : { lead.city, lead.state, lead.country }) {
        // Trimming comes before the test, so a part of blanks leaves no stray comma: "Pune", " "
        // and "India" give "Pune, India".
        const QString t = part.value_or(QString()).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QStringLiteral(", "));
}

QString LeadsTableModel::assignedText(const Lead& lead)
{
    return lead.partnerAssignments.isEmpty() ? QStringLiteral("Assign") : QStringLiteral("Unassign");
}

QString LeadsTableModel::formatCreatedOn(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    // The trimmed text is only used for reading; a text that can't be read goes back exactly as it
    // came.
    QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    // The change to local time must come before the date is taken: 20:00 UTC on 5 March is already
    // 6 March at UTC+5:30.
    const QDate d = app_clock::local(at).date();
    return QString::number(d.day()) + u' ' + contact_format::monthName(d.month()) + QStringLiteral(", ")
        + QString::number(d.year());
}

void LeadsTableModel::setRows(QList<Lead> rows, const OptionCodes& codes)
{
    // The lambda holds `codes` by reference, and the default argument is a temporary, so the
    // lambda may only run while setRows is running.
    resetRows(std::move(rows), [&codes](const Lead& l) {
        // With a callRemark function given, a lead without business info gets an empty text and
        // the function isn't asked; one with business info but no remark passes on nullopt.
        const std::optional<QString> remark = l.businessInfo ? l.businessInfo->callRemark : std::nullopt;
        // The name as a cell and its tooltip show it: a name of megabytes is not
        // kept twice (once in the lead, once joined) for every row.
        return LeadTableShown { shown_text::forLabel(orDash(l.fullName())), location(l), formatCreatedOn(l.createdOn),
            codes.stage ? codes.stage(l.leadStage) : l.leadStage,
            codes.callRemark ? (l.businessInfo ? codes.callRemark(remark) : QString()) : remark.value_or(QString()) };
    });
}

// Remark and stage are returned without the dash, so an empty value stays empty for its chip.
// Title reads the seniority, the same field the "title" sort key compares. Select and Actions have
// no text and fall to the invalid QVariant.
QVariant LeadsTableModel::display(int row, int column) const
{
    const Lead& l = m_rows.at(row);
    const LeadTableShown& s = shownAt(row);
    switch (column) {
    case Name:
        return s.name;
    case Email:
        return orDash(l.email);
    case Mobile:
        return orDash(leadTableText(l.corporatePhone));
    case Company:
        return orDash(leadTableText(l.company));
    case Location:
        return orDash(s.location);
    case Title:
        return orDash(leadTableText(l.seniority));
    case Industry:
        return orDash(leadTableText(l.industry));
    case CallRemark:
        return s.callRemark;
    case Stage:
        return s.stage;
    case Assigned:
        return assignedText(l);
    case CreatedBy:
        return QStringLiteral("—");
    case CreatedOn:
        return s.createdOn;
    default:
        return {};
    }
}
