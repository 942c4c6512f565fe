/*
 * Supplies the cells of the deal tables. Sorting is a separate static step that works on the deals
 * themselves, to be run before setRows(), which then turns each deal into its display texts once.
 * display() picks a stored text or a raw field, so it does no formatting of dates or looking up of
 * labels while the table paints.
 */
#include "pages/deals/deals_table_model.h"

#include "pages/deals/deal_table_format.h"
#include "utils/empty_text.h"

// Frozen: 16 + 44 and 15 + 220 + 16; scrolling: a 15 gap before each, 12 after the last.
const DtColumnSpec DealsTableModel::kColumns[ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Deal Amount", "amount", 145 },
    { "Deal Stage", "stage", 185 },
    { "Priority", "priority", 145 },
    { "Close Date", "closeDate", 145 },
    { "Type", "type", 135 },
    { "Deal Owner", "owner", 175 },
    { "Reference Source", "refSource", 155 },
    { "Pipeline", "pipeline", 155 },
    { "Product Tags", "tags", 155 },
    { "Created By", "createdBy", 165 },
    { "Created On", "createdOn", 165 },
    { "Actions", "", 137 },
};

namespace {

// An empty function means that no label is known, and the value stands for itself.
QString dealLabelOf(const std::function<QString(const QString&)>& label, const QString& value)
{
    return label ? label(value) : value;
}

int compareByDealsTableModel(
    const QString& key, const DealModel& a, const DealModel& b, const DealsTableModel::Labels& labels)
{
    const auto cmp = &DtRecordTableModel::compareText;
    const auto lower = [cmp](const QString& x, const QString& y) { return cmp(x.toLower(), y.toLower()); };
    const auto byLabel = [&](const std::function<QString(const QString&)>& label, const QString& x, const QString& y) {
        return lower(dealLabelOf(label, x), dealLabelOf(label, y));
    };
    if (key == u"name")
        return lower(a.dealName, b.dealName);
    if (key == u"amount") {
        // Compared rather than subtracted, since the difference of two qint64 values may not fit
        // the int returned. A missing amount ties with a real 0.
        const qint64 x = a.dealAmount.value_or(0);
        const qint64 y = b.dealAmount.value_or(0);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (key == u"stage")
        return byLabel(labels.stage, a.dealStage, b.dealStage);
    // The order is that of the label texts, not of importance: labels High, Medium and Low sort
    // ascending as High, Low, Medium.
    if (key == u"priority")
        return byLabel(labels.priority, a.priority, b.priority);
    if (key == u"type")
        return byLabel(labels.type, a.type, b.type);
    if (key == u"refSource")
        return byLabel(labels.referralSource, a.referralSource, b.referralSource);
    if (key == u"pipeline")
        return byLabel(labels.pipeline, a.pipeline, b.pipeline);
    if (key == u"owner")
        return lower(DealsTableModel::ownerName(a), DealsTableModel::ownerName(b));
    // The date texts are compared as they are, which gives time order for forms such as
    // 2025-03-05, where the year comes first.
    if (key == u"closeDate")
        return cmp(a.closedDate, b.closedDate);
    if (key == u"createdOn")
        return cmp(a.createdOn, b.createdOn);
    return 0; // tags, created by and the keys of other tables
}

} // namespace

DealsTableModel::DealsTableModel(QObject* parent)
    : DtLinkedRecordTableModel({ Name, Owner }, parent)
{
}

QList<DealModel> DealsTableModel::sorted(
    QList<DealModel> rows, const QString& key, bool ascending, const Labels& labels)
{
    return sortedBy(
        std::move(rows), key, ascending, [&labels](const QString& k, const DealModel& a, const DealModel& b) {
            return compareByDealsTableModel(k, a, b, labels);
        });
}

QString DealsTableModel::ownerName(const DealModel& deal)
{
    // Without a partner the name is empty. setRows() passes that through orDash, while sorting
    // compares it as empty text.
    return deal.partnersData ? deal.partnersData->userName : QString();
}

void DealsTableModel::setRows(QList<DealModel> rows, const Labels& labels)
{
    // An empty value becomes a dash without asking the label function; the label of any other
    // value still passes through orDash.
    const auto labelled = [](const std::function<QString(const QString&)>& label, const QString& value) {
        return value.isEmpty() ? QStringLiteral("—") : orDash(dealLabelOf(label, value));
    };
    // The labels are fixed into the texts here, so a later change in the options shows only after
    // another setRows().
    resetRows(std::move(rows), [&](const DealModel& d) {
        return DealTableShown { deal_format::amount(d.dealAmount), deal_format::date(d.closedDate),
            labelled(labels.type, d.type), orDash(ownerName(d)), labelled(labels.referralSource, d.referralSource),
            labelled(labels.pipeline, d.pipeline), deal_format::dateTime(d.createdOn) };
    });
}

QVariant DealsTableModel::display(int row, int column) const
{
    const DealModel& d = m_rows.at(row);
    const DealTableShown& s = shownAt(row);
    switch (column) {
    case Name:
        return orDash(d.dealName);
    case Amount:
        return s.amount;
    case Stage:
        // The raw value goes out because a chip delegate with its own options draws this column.
        // The same holds for the priority.
        return d.dealStage;
    case Priority:
        return d.priority;
    case CloseDate:
        return s.closeDate;
    case Type:
        return s.type;
    case Owner:
        return s.owner;
    case RefSource:
        return s.referralSource;
    case Pipeline:
        return s.pipeline;
    case Tags:
    case CreatedBy:
        // DealTableShown has no text for these two columns, so each row shows a dash.
        return QStringLiteral("—");
    case CreatedOn:
        return s.createdOn;
    default:
        // The check box and action columns carry no text.
        return {};
    }
}
