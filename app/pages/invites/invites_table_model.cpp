/*
 * Turns invitation rows into the cells of the invitations table: texts, chip labels and colours,
 * tooltips and sort order. Cell texts are worked out when asked for, except Invited On, which
 * comes from a list that rowsSet fills when the rows are set. The column specs stand in the order
 * of the Column enum, and their second text is the sort key that compareByInvitesTable branches
 * on. Their widths must add up to the header's constants: 60 + 281 = 341 frozen, and the other
 * eight make 1232.
 */
#include "pages/invites/invites_table_model.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

#include <QDateTime>

namespace {

// Frozen: 16 + 44, 15 + 250, 16; scrolling: a 15 gap before each, 12 after the last.
constexpr DtColumnSpec kInviteColumns[InvitesTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Invited Emails", "email", 281 },
    { "Invited By", "invitedBy", 165 },
    { "Invited On", "invitedOn", 185 },
    { "SignUp Date", "signup", 155 },
    { "Invite Type", "type", 145 },
    { "Invite Status", "status", 145 },
    { "Opened At", "openedAt", 155 },
    { "Open Count", "openCount", 125 },
    { "Actions", "", 157, Qt::AlignHCenter },
};

// Both display and the sort read the address through here, so the column is ordered by the text it
// shows.
QString inviteEmailOf(const InviteRow& r)
{
    return r.firstOf({ "email", "invited_email" });
}

QString invitedByOf(const InviteRow& r)
{
    return r.firstOf({ "inviter_name", "invited_by_name", "invited_by" });
}

// Only the first letter is raised: " IN PROGRESS " becomes "In progress". Underscores and dashes
// stay as they are.
QString inviteHumanised(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1).toLower();
}

// Names and chips compare without regard to case. Dates compare as raw texts, which follows time
// only while they share one ISO form. A key with no branch here makes all rows equal, so a new
// sortable column needs both a key in its spec and a branch.
int compareByInvitesTable(const QString& key, const InviteRow& a, const InviteRow& b)
{
    const auto text
        = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x.toLower(), y.toLower()); };
    if (key == u"email")
        return text(inviteEmailOf(a), inviteEmailOf(b));
    if (key == u"invitedBy")
        return text(invitedByOf(a), invitedByOf(b));
    if (key == u"invitedOn")
        return DtRecordTableModel::compareText(a.firstOf({ "invited_date", "invited_on", "created_on" }),
            b.firstOf({ "invited_date", "invited_on", "created_on" }));
    if (key == u"signup")
        return DtRecordTableModel::compareText(a.value("signup_date"), b.value("signup_date"));
    if (key == u"type")
        return text(a.firstOf({ "type", "invite_type" }), b.firstOf({ "type", "invite_type" }));
    if (key == u"status")
        return text(a.firstOf({ "status", "invite_status" }), b.firstOf({ "status", "invite_status" }));
    if (key == u"openedAt")
        return DtRecordTableModel::compareText(a.value("opened_at"), b.value("opened_at"));
    // Compared as numbers, since text would put "10" before "9". An empty or unreadable count
    // converts to 0 and ties with a real 0.
    if (key == u"openCount") {
        const qint64 x = a.value("open_count").toLongLong(), y = b.value("open_count").toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return 0;
}

} // namespace

InvitesTableModel::InvitesTableModel(QObject* parent)
    : DtRowsTableModel(kInviteColumns, parent)
{
}

QString InvitesTableModel::typeLabel(const QString& type)
{
    const QString t = type.trimmed().toLower();
    // WhatsApp is tested first, so a type naming both channels counts as WhatsApp. "wa" must be
    // the whole text, or any word with those two letters would match.
    if (t.contains(u"whatsapp") || t == u"wa")
        return QStringLiteral("WhatsApp");
    if (t.contains(u"email") || t == u"mail")
        return QStringLiteral("Email");
    // An invitation without a type is a link one, as the type filter counts it.
    if (t.isEmpty())
        return QStringLiteral("Link");
    return inviteHumanised(t);
}

QString InvitesTableModel::statusLabel(const QString& status)
{
    const QString t = status.trimmed();
    return t.isEmpty() ? QStringLiteral("Pending") : inviteHumanised(t);
}

// Expects a label made by typeLabel: the match is exact, so a raw "whatsapp" would get the grey
// chip.
DtPillColors InvitesTableModel::typeColors(const QString& label)
{
    if (label == u"WhatsApp")
        return { tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    if (label == u"Email")
        return { tokens::kWhite, tokens::kBrandBlue, tokens::kBrandBlue };
    return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kChipSlateText };
}

// Looks for parts of words and takes the first match, so the order of the tests matters: "Opened"
// is blue, "Expired" red, and a status with no match grey.
DtPillColors InvitesTableModel::statusColors(const QString& label)
{
    const QString t = label.toLower();
    if (t.contains(u"complete") || t.contains(u"accept") || t == u"done")
        return { tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    if (t.contains(u"open"))
        return { tokens::kChipBlueFill, tokens::kSelectionBandBorder, tokens::kChipBlueText };
    if (t.contains(u"pending"))
        return { tokens::kChipAmberFill, tokens::kChipAmberBorder, tokens::kChipAmberText };
    if (t.contains(u"fail") || t.contains(u"expire") || t.contains(u"cancel") || t.contains(u"reject"))
        return { tokens::kChipRedFill, tokens::kChipRedBorder, tokens::kChipRedText };
    return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kChipSlateText };
}

// A time of 10:00:00Z reads 15:30:00 where local time is 5:30 ahead of UTC.
QString InvitesTableModel::invitedOnText(const QString& iso)
{
    if (iso.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return iso;
    return app_clock::local(at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Sorts the list passed in and touches no model, so the caller has to set the result for a table
// to show it.
QList<InviteRow> InvitesTableModel::sorted(QList<InviteRow> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByInvitesTable);
}

// Keeps m_invitedOn in step with m_rows, one text a row. display indexes it by row number, so a
// change of m_rows that skipped this would show wrong dates or run past the end.
void InvitesTableModel::rowsSet()
{
    m_invitedOn.clear();
    m_invitedOn.reserve(m_rows.size());
    for (const InviteRow& r : std::as_const(m_rows))
        m_invitedOn.append(invitedOnText(r.firstOf({ "invited_date", "invited_on", "created_on", "date" })));
}

QVariant InvitesTableModel::display(int row, int column) const
{
    const InviteRow& r = m_rows.at(row);
    switch (column) {
    case Email:
        return orDash(inviteEmailOf(r));
    case InvitedBy: {
        const QString by = invitedByOf(r);
        return by.isEmpty() ? QStringLiteral("Master Admin") : by;
    }
    case InvitedOn:
        return m_invitedOn.at(row);
    case SignUp:
        return orDash(r.value("signup_date"));
    case Type:
        return typeLabel(r.firstOf({ "type", "invite_type" }));
    case Status:
        return statusLabel(r.firstOf({ "status", "invite_status" }));
    case OpenedAt:
        return orDash(r.value("opened_at"));
    case OpenCount: {
        const QString n = r.value("open_count");
        return n.isEmpty() ? QStringLiteral("0") : n;
    }
    // Select and Actions have no text.
    default:
        return {};
    }
}

QVariant InvitesTableModel::styled(int row, int column, int role) const
{
    if (role == Qt::ToolTipRole && (column == Email || column == InvitedBy))
        return plainToolTip(display(row, column).toString());
    return {};
}
