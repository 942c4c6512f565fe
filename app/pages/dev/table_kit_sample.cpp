/*
 * Turns fixed word lists into repeatable records and shows them through a table model that owns
 * both its rows and its selection. `setUp` is the way in: it generates the records, hands them to
 * the model, then gives the shell its sizes, the model and one delegate for each special column.
 * Selection changes all end in `Model::select`, which updates the model's own list and the base
 * class before it signals. The `Column` enum, `kColumns` and the order in which `rows` fills the
 * cells describe the same layout, so a column added or moved in one has to change in all three.
 */
#include "pages/dev/table_kit_sample.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_status_circle_delegate.h"

#include "utils/design_tokens.h"

#include <QDate>

namespace table_kit_sample {
namespace {

const char* const kFirst[] = { "Amara", "Bastian", "Chiara", "Dmitri", "Elif", "Farid", "Greta", "Hiroshi", "Ines",
    "Jonas", "Keziah", "Lorenzo", "Mei", "Nikolai", "Oona", "Pavel", "Quinn", "Rosa", "Soren", "Tamsin", "Ulric",
    "Vera", "Wren", "Yusuf" };
const char* const kLast[] = { "Abernathy", "Bellweather", "Castellano", "Dunmore", "Eriksen", "Fairclough", "Galloway",
    "Hartigan", "Ingram", "Jovanovic", "Kowal", "Lindgren", "Marchetti", "Nakamura", "Oyelaran", "Pemberton",
    "Quintero", "Rasmussen", "Sandoval", "Thorne" };
const char* const kCompanies[] = { "Bluefin Logistics", "Copperleaf Studio", "Driftwood Analytics", "Emberline Foods",
    "Foxglove Medical", "Granite Peak Energy", "Harborview Realty", "Ironbark Tools", "Juniper Lane Retail",
    "Kestrel Aviation Parts" };
const char* const kTitles[] = { "Procurement Manager", "Head of Operations", "Founder", "Sales Director",
    "IT Administrator", "Marketing Lead", "Finance Controller", "Office Manager" };
const char* const kCities[] = { "Lisbon", "Rotterdam", "Austin", "Pune", "Melbourne", "Nairobi", "Montreal", "Osaka" };
// Runs parallel to `kCities`: `rows` picks from both with the same index, so Rotterdam stays with
// Netherlands. Keep the two lists equal in length and order.
const char* const kSampleCountries[]
    = { "Portugal", "Netherlands", "United States", "India", "Australia", "Kenya", "Canada", "Japan" };
const char* const kSampleSources[] = { "Website", "Referral", "Trade Show", "LinkedIn", "Cold Call", "Import" };
// The keys must match those in `callStatuses`. The empty entry has no option there and gives every
// sixth record no status.
const char* const kStatuses[] = { "not_called", "interested", "callback", "not_interested", "no_answer", "" };
const char* const kRemarks[] = { "sent_pricing", "follow_up", "wrong_number", "demo_booked", "" };

// Wraps the index round the list, so callers can pass any non-negative number: with the 24 first
// names, 27 gives entry 3. A negative `i` would become a huge unsigned value before the remainder
// is taken.
template <class T, size_t N> const T& pick(const T (&list)[N], int i)
{
    return list[size_t(i) % N];
}

// Name's picture address is the cell after the last column.
constexpr DtColumnSpec kColumns[ColumnCount] = {
    { "", "", 44 },
    { "NAME", "name", 227 },
    { "EMAIL", "email", 230 },
    { "PHONE", "", 150 },
    { "COMPANY", "company_name", 190 },
    { "DESIGNATION", "", 180 },
    { "CALL STATUS", "", 170 },
    { "CALL REMARK", "", 170 },
    { "CITY", "city", 120 },
    { "COUNTRY", "country", 140 },
    { "SOURCE", "", 120 },
    { "NDA SIGNED", "", 110, Qt::AlignHCenter },
    { "AGREEMENT", "", 110, Qt::AlignHCenter },
    { "CREATED ON", "createdAt", 130 },
    { "LEADS", "leads_count", 90 },
    { "", "", 110 },
};

} // namespace

std::span<const DtColumnSpec> columns()
{
    return kColumns;
}

// Adds up the widths of the columns after the frozen ones, at present 2020. The frozen pair, 44 +
// 227, is not derived here but written out as `kFrozenWidth` (271), so a new width for either
// needs that constant changed too.
int scrollMinWidth()
{
    int sum = 0;
    for (std::size_t c = kFrozenColumns; c < std::size(kColumns); ++c)
        sum += kColumns[c].width;
    return sum;
}

QList<Record> rows(int count, int firstId)
{
    QList<Record> out;
    out.reserve(count);
    const QDate base(2024, 1, 8);
    for (int i = 0; i < count; ++i) {
        // Everything in a record follows from its id, so `rows(10, 11)` continues exactly where
        // `rows(10)` ends. `firstId` should be 1 or more to keep `n` from going negative. Id 1
        // gives n = 0, first name 3 and last name 5: "Dmitri Fairclough". Name pairs come round
        // again after 120 records, so tell records apart by id, not by name or e-mail.
        const int n = firstId + i - 1;
        const QString first = QString::fromLatin1(pick(kFirst, n * 7 + 3));
        const QString last = QString::fromLatin1(pick(kLast, n * 11 + 5));
        const QString company = QString::fromLatin1(pick(kCompanies, n * 3));
        QString domain = company.toLower();
        domain.remove(u' ');
        Record row;
        row.id = firstId + i;
        row.cells.reserve(ColumnCount + 1);
        // The cells go in strictly by `Column` order, with empty values holding the places of the
        // check box and the actions. The seventeenth, at index `ColumnCount`, is the picture
        // address. The phone's last part stays within 1000 to 9999, and the date is stored as
        // year-month-day text, whose alphabetical order is also its date order.
        row.cells << QVariant() << QVariant(first + u' ' + last)
                  << QVariant(first.toLower() + u'.' + last.toLower() + u'@' + domain + QStringLiteral(".example"))
                  << QVariant(QStringLiteral("+1 555 %1").arg(1000 + (n * 37) % 9000, 4, 10, QLatin1Char('0')))
                  << QVariant(company) << QVariant(QString::fromLatin1(pick(kTitles, n * 5 + 1)))
                  << QVariant(QString::fromLatin1(pick(kStatuses, n)))
                  << QVariant(QString::fromLatin1(pick(kRemarks, n * 3 + 1)))
                  << QVariant(QString::fromLatin1(pick(kCities, n * 13)))
                  << QVariant(QString::fromLatin1(pick(kSampleCountries, n * 13)))
                  << QVariant(QString::fromLatin1(pick(kSampleSources, n * 2 + 1))) << QVariant(n % 3 != 0)
                  << QVariant(n % 4 == 1)
                  << QVariant(base.addDays((n * 17) % 480).toString(QStringLiteral("yyyy-MM-dd")))
                  << QVariant((n * 29) % 140) << QVariant()
                  << QVariant(QString()); // avatar address: none, so the initials show
        out.append(std::move(row));
    }
    return out;
}

QList<DtChipOption> callStatuses()
{
    return { { QStringLiteral("not_called"), QStringLiteral("Not Called"), tokens::css(tokens::kSecondaryGrey) },
        { QStringLiteral("interested"), QStringLiteral("Interested"), tokens::css(tokens::kPositiveGreen) },
        { QStringLiteral("callback"), QStringLiteral("Call Back"), tokens::css(tokens::kAccentAmber) },
        { QStringLiteral("not_interested"), QStringLiteral("Not Interested"), tokens::css(tokens::kDangerRed) },
        { QStringLiteral("no_answer"), QStringLiteral("No Answer"), tokens::css(tokens::kAccentViolet) } };
}

QList<DtChipOption> callRemarks()
{
    return { { QStringLiteral("sent_pricing"), QStringLiteral("Sent Pricing"), tokens::css(tokens::kSampleOptionBlue) },
        { QStringLiteral("follow_up"), QStringLiteral("Follow Up Next Week"), tokens::css(tokens::kSampleOptionTeal) },
        { QStringLiteral("wrong_number"), QStringLiteral("Wrong Number"), tokens::css(tokens::kSampleOptionPink) },
        { QStringLiteral("demo_booked"), QStringLiteral("Demo Booked"), QStringLiteral("2980B9") } };
}

// `ColumnCount` serves as the picture cell's index because that cell directly follows the last
// column's.
Model::Model(QObject* parent)
    : Model(kColumns, true, ColumnCount, parent)
{
}

Model::Model(std::span<const DtColumnSpec> columns, bool selectable, int imageCell, QObject* parent)
    : DtRecordTableModel(columns, parent, selectable)
    , m_imageCell(imageCell)
{
    onToggle = [this](qint64 id) {
        // Works on a copy because `select` compares the new list with `m_selection`; changing the
        // member in place would make them equal and nothing would be announced. With 3 and 5
        // selected, toggling 5 leaves 3, and toggling 7 then gives 3, 7.
        QList<qint64> next = m_selection;
        if (!next.removeOne(id))
            next.append(id);
        select(std::move(next));
    };
}

void Model::select(QList<qint64> ids)
{
    // An unchanged list sends no signal. The comparison includes order, so the same ids in another
    // order count as a change.
    if (ids == m_selection)
        return;
    // Both copies of the selection are updated before the signal, so a slot that asks the model
    // already sees the new state.
    m_selection = std::move(ids);
    setSelection(m_selection);
    Q_EMIT selectionChanged();
}

void Model::setRows(QList<Record> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Runs after the reset so that `rowOf` searches the new records. `selectionChanged` follows
    // only if some selected id has gone.
    QList<qint64> kept;
    for (qint64 id : std::as_const(m_selection))
        if (rowOf(id) >= 0)
            kept << id;
    select(std::move(kept));
}

void Model::appendRows(QList<Record> rows)
{
    // An insertion needs at least one row: with 50 rows and none to add, the range would run from
    // 50 to 49. Adding 20 announces 50 to 69.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

int Model::rowOf(qint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}

void Model::setSelected(int row, bool selected)
{
    // The range is checked before the row is read. The comparison with the present state matters
    // because `onToggle` flips: without it, selecting a selected row would deselect it.
    if (row < 0 || row >= m_rows.size() || selected == isSelected(m_rows[row].id))
        return;
    onToggle(m_rows[row].id);
}

void Model::clearSelection()
{
    select({});
}

QList<qint64> Model::selectedIds() const
{
    // Walks the rows rather than `m_selection`, which is in the order of the clicks, so the result
    // follows the current sort.
    QList<qint64> out;
    for (const Record& r : m_rows)
        if (isSelected(r.id))
            out << r.id;
    return out;
}

int Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant Model::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Record& row = m_rows.at(index.row());
    // Without selection the first column is ordinary data and shows its cell. A record with fewer
    // cells than columns reads as empty values, since `value` tolerates an index past the end.
    const bool isCheck = isSelectable() && index.column() == kSelectColumn;
    switch (role) {
    case Qt::DisplayRole:
    case dt::SortValueRole:
        return isCheck ? QVariant() : row.cells.value(index.column());
    case Qt::CheckStateRole:
        return isCheck ? checkState(index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    case dt::ImageUrlRole:
        // The picture belongs to column index 1 (`Name`) whatever columns the model was given, so
        // another column set must keep its name there.
        return m_imageCell >= 0 && index.column() == Name ? row.cells.value(m_imageCell) : QVariant();
    case dt::RowIdRole:
        return row.id;
    default:
        return {};
    }
}

void Model::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const bool ascending = order == Qt::AscendingOrder;
    auto isEmpty = [](const QVariant& v) {
        return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    reorderRows(m_rows, [&](const Record& l, const Record& r) {
        // Empty values are settled before the direction is looked at, which keeps them last both
        // ways: "b", "", "a" becomes a, b, "" ascending and b, a, "" descending. Two empty values
        // compare as equal, as a sort's ordering requires.
        const QVariant a = l.cells.value(column), b = r.cells.value(column);
        const bool ea = isEmpty(a), eb = isEmpty(b);
        if (ea || eb)
            return !ea && eb;
        const int c = compareValues(a, b);
        return ascending ? c < 0 : c > 0;
    });
}

// Expects a model with the sample's own columns, since the delegates are placed by `Column`. The
// delegates are created with the shell as parent, so they go when it does.
void setUp(DtFrozenTableShell* shell, Model* model, int rowCount)
{
    model->setRows(rows(rowCount));
    shell->setFrozenWidth(kFrozenWidth);
    shell->setScrollMinWidth(scrollMinWidth());
    shell->setRowHeight(48);
    shell->setModel(model, kFrozenColumns);
    shell->setColumnDelegate(Select, new DtCheckBoxDelegate(shell));
    shell->setColumnDelegate(Name, new DtAvatarDelegate(28, shell));

    DtOptionChipConfig status;
    status.options = callStatuses();
    status.placeholder = QStringLiteral("Call Status");
    status.tooltip = QStringLiteral("Change call status");
    // A callback that does nothing is still a set one; the remark column below leaves its own
    // unset.
    status.onAddNew = [] {};
    shell->setColumnDelegate(CallStatus, new DtOptionChipDelegate(status, shell));
    DtOptionChipConfig remark;
    remark.options = callRemarks();
    remark.placeholder = QStringLiteral("Call Remark");
    remark.tooltip = QStringLiteral("Change call remark");
    shell->setColumnDelegate(CallRemark, new DtOptionChipDelegate(remark, shell));

    shell->setColumnDelegate(NdaSigned, new DtStatusCircleDelegate(18, shell));
    shell->setColumnDelegate(Partnership, new DtStatusCircleDelegate(18, shell));
    shell->setColumnDelegate(Actions,
        new DtHoverActionsDelegate({ { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
                                       { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                           QStringLiteral("Delete"), QColor::fromRgba(tokens::kDangerRed) } },
            shell));
}

} // namespace table_kit_sample
