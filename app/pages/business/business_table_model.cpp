/*
 * Turns business records into what the desktop table shows: cell text, chip colours, fonts, tool
 * tips and link addresses. The column table names a sort key for each sortable column, and
 * sorted() passes such a key to one comparison function. For a cell, display() gives the text,
 * while styled() asks linkAt() whether the cell holds a link and dresses it accordingly. The
 * colour functions are static and work on plain text, so they need no model or row.
 */
#include "pages/business/business_table_model.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/cell_text.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

namespace {

// Frozen: 16 + 44 and 231; scrolling: a 15 gap before each, 12 after the last.
constexpr DtColumnSpec kBusinessTableColumns[BusinessTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Business Name", "name", 231 },
    { "Email", "email", 215 },
    { "Phone", "phone", 155 },
    { "Country", "country", 125 },
    { "State", "state", 115 },
    { "City", "city", 115 },
    { "Total Leads", "leads", 115 },
    { "Status", "status", 125 },
    { "Follow-up Status", "follow", 145 },
    { "Email Opens", "opens", 125 },
    { "LinkedIn", "", 115 },
    { "Facebook", "", 115 },
    { "Website", "", 115 },
    { "X (Twitter)", "", 115 },
    { "Last Login", "lastLogin", 145 },
    { "Created At", "created", 145 },
    { "Actions", "", 157, Qt::AlignHCenter },
};

// Gives a negative, zero or positive result for the column with this sort key. The keys must match
// those in the column table above. An unknown or empty key, such as that of the link columns,
// makes all rows equal.
int compareByBusinessTable(const QString& key, const Business& a, const Business& b)
{
    // Both sides are lower-cased first, so "ACME" and "acme" count as the same name.
    const auto text
        = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x.toLower(), y.toLower()); };
    // Compares rather than subtracts, since the difference of two qint64 values could overflow or
    // lose its sign when narrowed to int.
    const auto number = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (key == u"name")
        return text(a.businessName, b.businessName);
    if (key == u"email")
        return text(a.user.email, b.user.email);
    if (key == u"phone")
        return DtRecordTableModel::compareText(a.user.contact, b.user.contact);
    if (key == u"country")
        return text(a.country, b.country);
    if (key == u"state")
        return text(a.state, b.state);
    if (key == u"city")
        return text(a.city, b.city);
    if (key == u"leads")
        return number(a.assignedLeadsCount, b.assignedLeadsCount);
    // Orders by the flag alone, inactive (0) before active (1) when ascending. Two inactive
    // records with different status texts therefore tie.
    if (key == u"status")
        return number(a.isActive ? 1 : 0, b.isActive ? 1 : 0);
    if (key == u"follow")
        return text(a.followUpStatus, b.followUpStatus);
    if (key == u"opens")
        return text(a.emailOpenStatus, b.emailOpenStatus);
    // Both date columns compare the stored text, not the short local date that the cell shows.
    if (key == u"lastLogin")
        return DtRecordTableModel::compareText(a.user.customLastLogin, b.user.customLastLogin);
    if (key == u"created")
        return DtRecordTableModel::compareText(a.createdOn, b.createdOn);
    return 0;
}

// Maps a kind letter to fill, border and text colours, in that order. The letter 'x' used by the
// callers has no case of its own: it falls to the default, the neutral slate chip.
DtPillColors businessChip(char kind)
{
    switch (kind) {
    case 'g':
        return { tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kChipGreenText };
    case 'b':
        return { tokens::kSelectedRow, tokens::kSelectionBandBorder, tokens::kBrandBlueDeep };
    case 'a':
        return { tokens::kChipAmberFill, tokens::kChipAmberBorder, tokens::kChipAmberText };
    case 'r':
        return { tokens::kChipRedFill, tokens::kChipRedBorder, tokens::kChipRedText };
    default:
        return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kChipSlateText };
    }
}

// The search is case-sensitive and the parts are lower case, so callers must pass text already
// lower-cased.
bool businessHasAny(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (text.contains(QLatin1String(p)))
            return true;
    return false;
}

} // namespace

BusinessTableModel::BusinessTableModel(QObject* parent)
    : DtRowsTableModel(kBusinessTableColumns, parent)
{
}

// Expects the text as display() shows it; the match is exact, including the capital letter.
DtPillColors BusinessTableModel::statusColors(const QString& shown)
{
    return businessChip(shown == u"Active" ? 'g' : 'x');
}

// The first match wins, so the order of the tests matters: "Pending, in progress" is amber, not
// blue. Empty text is amber too, because display() shows it as "Pending".
DtPillColors BusinessTableModel::followUpColors(const QString& text)
{
    const QString t = text.toLower();
    if (t.isEmpty() || t.contains(u"pending"))
        return businessChip('a');
    if (businessHasAny(t, { "done", "complete", "success" }))
        return businessChip('g');
    if (businessHasAny(t, { "progress", "active" }))
        return businessChip('b');
    if (businessHasAny(t, { "fail", "cancel" }))
        return businessChip('r');
    return businessChip('x');
}

DtPillColors BusinessTableModel::emailOpensColors(const QString& text)
{
    const QString t = text.toLower();
    // Must come before the test for "open": "Not Opened" contains both "not" and "open", and would
    // otherwise get the blue of an opened mail.
    if (t.isEmpty() || t.contains(u"n/a") || t.contains(u"not"))
        return businessChip('x');
    if (businessHasAny(t, { "open", "read" }))
        return businessChip('b');
    if (businessHasAny(t, { "fail", "bounce" }))
        return businessChip('r');
    return businessChip('b');
}

QString BusinessTableModel::humanise(const QString& text)
{
    const QString words = capitalisedWords(text);
    return words.isEmpty() ? text : words;
}

QString BusinessTableModel::linkTarget(const std::optional<QString>& url)
{
    const QString t = url.value_or(QString()).trimmed();
    if (t.isEmpty())
        return {};
    return t.startsWith(QLatin1String("http")) ? t : QStringLiteral("https://") + t;
}

// Works on its own copy of the list, so the order changes on screen only once the result is handed
// to a model.
QList<Business> BusinessTableModel::sorted(QList<Business> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByBusinessTable);
}

// A row out of range or a column without links gives an empty text, so styled() can ask about any
// cell without checking the column first.
QString BusinessTableModel::linkAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Business& b = m_rows.at(row);
    switch (column) {
    case Linkedin:
        return linkTarget(b.linkedinUrl);
    case Facebook:
        return linkTarget(b.facebookUrl);
    case Website:
        return linkTarget(b.websiteUrl);
    case Twitter:
        return linkTarget(b.xTwitterUrl);
    default:
        return {};
    }
}

// The row must be valid, as it is not checked here. The check box and action columns have no text
// and fall to the empty default.
QVariant BusinessTableModel::display(int row, int column) const
{
    const Business& b = m_rows.at(row);
    switch (column) {
    case Name:
        return orDash(b.businessName);
    case Email:
        return orDash(b.user.email);
    case Phone:
        // Trimmed first, so that a phone of nothing but blanks reaches orDash as empty text.
        return orDash(b.user.contact.trimmed());
    case Country:
        return orDash(b.country);
    case State:
        return orDash(b.state);
    case City:
        return orDash(b.city);
    case TotalLeads:
        return QString::number(b.assignedLeadsCount);
    case Status:
        // The flag outranks the status text: an active record shows "Active" whatever its status
        // says. The text is used only for an inactive one, with "Inactive" when it is empty.
        return b.isActive ? QStringLiteral("Active")
                          : (b.status.isEmpty() ? QStringLiteral("Inactive") : humanise(b.status));
    case FollowUp:
        return b.followUpStatus.isEmpty() ? QStringLiteral("Pending") : humanise(b.followUpStatus);
    case EmailOpens:
        // The placeholder as it stands: humanised it would read "N/a".
        return b.emailOpenStatus.isEmpty() ? QStringLiteral("N/A") : humanise(b.emailOpenStatus);
    case Linkedin:
        // Link cells show a fixed word in place of the address, which appears in the tool tip
        // instead.
        return linkAt(row, column).isEmpty() ? QStringLiteral("—") : QStringLiteral("LinkedIn");
    case Facebook:
        return linkAt(row, column).isEmpty() ? QStringLiteral("—") : QStringLiteral("Facebook");
    case Website:
        return linkAt(row, column).isEmpty() ? QStringLiteral("—") : QStringLiteral("Website");
    case Twitter:
        return linkAt(row, column).isEmpty() ? QStringLiteral("—") : QStringLiteral("Profile");
    case LastLogin:
        return shortLocalDate(b.user.customLastLogin);
    case CreatedAt:
        return shortLocalDate(b.createdOn);
    default:
        return {};
    }
}

// An empty result means the cell has no style of its own for that role. The name shares the blue
// of the links but is heavier and not underlined, as it has no address in linkAt().
QVariant BusinessTableModel::styled(int row, int column, int role) const
{
    const bool link = !linkAt(row, column).isEmpty();
    switch (role) {
    case Qt::ForegroundRole:
        if (column == Name || link)
            return dt::c(tokens::kBrandBlue);
        return {};
    case Qt::FontRole:
        if (column == Name)
            return dt::font(13, 600);
        if (link) {
            QFont f = dt::font(13, 400);
            f.setUnderline(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        if (link)
            return plainToolTip(linkAt(row, column));
        if (column == Name || column == Email)
            return plainToolTip(display(row, column).toString());
        return {};
    default:
        return {};
    }
}
