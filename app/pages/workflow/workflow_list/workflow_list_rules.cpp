/*
 * Turns the fields of a workflow row into what the list pages show. A status is first reduced to a
 * group by groupOf, and the sections, badge and switch are chosen from that group, so they agree
 * for any spelling of a status. The tile comes from a keyword search in the name and description,
 * first match winning. The rest is arithmetic on dates and on the grid's width. Nothing is
 * remembered between calls: the results follow from the arguments, constant tables and, for dates,
 * the local time conversion.
 */
#include "pages/workflow/workflow_list/workflow_list_rules.h"

#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <algorithm>
#include <cmath>

namespace workflow_list {

Group groupOf(const QString& status)
{
    // Lowered, only a status of as many characters gives one of these words:
    // a status of megabytes is not lowered whole (once per card, badge and
    // switch) to be found none. Lowered, not compared case aside: case
    // folding takes a long s for an s.
    static constexpr QStringView kActive = u"active";
    static constexpr QStringView kPaused = u"paused";
    // The single length test below stands for both words, so they have to be equally long; here
    // both have 6 characters.
    static_assert(kActive.size() == kPaused.size());
    if (status.size() != kActive.size())
        return Group::Draft;
    const QString s = status.toLower();
    if (s == kActive)
        return Group::Active;
    if (s == kPaused)
        return Group::Paused;
    return Group::Draft;
}

QList<StatusGroup> groupByStatus(const QList<WorkflowListModel>& rows)
{
    // groupOf's result is used as an index into this list, so the entries have to stay in the
    // order of the Group enum: Active 0, Paused 1, Draft 2.
    QList<StatusGroup> groups { { Group::Active, QStringLiteral("Active"), tokens::kWfActiveText, {} },
        { Group::Paused, QStringLiteral("Paused"), tokens::kWfPausedText, {} },
        { Group::Draft, QStringLiteral("Draft"), tokens::kWfDraftText, {} } };
    for (const WorkflowListModel& row : rows)
        groups[int(groupOf(row.status))].rows.append(row);
    // Empty groups go only after the rows are dealt out; removed earlier, they would shift the
    // indexes used above.
    groups.removeIf([](const StatusGroup& g) { return g.rows.isEmpty(); });
    return groups;
}

Badge badgeOf(const QString& status)
{
    switch (groupOf(status)) {
    case Group::Active:
        return { QStringLiteral("Active"), tokens::kWfActiveBg, tokens::kWfActiveText };
    case Group::Paused:
        return { QStringLiteral("Paused"), tokens::kWfPausedBg, tokens::kWfPausedText };
    case Group::Draft:
        break;
    }
    return { QStringLiteral("Draft"), tokens::kWfDraftBg, tokens::kWfDraftText };
}

Toggle toggleOf(const QString& status)
{
    switch (groupOf(status)) {
    case Group::Active:
        return { true, QStringLiteral("Running"), tokens::kWfActiveText, true };
    case Group::Paused:
        return { false, QStringLiteral("Paused"), tokens::kWfPausedText, true };
    case Group::Draft:
        break;
    }
    // A draft is the one group whose switch is not tappable; the table view also reads this flag
    // before it passes on a pause or resume.
    return { false, QStringLiteral("Not deployed"), tokens::kSecondaryGrey, false };
}

Tile tileOf(const QString& name, const QString& description)
{
    // A row with fewer than four words has null pointers in the remaining places, which the search
    // below skips.
    struct Row {
        const char* words[4];
        const char* icon;
        tokens::Colour tile;
        tokens::Colour colour;
    };
    // The order of the rows decides ties: "Email reminder" holds words of the first two rows and
    // gets the mail tile. Words are matched as parts of the text, so "follow" is also found in
    // "follow-up". They have to be lower case, as the text is lowered before the search.
    static const Row kRows[] = {
        { { "email", "drip", "newsletter", "mail" }, "mail_outline", tokens::kWfTileMail, tokens::kWfIconMail },
        { { "task", "todo", "reminder" }, "check_circle_outline", tokens::kWfTileTask, tokens::kWfIconTask },
        { { "deal", "closed won", "opportunity", "pipeline" }, "handshake", tokens::kWfTileDeal, tokens::kWfIconDeal },
        { { "notification", "alert", "notify" }, "notifications_none", tokens::kWfTileAlert, tokens::kWfIconAlert },
        { { "chat", "message", "dm", "reply" }, "chat_bubble_outline", tokens::kWfTileChat, tokens::kWfIconChat },
        { { "contact", "lead", "crm", "customer" }, "person_outline", tokens::kWfTileContact, tokens::kWfIconContact },
        { { "campaign", "follow", "outreach", "sequence" }, "campaign", tokens::kWfTileCampaign,
            tokens::kWfIconCampaign },
    };
    // The words are looked for in what the card can show of each text at
    // most, not in all of a text of megabytes.
    const QString text
        = (shown_text::prefix(name, 0) + QLatin1Char(' ') + shown_text::prefix(description, 0)).toLower();
    for (const Row& row : kRows)
        for (const char* word : row.words)
            if (word && text.contains(QLatin1String(word)))
                return { QLatin1String(row.icon), row.tile, row.colour };
    return { QStringLiteral("bolt"), tokens::kWfTileDefault, tokens::kWfIconDefault };
}

QString timeAgo(const std::optional<QDateTime>& at, const QDateTime& now)
{
    if (!at || !at->isValid())
        return QStringLiteral("—");
    // Positive when the time lies in the past. A time ahead of now gives a negative number and so
    // reads "just now".
    const qint64 seconds = at->secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    // Whole units are counted and the rest dropped: 3599 seconds give "59m ago", 7199 give "1h
    // ago".
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    // Day counts run up to 29; from 30 days on the date itself is shown.
    if (seconds < 30 * 86400)
        return QString::number(seconds / 86400) + QStringLiteral("d ago");
    return formatDate(at);
}

QString formatDate(const std::optional<QDateTime>& at)
{
    if (!at || !at->isValid())
        return QStringLiteral("—");
    return app_clock::local(*at).toString(QStringLiteral("dd/MM/yyyy"));
}

int gridColumns(int width, int minItem, int spacing)
{
    // One spacing is added to the width because n items have only n - 1 gaps. With width 1000,
    // items of 260 and spacing 14, 1014 / 274 is 3.7, so 3 columns.
    const int columns = int(std::floor(double(width + spacing) / double(minItem + spacing)));
    return std::clamp(columns, 1, 6);
}

double gridItemWidth(int width, int columns, int spacing)
{
    // The gaps are taken off before dividing: 1000 wide with 3 columns and spacing 14 leaves 972,
    // so 324 each. The divisor is at least 1, so a column count of 0 does not divide by zero.
    return double(width - (columns - 1) * spacing) / double(std::max(1, columns));
}

} // namespace workflow_list
