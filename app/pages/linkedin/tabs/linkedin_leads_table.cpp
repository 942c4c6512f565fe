/*
 * Turns LinkedIn lead records into table rows and paints them. Free functions derive the display
 * texts from a lead and a given moment, and the model keeps those texts in a list that runs
 * parallel to its leads, so that painting never parses a date or looks up an agent. The delegate
 * reads the model through roles: the display text plus a second value for the columns that need
 * one. Painting, clicks and tooltips of the icon columns share one geometry function, so a mark
 * reacts where it is drawn. After the rows are set, a change of agents or of the time updates the
 * stored texts in place, without a model reset.
 */
#include "pages/linkedin/tabs/linkedin_leads_table.h"

#include "utils/app_clock.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace linkedin_lead_cells {

namespace {

// Gives an invalid QDateTime for a missing, empty or unparsable text, so callers need a single
// isValid() check for the three cases. A text with no zone or offset is read as local time, as Qt
// does for ISO dates.
QDateTime parsed(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return {};
    return QDateTime::fromString(*iso, Qt::ISODateWithMs);
}

} // namespace

// Result stays empty when there is no valid follow-up time or it has already passed; the cell then
// shows a dash. A time equal to `now` still counts as ahead and gives "in 0m".
NextEvent nextEvent(const LinkedinLeadModel& lead, const QDateTime& now)
{
    const QDateTime at = parsed(lead.followUpAt);
    if (!at.isValid() || at < now)
        return {};
    // Whole minutes, rounded down: 125 minutes and 40 seconds ahead becomes 125, shown as "in 2h
    // 5m", while 59 seconds ahead becomes "in 0m".
    const qint64 minutes = now.secsTo(at) / 60;
    NextEvent e;
    e.countdown = minutes < 60 ? QStringLiteral("in %1m").arg(minutes)
                               : QStringLiteral("in %1h %2m").arg(minutes / 60).arg(minutes % 60);
    // The step under the countdown names what follows from the invite's present state, so a
    // pending invite reads as one being sent. There is no default branch: a new state would leave
    // the step empty until it gets a case here.
    switch (lead.inviteState()) {
    case LinkedinInviteState::pending:
        e.step = QStringLiteral("Sending invite");
        break;
    case LinkedinInviteState::sent:
        e.step = QStringLiteral("Awaiting reply");
        break;
    case LinkedinInviteState::accepted:
        e.step = QStringLiteral("Sending message");
        break;
    }
    return e;
}

// Picks the largest unit that has at least one whole count and drops the rest: 90000 seconds give
// "1d ago", 7199 give "1h ago", 119 give "1m ago". The delegate compares the result with "Never"
// to choose the grey colour, so that word must stay the same in both places.
QString timeAgo(const std::optional<QString>& iso, const QDateTime& now)
{
    const QDateTime at = parsed(iso);
    if (!at.isValid())
        return QStringLiteral("Never");
    const qint64 seconds = at.secsTo(now);
    if (seconds / 86400 > 0)
        return QStringLiteral("%1d ago").arg(seconds / 86400);
    if (seconds / 3600 > 0)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    // Also catches negative values: a time later than `now` fails the day and hour tests and ends
    // here.
    if (seconds < 60)
        return QStringLiteral("just now");
    return QStringLiteral("%1m ago").arg(seconds / 60);
}

// The day comes from app_clock rather than from the timestamp's own zone, so the date can differ
// from the one written in the ISO text near midnight. The dash is matched by the delegate to paint
// it grey.
QString addedOn(const std::optional<QString>& iso)
{
    const QDateTime at = parsed(iso);
    if (!at.isValid())
        return QStringLiteral("—");
    return app_clock::localDate(at).toString(QStringLiteral("yyyy-MM-dd"));
}

QString followUpChip(const LinkedinLeadModel& lead, const QDateTime& now)
{
    if (!lead.followUpAt)
        return QStringLiteral("in 3d");
    return timeAgo(lead.followUpAt, now);
}

// An empty comment counts as none, whatever the posted flag says. The delegate picks the chip
// colours by comparing with "Posted" and "Pending", so a new wording here has to be made there
// too.
QString commentLabel(const LinkedinLeadModel& lead)
{
    if (!lead.latestComment || lead.latestComment->isEmpty())
        return QStringLiteral("No post");
    return lead.latestCommentPosted ? QStringLiteral("Posted") : QStringLiteral("Pending");
}

// Linear search in which the first account with the id wins. When the list has no such account,
// for instance because it has not been set yet, the id itself is shown: 7 becomes "Agent #7".
// Setting the agents later replaces that text.
QString agentLabel(qint64 agentId, const QList<LinkedinAccountModel>& agents)
{
    for (const LinkedinAccountModel& a : agents)
        if (a.id == agentId)
            return a.agentName;
    return QStringLiteral("Agent #%1").arg(agentId);
}

// An empty result means no known picture; the badge then falls back to the person icon if no image
// comes back for it.
QString agentAvatar(qint64 agentId, const QList<LinkedinAccountModel>& agents)
{
    for (const LinkedinAccountModel& a : agents)
        if (a.id == agentId)
            return a.agentAvatarUrl;
    return {};
}

} // namespace linkedin_lead_cells

namespace {

// Cell and gap.
constexpr int kLeadCellGap = 15;

// Treats a missing and an empty text alike. The name column does not use this, because it tells
// the two apart.
QString leadOrDash(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("—");
}

// Three-way result built from operator< alone, so it serves strings and numbers alike and cannot
// overflow as a subtraction could.
template <class T> int leadCompareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The sort keys of the text columns: the lead's text, compared lowered or as sent.
struct LeadTextSortKey {
    // Matches a sort key in the column table; a key spelled differently in the two places would
    // leave that column's rows comparing as equal.
    const char16_t* key;
    // Pointer to the lead's member, which lets one loop compare any of these optional text fields.
    std::optional<QString> LinkedinLeadModel::*text;
    // True for text people read, so that "anna" and "Bob" sort without regard to case. Dates and
    // codes are compared exactly as they arrived.
    bool lowered;
};

// The dates are compared as text, which follows time order as long as the values share one ISO
// format and zone. The agent and the hot score are numbers and are handled in leadCompare instead.
constexpr LeadTextSortKey kLeadTextSortKeys[] = {
    { u"name", &LinkedinLeadModel::fullName, true },
    { u"title", &LinkedinLeadModel::title, true },
    { u"company", &LinkedinLeadModel::company, true },
    { u"location", &LinkedinLeadModel::location, true },
    { u"lastContacted", &LinkedinLeadModel::sdrLastActionAt, false },
    { u"addedOn", &LinkedinLeadModel::createdAt, false },
    { u"followUp", &LinkedinLeadModel::followUpAt, false },
    { u"source", &LinkedinLeadModel::sourceType, false },
    { u"sdrStatus", &LinkedinLeadModel::sdrStatus, false },
};

// Sorts by the lead's raw fields, not by the shown cell text: agents are ordered by id rather than
// by name, and "Last Contacted" by timestamp rather than by "2h ago".
int leadCompare(const QString& key, const LinkedinLeadModel& a, const LinkedinLeadModel& b)
{
    for (const LeadTextSortKey& k : kLeadTextSortKeys) {
        if (key != QStringView(k.key))
            continue;
        const auto shown = [&k](const LinkedinLeadModel& lead) {
            // A missing text becomes an empty one, so it sorts before any other value in ascending
            // order.
            const QString t = (lead.*k.text).value_or(QString());
            return k.lowered ? t.toLower() : t;
        };
        return leadCompareValues(shown(a), shown(b));
    }
    if (key == u"agent")
        return leadCompareValues(a.agent, b.agent);
    if (key == u"hotScore")
        return leadCompareValues(a.hotLeadScore.value_or(0), b.hotLeadScore.value_or(0));
    // Unknown and empty keys make the rows equal.
    return 0;
}

// Sizes are in pixels, not points, since the cell layout below is in fixed pixel offsets.
QFont leadCellFont(int px, int weight)
{
    QFont f = DtCell::fontFor(weight);
    f.setPixelSize(px);
    return f;
}

// Elides the text to the width of `r`, using the same font it draws with. The painter keeps the
// font and pen set here, so later drawing has to set its own.
void leadDrawText(QPainter& p, const QRect& r, const QString& text, const QColor& color, const QFont& font,
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, int(align), dt_paint_cache::elided(text, font, r.width()));
}

// The width of a pill of `text` at `px`: the text rounded up (a width cut
// below it elides the last letters), 8 each side.
int leadPillWidth(const QString& text, int px)
{
    // An advance of 40.2 gives 41 + 16 = 57. The weight 500 must be the one leadDrawPill uses, or
    // the measured width would not fit the drawn text.
    return int(std::ceil(dt_paint_cache::advance(text, leadCellFont(px, 500)))) + 16;
}

// A pill of `text` on `fill`, cut to `maxWidth`; kept in the paint cache.
void leadDrawPill(QPainter& p, const QPoint& at, int maxWidth, const QString& text, const QColor& color,
    const QColor& fill, int radius, int px, const QColor& background)
{
    // The key built below must carry what changes the pill's look. Size and background are passed
    // to the cache on their own, but the font size is in neither; the calls in this delegate pass
    // 11, so a second size would need adding to the key.
    const QFont font = leadCellFont(px, 500);
    const int width = std::min(maxWidth, leadPillWidth(text, px));
    const QSize size(width, 22);
    dt_paint_cache::drawCached(
        p, at, size,
        QStringLiteral("liLeadPill|%1|%2|%3|%4")
            .arg(text, color.name(QColor::HexArgb), fill.name(QColor::HexArgb))
            .arg(radius),
        [&](QPainter& q) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setPen(Qt::NoPen);
            q.setBrush(fill);
            q.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
            leadDrawText(q, QRect(8, 0, size.width() - 16, size.height()), text, color, font, Qt::AlignCenter);
        },
        background);
}

struct LeadJourneyMark {
    const char* key;
    QString icon;
    QRgb color;
    QString tip;
};

// The order of this list is a contract: a mark's position is its index in markRect, and keyOf maps
// the same index to an action. Adding or moving a mark also means changing keyOf, the mark count
// in editorEvent and the pill width in paintContent. The first mark alone depends on the invite
// state.
QList<LeadJourneyMark> leadJourneyMarks(LinkedinInviteState invite)
{
    LeadJourneyMark first { "", QStringLiteral("timer"), tokens::kAccentIndigo, QStringLiteral("Pending invite") };
    if (invite == LinkedinInviteState::accepted)
        first = { "", QStringLiteral("person_add"), tokens::kPositiveGreen, QStringLiteral("Invite accepted") };
    else if (invite == LinkedinInviteState::sent)
        first = { "", QStringLiteral("send"), tokens::kLeadFlameOrange, QStringLiteral("Invite sent") };
    return { first, { "chat", QStringLiteral("chat_bubble_outline"), tokens::kLeadChatBlue, QStringLiteral("Chat") },
        { "", QStringLiteral("refresh"), tokens::kDisabledText, QStringLiteral("Refresh") },
        { "monitor", QStringLiteral("visibility"), tokens::kAccentIndigo, QStringLiteral("Live worker monitor") },
        { "journey", QStringLiteral("alt_route"), tokens::kLeadFlameOrange, QStringLiteral("AI Journey") } };
}

} // namespace

// Entries stand in the order of the model's column enum, as title, sort key and width; the first
// column has no title. A non-empty sort key needs a match in leadCompare. From the third column
// on, the width includes the gap: "Job Title" is 160 + 15 = 175, and "Last Action" is 80 + 15 + 35
// = 130.
const std::array<DtColumnSpec, LinkedinLeadsTableModel::ColumnCount> LinkedinLeadsTableModel::kColumns { {
    { "", "", 48 },
    { "Name", "name", 232 },
    { "Job Title", "title", 160 + kLeadCellGap },
    { "Company", "company", 150 + kLeadCellGap },
    { "Journey & Actions", "", 175 + kLeadCellGap },
    { "Next Event", "", 140 + kLeadCellGap },
    { "Last Contacted", "lastContacted", 100 + kLeadCellGap },
    { "Location", "location", 110 + kLeadCellGap },
    { "Agent", "agent", 140 + kLeadCellGap },
    { "Added On", "addedOn", 100 + kLeadCellGap },
    { "Hot Score", "hotScore", 80 + kLeadCellGap },
    { "Source", "source", 110 + kLeadCellGap },
    { "SDR Status", "sdrStatus", 130 + kLeadCellGap },
    { "Follow Up At", "followUp", 90 + kLeadCellGap },
    { "Comment Status", "", 130 + kLeadCellGap },
    { "Last Action", "", 80 + kLeadCellGap + 35 },
} };

LinkedinLeadsTableModel::LinkedinLeadsTableModel(QObject* parent)
    : DtRecordTableModel(kColumns, parent)
{
}

// Takes the rows by value and works on that list, so the caller's own list keeps its order and the
// model's rows are not touched.
QList<LinkedinLeadModel> LinkedinLeadsTableModel::sorted(
    QList<LinkedinLeadModel> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, leadCompare);
}

// Replaces the leads and rebuilds the stored texts with the same `now` for every row. Agent names
// come from the accounts set so far, so this and setAgents may be called in either order.
void LinkedinLeadsTableModel::setRows(QList<LinkedinLeadModel> rows, const QDateTime& now)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The texts must match the rows one for one before the reset ends, because data() reads both
    // lists with the same index as soon as views ask again.
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (const LinkedinLeadModel& lead : m_rows) {
        m_shown << Shown { linkedin_lead_cells::nextEvent(lead, now),
            linkedin_lead_cells::timeAgo(lead.sdrLastActionAt, now), linkedin_lead_cells::addedOn(lead.createdAt),
            linkedin_lead_cells::followUpChip(lead, now), linkedin_lead_cells::agentLabel(lead.agent, m_agents),
            linkedin_lead_cells::agentAvatar(lead.agent, m_agents) };
    }
    endResetModel();
}

// Recomputes the texts that depend on the current time and signals just the cells whose text
// changed, so a regular tick keeps selection and scroll position and causes little repainting.
// "Added On" is left out since its date does not move with `now`.
void LinkedinLeadsTableModel::retime(const QDateTime& now)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const LinkedinLeadModel& lead = m_rows[i];
        Shown& shown = m_shown[i];
        linkedin_lead_cells::NextEvent next = linkedin_lead_cells::nextEvent(lead, now);
        QString last = linkedin_lead_cells::timeAgo(lead.sdrLastActionAt, now);
        QString followUp = linkedin_lead_cells::followUpChip(lead, now);
        const auto report = [&](int column) { Q_EMIT dataChanged(index(int(i), column), index(int(i), column)); };
        // The step is compared as well as the countdown, because both are drawn in this cell. When
        // the follow-up time passes, both turn empty and the cell changes to a dash.
        if (next.countdown != shown.next.countdown || next.step != shown.next.step) {
            shown.next = std::move(next);
            report(NextEvent);
        }
        if (last != shown.lastContacted) {
            shown.lastContacted = std::move(last);
            report(LastContacted);
        }
        if (followUp != shown.followUp) {
            shown.followUp = std::move(followUp);
            report(FollowUp);
        }
    }
}

// Refreshes the stored name and picture address of the rows already present and reports the agent
// column as one range. The leads themselves stay as they are, including their order.
void LinkedinLeadsTableModel::setAgents(QList<LinkedinAccountModel> agents)
{
    m_agents = std::move(agents);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_shown[i].agent = linkedin_lead_cells::agentLabel(m_rows[i].agent, m_agents);
        m_shown[i].agentAvatar = linkedin_lead_cells::agentAvatar(m_rows[i].agent, m_agents);
    }
    // With no rows the range would end at row -1, which is not a valid index.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, Agent), index(int(m_rows.size()) - 1, Agent));
}

int LinkedinLeadsTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Returns 0 for a row out of range, so callers can pass a row that may have gone.
qint64 LinkedinLeadsTableModel::recordId(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

// The order of the checks matters: the row id is answered for every column, then the check box
// column leaves early so it never yields text, and the remaining roles follow.
QVariant LinkedinLeadsTableModel::data(const QModelIndex& index, int role) const
{
    // The row test covers the stored texts too, as that list has the same length as the leads.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const LinkedinLeadModel& lead = m_rows[index.row()];
    const Shown& shown = m_shown[index.row()];
    if (role == dt::RowIdRole)
        return lead.id;
    if (index.column() == Select)
        return role == Qt::CheckStateRole ? checkState(index.row()) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == dt::ImageUrlRole && index.column() == Name)
        return lead.rawUnipileData.profilePictureUrl.value_or(QString());
    if (role == Qt::ForegroundRole && index.column() == Name)
        return dt::c(tokens::kBrandBlue);
    if (role == Qt::FontRole && index.column() == Name)
        return leadCellFont(13, 600);
    // The tooltip is the full display text, which the cell itself may have elided.
    if (role == Qt::ToolTipRole && (index.column() == Name || index.column() == Company || index.column() == JobTitle))
        return plainToolTip(data(index, Qt::DisplayRole).toString());
    // The second value of a cell, whose type depends on the column: text, an image address, a bool
    // or the invite state as an int. The delegate converts it back, so a change here needs the
    // matching change there.
    if (role == kDetailRole) {
        switch (index.column()) {
        case NextEvent:
            return shown.next.step;
        case Company:
            return lead.rawUnipileData.company ? lead.rawUnipileData.company->logoUrl.value_or(QString()) : QString();
        case Agent:
            return shown.agentAvatar;
        case LastAction:
            return lead.agentPaused;
        case Journey:
            return int(lead.inviteState());
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        // A missing name shows "—"; an empty one stays empty.
        return lead.fullName.value_or(QStringLiteral("—"));
    case JobTitle:
        return leadOrDash(lead.title);
    case Company:
        return leadOrDash(lead.company);
    case NextEvent:
        return shown.next.countdown;
    case LastContacted:
        return shown.lastContacted;
    case Location:
        return leadOrDash(lead.location);
    case Agent:
        return shown.agent;
    case AddedOn:
        return shown.addedOn;
    case HotScore:
        // A score of 0 is treated like a missing one: the text is empty and the delegate paints a
        // dash with no flame.
        return lead.hotLeadScore && *lead.hotLeadScore != 0 ? QString::number(*lead.hotLeadScore) : QString();
    case Source:
        return linkedinSourceCellLabel(lead.sourceType);
    case SdrStatus:
        // The raw status goes out here; the delegate turns it into a label and colours, and
        // pillText does the same for the tooltip.
        return lead.sdrStatus.value_or(QString());
    case FollowUp:
        return shown.followUp;
    case CommentStatus:
        return linkedin_lead_cells::commentLabel(lead);
    default:
        return {};
    }
}

// One delegate serves one column, and that column decides what is painted and whether clicks are
// taken.
LinkedinLeadCellDelegate::LinkedinLeadCellDelegate(int column, QObject* parent)
    : DtCellDelegate(parent)
    , m_column(column)
    , m_pictures(this)
{
}

// Draws a round picture, or an icon on the grey disc when the picture is null. The drawing is
// cached under the image's own cache key, so a picture that arrives later gets a new entry instead
// of the stored icon.
void LinkedinLeadCellDelegate::paintBadge(QPainter& p, const QRect& badge, const QString& url, bool company,
    const QStyleOptionViewItem& option, const QColor& background) const
{
    const QImage picture = m_pictures.picture(url, option);
    // The icon key includes the company flag because companies and persons get different icons at
    // different sizes.
    const QString key = picture.isNull() ? QStringLiteral("liLeadBadge|icon|%1").arg(company)
                                         : QStringLiteral("liLeadBadge|i:%1").arg(picture.cacheKey());
    dt_paint_cache::drawCached(
        p, badge.topLeft(), badge.size(), key,
        [&](QPainter& q) {
            q.setRenderHint(QPainter::Antialiasing);
            const QRectF circle(0, 0, badge.width(), badge.height());
            q.setPen(Qt::NoPen);
            q.setBrush(dt::c(tokens::kEditorToolbarFill));
            q.drawEllipse(circle);
            if (!picture.isNull()) {
                // Cropped to cover the circle.
                QPainterPath clip;
                clip.addEllipse(circle);
                q.setClipPath(clip);
                // Scales until both sides cover the circle, then centres the overflow: a 200 by
                // 100 picture in a 24 px badge becomes 48 by 24 and starts at x = -12, with the
                // clip cutting off the sides.
                const QSizeF cover = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
                q.drawImage(
                    QRectF(
                        QPointF((circle.width() - cover.width()) / 2, (circle.height() - cover.height()) / 2), cover),
                    picture);
                return;
            }
            const qreal icon = company ? 12 : 14;
            icons::paint(q, QRectF((circle.width() - icon) / 2, (circle.height() - icon) / 2, icon, icon),
                company ? QStringLiteral("business") : QStringLiteral("person"), dt::c(tokens::kBorderGrey));
        },
        background);
}

bool LinkedinLeadCellDelegate::handlesClicks() const
{
    return m_column == LinkedinLeadsTableModel::Journey || m_column == LinkedinLeadsTableModel::LastAction;
}

// The one source of mark positions for painting, clicks and tooltips. It takes the whole cell and
// applies the padding itself, so an already padded rectangle would shift the marks.
QRect LinkedinLeadCellDelegate::markRect(int column, const QRect& cell, int i)
{
    const QRect content = cell.adjusted(kPadding, 0, -kPadding, 0);
    if (column == LinkedinLeadsTableModel::Journey) {
        // Five 16 px icons, 10 apart, in a pill with 10 px of room inside.
        const int x = content.left() + 10 + i * 26;
        return QRect(x, cell.center().y() - 8, 16, 16);
    }
    // Round buttons of 24 px with 10 px between them, so the second starts at 34.
    const int x = content.left() + i * 34;
    return QRect(x, cell.center().y() - 12, 24, 24);
}

// Maps a mark's position to the key sent with `triggered`. An empty key means the mark has no
// action, or that the index or column has no mark.
QString LinkedinLeadCellDelegate::keyOf(int column, int mark)
{
    if (column == LinkedinLeadsTableModel::Journey) {
        static const char* keys[] = { "", "chat", "", "monitor", "journey" };
        return mark >= 0 && mark < 5 ? QString::fromLatin1(keys[mark]) : QString();
    }
    if (column == LinkedinLeadsTableModel::LastAction)
        return mark == 0 ? QStringLiteral("pause") : mark == 1 ? QStringLiteral("delete") : QString();
    return {};
}

void LinkedinLeadCellDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QPainter& p = *painter;
    const QRect r = contentRect(option);
    const QColor bg = background(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QColor grey = dt::c(tokens::kSecondaryGrey);
    p.setRenderHint(QPainter::Antialiasing);
    switch (m_column) {
    case LinkedinLeadsTableModel::JobTitle:
    case LinkedinLeadsTableModel::Location:
        leadDrawText(p, r, text, dt::c(tokens::kCellText), leadCellFont(12, 400));
        return;
    case LinkedinLeadsTableModel::Company:
    case LinkedinLeadsTableModel::Agent: {
        const bool company = m_column == LinkedinLeadsTableModel::Company;
        // Centred on the row's height; the text below starts at 32, which is the 24 px badge plus
        // a gap of 8.
        const QRect badge(r.left(), r.center().y() - 12, 24, 24);
        paintBadge(p, badge, index.data(LinkedinLeadsTableModel::kDetailRole).toString(), company, option, bg);
        leadDrawText(p, r.adjusted(32, 0, 0, 0), text, dt::c(tokens::kTextOnSurface), leadCellFont(12, 400));
        return;
    }
    case LinkedinLeadsTableModel::Journey: {
        const auto invite = LinkedinInviteState(index.data(LinkedinLeadsTableModel::kDetailRole).toInt());
        // Five icons, four gaps and 10 px at either end: 80 + 40 + 20 = 140 wide. This has to
        // agree with the offsets in markRect for the icons to sit inside the pill.
        const QRect pill(r.left(), r.center().y() - 14, 5 * 16 + 4 * 10 + 20, 28);
        dt::paintBox(p, pill, 14, Qt::white, dt::c(tokens::kBorderGrey));
        const QList<LeadJourneyMark> marks = leadJourneyMarks(invite);
        for (int i = 0; i < marks.size(); ++i)
            icons::paint(p, markRect(m_column, option.rect, i), marks[i].icon, dt::c(marks[i].color));
        return;
    }
    case LinkedinLeadsTableModel::NextEvent: {
        if (text.isEmpty()) {
            leadDrawText(p, r, QStringLiteral("—"), grey, leadCellFont(12, 400));
            return;
        }
        // Two lines stacked around the middle: the countdown takes 18 px from 16 above it, and the
        // step takes the 16 px from 2 below it, so they do not overlap.
        leadDrawText(p, QRect(r.left(), r.center().y() - 16, r.width(), 18), text, dt::c(tokens::kTextOnSurface),
            leadCellFont(13, 600));
        leadDrawText(p, QRect(r.left(), r.center().y() + 2, r.width(), 16),
            index.data(LinkedinLeadsTableModel::kDetailRole).toString(), grey, leadCellFont(11, 400));
        return;
    }
    case LinkedinLeadsTableModel::LastContacted:
        leadDrawText(p, r, text, text == u"Never" ? grey : dt::c(tokens::kLeadContactedGreen), leadCellFont(12, 500));
        return;
    case LinkedinLeadsTableModel::AddedOn:
    case LinkedinLeadsTableModel::Source:
        leadDrawText(p, r, text, text == u"—" ? grey : dt::c(tokens::kCellText), leadCellFont(12, 400));
        return;
    case LinkedinLeadsTableModel::HotScore:
        if (text.isEmpty()) {
            leadDrawText(p, r, QStringLiteral("—"), grey, leadCellFont(12, 400));
            return;
        }
        icons::paint(p, QRectF(r.left(), r.center().y() - 6.5, 13, 13), QStringLiteral("local_fire_department"),
            dt::c(tokens::kLeadFlameOrange));
        // The text starts after the 13 px flame and a gap of 4.
        leadDrawText(p, r.adjusted(17, 0, 0, 0), text, dt::c(tokens::kTextOnSurface), leadCellFont(12, 600));
        return;
    case LinkedinLeadsTableModel::SdrStatus: {
        const LinkedinStatusStyle style = linkedinStatusStyle(text);
        leadDrawPill(p, QPoint(r.left(), r.center().y() - 11), r.width(), style.label, style.color, style.background,
            10, 11, bg);
        return;
    }
    case LinkedinLeadsTableModel::FollowUp:
        leadDrawPill(p, QPoint(r.left(), r.center().y() - 11), r.width(), text, dt::c(tokens::kCellText),
            dt::c(tokens::kEditorToolbarFill), 4, 11, bg);
        return;
    case LinkedinLeadsTableModel::CommentStatus: {
        QColor fg = dt::c(tokens::kCellText);
        QColor fill = dt::c(tokens::kEditorToolbarFill);
        if (text == u"Posted") {
            fg = dt::c(tokens::kChipGreenText);
            fill = dt::c(tokens::kChipGreenFill);
        } else if (text == u"Pending") {
            fg = dt::c(tokens::kChipAmberText);
            fill = dt::c(tokens::kChipAmberFill);
        }
        leadDrawPill(p, QPoint(r.left(), r.center().y() - 11), r.width(), text, fg, fill, 10, 11, bg);
        return;
    }
    case LinkedinLeadsTableModel::LastAction: {
        const bool paused = index.data(LinkedinLeadsTableModel::kDetailRole).toBool();
        const QColor colors[2]
            = { dt::c(paused ? tokens::kPositiveGreen : tokens::kAccentAmber), dt::c(tokens::kDangerRed) };
        const QString names[2]
            = { paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"), QStringLiteral("delete_outline") };
        for (int i = 0; i < 2; ++i) {
            const QRect b = markRect(m_column, option.rect, i);
            QColor tint = colors[i];
            tint.setAlphaF(0.1);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawEllipse(b);
            icons::paint(p, QRectF(b.center().x() - 7 + 0.5, b.center().y() - 7 + 0.5, 14, 14), names[i], colors[i]);
        }
        return;
    }
    default:
        leadDrawText(p, r, text, dt::c(tokens::kCellText), leadCellFont(12, 400));
        return;
    }
}

// Returning true marks the event as handled. Events of columns without marks and of other mouse
// buttons are returned as not handled.
bool LinkedinLeadCellDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!handlesClicks() || (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int marks = m_column == LinkedinLeadsTableModel::Journey ? 5 : 2;
    for (int i = 0; i < marks; ++i) {
        // The hit area is 3 px larger on each side than the mark. Journey marks become 22 px wide
        // at a step of 26 and the buttons 30 at a step of 34, so neighbouring areas never overlap
        // and the first hit is the right one.
        if (!markRect(m_column, option.rect, i).adjusted(-3, -3, 3, 3).contains(mouse->position().toPoint()))
            continue;
        const QString key = keyOf(m_column, i);
        // The invite mark and the refresh mark take no action.
        if (key.isEmpty())
            return true;
        // The press is consumed without effect and the action fires on release, so one click gives
        // one signal. The mark under the pointer at release decides, and the signal carries the
        // lead's id, not its row, which sorting could change.
        if (event->type() == QEvent::MouseButtonRelease)
            Q_EMIT triggered(key, index.data(dt::RowIdRole).toLongLong());
        return true;
    }
    // Elsewhere in these cells a click does nothing (no row open).
    return true;
}

bool LinkedinLeadCellDelegate::isPillColumn(int column)
{
    return column == LinkedinLeadsTableModel::SdrStatus || column == LinkedinLeadsTableModel::FollowUp
        || column == LinkedinLeadsTableModel::CommentStatus;
}

// Must return the text that is painted, since the tooltip measures it: the status column paints
// the style's label rather than the raw status.
QString LinkedinLeadCellDelegate::pillText(const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return index.column() == LinkedinLeadsTableModel::SdrStatus ? linkedinStatusStyle(text).label : text;
}

// Rebuilds the pill's box for hit testing, with the same 22 px height, 11 px font and vertical
// position as in painting. With 60 px of room, a pill that needs 57 keeps its 57, and one that
// needs 80 is cut to 60.
QRect LinkedinLeadCellDelegate::pillRect(const QRect& cell, const QString& text)
{
    const QRect r = cell.adjusted(kPadding, 0, -kPadding / 2, 0);
    return QRect(r.left(), r.center().y() - 11, std::min(r.width(), leadPillWidth(text, 11)), 22);
}

bool LinkedinLeadCellDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A pill its column cuts says its whole text.
    if (event->type() == QEvent::ToolTip && isPillColumn(m_column)) {
        const QString text = pillText(index);
        const QRect pill = pillRect(option.rect, text);
        // A pill narrower than its full width has been cut. One that fits falls through to the
        // base class.
        if (!text.isEmpty() && pill.contains(event->pos()) && pill.width() < leadPillWidth(text, 11)) {
            QToolTip::showText(event->globalPos(), plainToolTip(text), view);
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip && m_column == LinkedinLeadsTableModel::Journey) {
        const auto invite = LinkedinInviteState(index.data(LinkedinLeadsTableModel::kDetailRole).toInt());
        const QList<LeadJourneyMark> marks = leadJourneyMarks(invite);
        for (int i = 0; i < marks.size(); ++i) {
            // Uses the same enlarged areas as the clicks, but also answers for the marks that take
            // no action, whose tooltip is all they offer.
            if (markRect(m_column, option.rect, i).adjusted(-3, -3, 3, 3).contains(event->pos())) {
                QToolTip::showText(event->globalPos(), plainToolTip(marks[i].tip), view);
                return true;
            }
        }
    }
    return DtCellDelegate::helpEvent(event, view, option, index);
}
