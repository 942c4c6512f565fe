/*
 * Turns campaign records into the text, status chips and tooltips of a table, and offers sorting
 * and paging over plain lists of campaigns. sorted and pageSlice read no model state; sorting has
 * to come before slicing if the order is to span the whole list and not one page. rowsSet formats
 * the costly cells of m_rows once into m_shown, and display and styled then look both lists up by
 * the same row index. Sorting uses the record's own values, not the formatted text, so a date is
 * not ordered by its month name.
 */
#include "pages/campaigns/campaign_table_model.h"

#include "common_widgets/desktop/dt_cell_looks.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/app_clock.h"
#include "utils/cell_text.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

#include <QDateTime>
#include <QLocale>

#include <numeric>

namespace {

// Frozen: 16 + 44, 15 + 200 + 16; scrolling: 15 before each column, 12 after the last.
constexpr DtColumnSpec kCampaignTableColumns[CampaignTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Campaign Name", "name", 231 },
    { "Type", "type", 125 },
    { "Status", "status", 145 },
    { "Source Type", "source", 135 },
    { "Time Span", "", 145 },
    { "Start Date", "start", 185 },
    { "End Date", "end", 185 },
    { "Last Run", "lastRun", 185 },
    { "Business", "", 175 },
    { "List Name", "list", 145 },
    { "Total Recipients", "recipients", 145 },
    { "Partner", "", 105 },
    { "Template", "template", 215 },
    { "Executions", "executions", 115 },
    { "Actions", "", 97 },
};

// Gives an empty string when the campaign carries no template info, so sorting and display can
// both call it without a check of their own.
QString campaignTemplateName(const Campaign& c)
{
    return c.messageTemplateInfo ? c.messageTemplateInfo->templateName : QString();
}

// Compares instead of subtracting, since the difference of two distant qint64 values could
// overflow.
int compareCampaignNumbers(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

CampaignTableModel::CampaignTableModel(QObject* parent)
    : DtPageRowsTableModel(kCampaignTableColumns, parent)
{
}

// Returns the rows reordered by one column key. Ties keep their incoming order in both directions,
// because the sort is stable and descending flips the test to c > 0 instead of reversing the
// result.
QList<Campaign> CampaignTableModel::sorted(QList<Campaign> rows, const QString& key, bool ascending)
{
    // Unsortable columns have an empty key in the column table, so an empty key must leave the
    // rows as they came, as an unknown one does.
    if (key.isEmpty() || columnOfKey(kCampaignTableColumns, key) < 0)
        return rows;
    // Each row's key is made once (a lower-cased copy per comparison would
    // cost two allocations each time): a table of thousands of loaded rows is
    // sorted on every rebuild.
    const bool numeric = key == u"recipients" || key == u"executions";
    QList<QString> texts;
    QList<qint64> numbers;
    for (const Campaign& c : std::as_const(rows)) {
        // Only one of the two key lists is filled, in row order, so its entry i belongs to
        // rows[i]. A missing count sorts as 0, the number display shows for it.
        if (numeric) {
            numbers.append((key == u"recipients" ? c.totalRecipients : c.executionCount).value_or(0));
            continue;
        }
        if (key == u"name")
            texts.append(c.campaignName.toLower());
        else if (key == u"type")
            texts.append(c.campaignType.toLower());
        else if (key == u"status")
            texts.append(c.campaignStatus.toLower());
        else if (key == u"source")
            texts.append(c.sourceModelName.toLower());
        else if (key == u"start")
            texts.append(c.startDatetime.value_or(QString()));
        else if (key == u"end")
            texts.append(c.endDatetime.value_or(QString()));
        else if (key == u"lastRun")
            texts.append(c.lastExecutedAt.value_or(QString()));
        else if (key == u"list")
            texts.append(c.listName.value_or(QString()).toLower());
        else
            texts.append(campaignTemplateName(c).toLower());
    }
    // Sorts row indices, not the campaigns, so the keys stay aligned with their rows. Names "b",
    // "c", "a" give the order 2, 0, 1, and each campaign is then moved once.
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = numeric ? compareCampaignNumbers(numbers[a], numbers[b])
                              : DtRecordTableModel::compareText(texts[a], texts[b]);
        return ascending ? c < 0 : c > 0;
    });
    QList<Campaign> out;
    out.reserve(rows.size());
    for (const qsizetype i : order)
        out.append(std::move(rows[i]));
    return out;
}

QList<Campaign> CampaignTableModel::pageSlice(const QList<Campaign>& rows, int page, int pageSize)
{
    // Pages count from 1, and lower values are treated as 1. With 60 rows and a page size of 25,
    // page 3 starts at 50 and holds 10 rows, while page 4 starts at 75 and is empty. Widening
    // before the multiplication keeps a large page number from overflowing int.
    const qsizetype start = qsizetype(std::max(1, page) - 1) * pageSize;
    if (start >= rows.size())
        return {};
    return rows.mid(start, pageSize);
}

QString CampaignTableModel::typeLabel(const QString& type)
{
    if (type.isEmpty())
        return QStringLiteral("—");
    // Raises only the first letter of each part and leaves the rest alone: "bulk_SMS" becomes
    // "Bulk SMS". A doubled underscore yields an empty part, which has no p[0] to raise.
    QStringList parts = type.split(u'_');
    for (QString& p : parts)
        if (!p.isEmpty())
            p[0] = p[0].toUpper();
    return parts.join(u' ');
}

QString CampaignTableModel::sourceLabel(const QString& source)
{
    if (source.isEmpty())
        return QStringLiteral("—");
    // Matches fragments, first hit wins; "compan" covers both "company" and "companies". An
    // unknown source falls through to typeLabel with its own casing, not the lower-cased copy.
    const QString s = source.toLower();
    if (s.contains(u"contact"))
        return QStringLiteral("Contact");
    if (s.contains(u"lead"))
        return QStringLiteral("Lead");
    if (s.contains(u"compan"))
        return QStringLiteral("Company");
    if (s.contains(u"deal"))
        return QStringLiteral("Deal");
    return typeLabel(source);
}

QString CampaignTableModel::timeSpan(const Campaign& c)
{
    // Either bound may be missing: 5 and 10 with "minutes" give "5-10 minutes", 5 alone gives "5
    // minutes". Without a unit the trim removes the trailing space.
    if (!c.timeSpanStartRange && !c.timeSpanEndRange)
        return QStringLiteral("—");
    const QString unit = c.timeSpanType.value_or(QString());
    QString range;
    if (c.timeSpanStartRange && c.timeSpanEndRange)
        range = QStringLiteral("%1-%2").arg(*c.timeSpanStartRange).arg(*c.timeSpanEndRange);
    else
        range = QString::number(c.timeSpanStartRange ? *c.timeSpanStartRange : *c.timeSpanEndRange);
    return QString(range + u' ' + unit).trimmed();
}

QString CampaignTableModel::shownDateTime(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return QStringLiteral("—");
    // Text that does not parse is shown as it stands, so the value is not hidden. The fixed
    // English locale keeps month names independent of the system language: 14:07 local time on 5
    // March 2024 reads "Mar 5, 2024, 02:07 PM".
    QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return *iso;
    return QLocale(QLocale::English).toString(app_clock::local(at), QStringLiteral("MMM d, yyyy, hh:mm AP"));
}

QString CampaignTableModel::humaniseStatus(const QString& status)
{
    // Falls back to the trimmed status when no words come back, so a chip with a status is not
    // left blank.
    const QString words = capitalisedWords(status);
    return words.isEmpty() ? status.trimmed() : words;
}

// Picks label, colours and a group name from the status text. The groups are tested in order and
// the first match wins, so "cancel_pending" is "waiting", not "failed"; moving a test can recolour
// such mixed statuses.
CampaignTableModel::Chip CampaignTableModel::statusChip(const QString& status)
{
    const QString s = status.trimmed().toLower();
    if (s.isEmpty())
        return { QStringLiteral("—"), tokens::kQuietFill, tokens::kBorderGrey, tokens::kTextBody,
            QStringLiteral("neutral") };
    const QString label = humaniseStatus(status);
    auto any = [&s](std::initializer_list<const char16_t*> parts) {
        for (const char16_t* p : parts)
            if (s.contains(QStringView(p)))
                return true;
        return false;
    };
    // "done" and "success" must match whole, because "abandoned" and "unsuccessful" contain them;
    // both end up neutral.
    if (s.contains(u"complete") || s == u"done" || s == u"success" || s.contains(u"delivered"))
        return { label, tokens::kChipGreenFill, tokens::kChipGreenBorder, tokens::kLiveGreen, QStringLiteral("done") };
    if (any({ u"progress", u"running", u"active", u"sending" }))
        return { label, tokens::kChipBlueFill, tokens::kSelectionBandBorder, tokens::kChipBlueText,
            QStringLiteral("running") };
    if (any({ u"pending", u"schedul", u"queued" }))
        return { label, tokens::kChipAmberFill, tokens::kChipAmberBorder, tokens::kChipAmberText,
            QStringLiteral("waiting") };
    if (any({ u"fail", u"error", u"cancel", u"stop" }))
        return { label, tokens::kChipRedFill, tokens::kChipRedBorder, tokens::kChipRedText, QStringLiteral("failed") };
    if (any({ u"paus", u"draft" }))
        return { label, tokens::kQuietFill, tokens::kSlateBorder, tokens::kTextSecondarySlate,
            QStringLiteral("halted") };
    return { label, tokens::kQuietFill, tokens::kBorderGrey, tokens::kTextBody, QStringLiteral("neutral") };
}

// Has to run whenever m_rows changes, or display and styled would read stale entries or index past
// the end of m_shown. The values are listed in the field order of Shown.
void CampaignTableModel::rowsSet()
{
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (const Campaign& c : std::as_const(m_rows))
        m_shown.append({ shownDateTime(c.startDatetime), shownDateTime(c.endDatetime), shownDateTime(c.lastExecutedAt),
            timeSpan(c), typeLabel(c.campaignType), sourceLabel(c.sourceModelName), statusChip(c.campaignStatus) });
}

// Expects a valid row, as at() does not tolerate one out of range. Columns without a case give an
// empty QVariant.
QVariant CampaignTableModel::display(int row, int column) const
{
    const Campaign& c = m_rows.at(row);
    const Shown& shown = m_shown.at(row);
    switch (column) {
    case Name:
        return orDash(c.campaignName);
    case Type:
        return shown.type;
    case Status:
        return shown.status.label;
    case Source:
        return shown.source;
    case TimeSpan:
        return shown.timeSpan;
    case StartDate:
        return shown.start;
    case EndDate:
        return shown.end;
    case LastRun:
        return shown.lastRun;
    case Business:
    case Partner:
        return QStringLiteral("—"); // the record carries neither
    case ListName:
        return orDash(c.listName.value_or(QString()));
    case Recipients:
        return QString::number(c.totalRecipients.value_or(0));
    case TemplateName:
        return orDash(campaignTemplateName(c));
    case Executions:
        return QString::number(c.executionCount.value_or(0));
    default:
        return {};
    }
}

QVariant CampaignTableModel::styled(int row, int column, int role) const
{
    // Status is settled before the switch, so pillLook answers for all roles of that column,
    // tooltips included.
    if (column == Status)
        return dt::pillLook(m_shown.at(row).status, role, ChipFillRole);
    switch (role) {
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return column == Name ? dt::nameLook(role) : QVariant();
    case Qt::ToolTipRole:
        return column == Name || column == TemplateName ? QVariant(plainToolTip(display(row, column).toString()))
                                                        : QVariant();
    default:
        return {};
    }
}
