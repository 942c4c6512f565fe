/*
 * Turns unsubscribe entries into cell texts, cell styles and a sort order. When the rows are set,
 * their days are formatted into a list that runs parallel to them, and display() reads both by the
 * same row index. Sorting works on the entries' own fields and not on the text shown. The text of
 * the profile chip also carries its state: display() chooses it and profileColors() reads the
 * colours back from it.
 */
#include "pages/unsubscribe_list/unsubscribe_table_model.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/export_file.h"
#include "utils/plain_text.h"

namespace {

// Frozen: 16 + 44, 15 + 180, 16; scrolling: a 15 gap before each, 12 after the last.
constexpr DtColumnSpec kUnsubscribeColumns[UnsubscribeTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 211 },
    { "Email Address", "email", 255 },
    { "Unsubscribe Date", "date", 155 },
    { "Reason", "reason", 145 },
    { "Country", "country", 125 },
    { "Source", "", 125 },
    { "Contact Type", "contactType", 135 },
    { "Suggestions", "suggestions", 165 },
    { "Profile", "", 117, Qt::AlignHCenter },
};

// The chip of an entry without a contact.
const QString kNoProfile = QStringLiteral("VIEW\u200B");

// A missing field and an empty one become the same text, so they sort and display alike.
QString unsubscribeText(const std::optional<QString>& t)
{
    return t.value_or(QString());
}

// The keys are those given in the column table above, so a key renamed there has to be renamed
// here too. The result is negative, zero or positive as usual for a comparison.
int compareByUnsubscribeTable(const QString& key, const UnsubscribeData& a, const UnsubscribeData& b)
{
    // Lower-casing both sides makes "ann" and "Ann" equal.
    const auto text = [](const std::optional<QString>& x, const std::optional<QString>& y) {
        return DtRecordTableModel::compareText(unsubscribeText(x).toLower(), unsubscribeText(y).toLower());
    };
    if (key == u"name")
        return text(a.userName, b.userName);
    if (key == u"email")
        return text(a.email, b.email);
    // Compares the stored text and not the formatted day, so the order follows time only as far as
    // that text itself sorts by time.
    if (key == u"date")
        return DtRecordTableModel::compareText(unsubscribeText(a.unsubscribedAt), unsubscribeText(b.unsubscribedAt));
    if (key == u"reason")
        return text(a.reason, b.reason);
    if (key == u"country")
        return text(a.country, b.country);
    // Gives 1 for an entry with a contact and 0 without, so 0 - 1 = -1 places entries without a
    // contact first in ascending order.
    if (key == u"contactType")
        return int(a.contactId.has_value()) - int(b.contactId.has_value());
    if (key == u"suggestions")
        return text(a.suggestions, b.suggestions);
    // A key with no branch makes all rows equal.
    return 0;
}

} // namespace

UnsubscribeTableModel::UnsubscribeTableModel(QObject* parent)
    : DtRowsTableModel(kUnsubscribeColumns, parent)
{
}

QList<UnsubscribeData> UnsubscribeTableModel::sorted(QList<UnsubscribeData> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareByUnsubscribeTable);
}

DtPillColors UnsubscribeTableModel::profileColors(const QString& text)
{
    // Only the text is passed in, so the invisible zero-width space at the end of kNoProfile is
    // what tells a grey chip from a live one.
    if (text == kNoProfile)
        return { tokens::kEditorToolbarFill, tokens::kBorderGrey, tokens::kSecondaryGrey };
    return { tokens::kWhite, tokens::kBrandBlue, tokens::kBrandBlue };
}

// Must leave exactly one day per row in row order, because display() indexes this list with the
// row number.
void UnsubscribeTableModel::rowsSet()
{
    m_dates.clear();
    m_dates.reserve(m_rows.size());
    for (const UnsubscribeData& r : std::as_const(m_rows))
        m_dates.append(orDash(export_file::localDate(r.unsubscribedAt)));
}

QVariant UnsubscribeTableModel::display(int row, int column) const
{
    const UnsubscribeData& r = m_rows.at(row);
    switch (column) {
    case Name:
        return orDashIfBlank(unsubscribeText(r.userName));
    case Email:
        return orDash(unsubscribeText(r.email));
    case Date:
        return m_dates.at(row);
    case Reason:
        return orDash(unsubscribeText(r.reason));
    case Country:
        return orDash(unsubscribeText(r.country));
    case Source:
        return UnsubscribeData::source();
    case ContactType:
        return r.contactType();
    case Suggestions:
        return orDash(unsubscribeText(r.suggestions));
    case Profile:
        return r.contactId ? QStringLiteral("VIEW") : kNoProfile;
    // The check box column has no text and ends up here.
    default:
        return {};
    }
}

QVariant UnsubscribeTableModel::styled(int row, int column, int role) const
{
    const UnsubscribeData& r = m_rows.at(row);
    switch (role) {
    case Qt::ForegroundRole:
        // An empty value leaves the other columns to the view's default look.
        return column == Name ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
    case Qt::FontRole:
        return column == Name ? QVariant(dt::font(13, 600)) : QVariant();
    case Qt::ToolTipRole:
        // These tooltips repeat the cell's own text, which helps where a long value is cut off.
        if (column == Name || column == Email || column == Suggestions || column == Reason)
            return plainToolTip(display(row, column).toString());
        if (column == Profile)
            return r.contactId ? QStringLiteral("Open the contact") : QStringLiteral("No contact profile");
        return {};
    default:
        return {};
    }
}
