#include "pages/leads/leads_table_model.h"

#include "common_widgets/desktop/dt_linked_name_roles.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "pages/contacts/contact_table_format.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

#include <QDateTime>

namespace {

// Frozen: 16 + 44 and 15 + 220 + 16; scrolling: a 15 gap before each, 12 after the last.
constexpr DtColumnSpec kLeadsTableModelColumns[LeadsTableModel::ColumnCount] = {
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

QString leadTableText(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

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
        const auto remark
            = [](const Lead& l) { return l.businessInfo ? l.businessInfo->callRemark.value_or(QString()) : QString(); };
        return lower(remark(a), remark(b));
    }
    if (key == u"stage")
        return lower(a.leadStage, b.leadStage);
    if (key == u"assigned")
        return lower(leadTableText(a.assignedStatus), leadTableText(b.assignedStatus));
    if (key == u"created")
        return cmp(a.createdOn, b.createdOn);
    return 0;
}

} // namespace

LeadsTableModel::LeadsTableModel(QObject* parent)
    : DtRecordTableModel(kLeadsTableModelColumns, parent)
{
}

QString LeadsTableModel::sortKey(int column)
{
    return sortKeyOf(kLeadsTableModelColumns, column);
}

int LeadsTableModel::columnOf(const QString& key)
{
    return columnOfKey(kLeadsTableModelColumns, key);
}

QList<Lead> LeadsTableModel::sorted(QList<Lead> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByLeadsTableModel);
}

QString LeadsTableModel::location(const Lead& lead)
{
    QStringList parts;
    for (const std::optional<QString>& part : { lead.city, lead.state, lead.country }) {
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
    QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    const QDate d = at.toLocalTime().date();
    return QString::number(d.day()) + u' ' + contact_format::monthName(d.month()) + QStringLiteral(", ")
        + QString::number(d.year());
}

void LeadsTableModel::setRows(QList<Lead> rows, const OptionCodes& codes)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (const Lead& l : std::as_const(m_rows)) {
        const std::optional<QString> remark = l.businessInfo ? l.businessInfo->callRemark : std::nullopt;
        m_shown.append({ orDash(l.fullName()), location(l), formatCreatedOn(l.createdOn),
            codes.stage ? codes.stage(l.leadStage) : l.leadStage,
            codes.callRemark ? (l.businessInfo ? codes.callRemark(remark) : QString()) : remark.value_or(QString()) });
    }
    endResetModel();
}

int LeadsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LeadsTableModel::display(int row, int column) const
{
    const Lead& l = m_rows.at(row);
    const Shown& s = m_shown.at(row);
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

QVariant LeadsTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const Lead& l = m_rows.at(row);
    return dtLinkedNameData(
        role, index.column(), { Select, Name, { Email, Company, Location } }, l.id,
        [this, row](int column) { return display(row, column); }, [this, row] { return checkState(row); },
        [&] { return l.profilePicture.value_or(QString()); });
}
