/*
 * Shows team members in a table with frozen leading columns, a check box per row and headings that
 * ask for a sort. The model turns each member into texts, colours and an id by role, and the
 * delegates paint the avatar and the win-rate pill from those. Sorting is left to the caller: a
 * heading click hands over a key, and setRows takes the rows with the sort state to mark. The
 * selection lives in the caller's list; clicks write to that list, and its change notice updates
 * the model.
 */
#include "pages/shared/performance/team_performance_table.h"

#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/profile/profile_widgets.h"

#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace team_performance {

QString winRateText(double winRate)
{
    if (!figure::isPercent(winRate))
        return QString(figure::kNoFigure);
    // Rounds half away from zero, so 66.5 shows as "67%".
    return QString::number(qint64(std::llround(winRate))) + u'%';
}

QColor winRateColor(double winRate)
{
    if (std::isnan(winRate))
        return QColor::fromRgba(tokens::kFlatRed);
    // The limits are inclusive and tested from the highest down against the unrounded rate: 90 is
    // green, 89.6 is mint.
    if (winRate >= 90)
        return QColor::fromRgba(tokens::kFlatGreen);
    if (winRate >= 70)
        return QColor::fromRgba(tokens::kFlatMint);
    if (winRate >= 50)
        return QColor::fromRgba(tokens::kFlatGold);
    return QColor::fromRgba(tokens::kFlatRed);
}

QColor avatarColor(qint64 id)
{
    static constexpr std::array<tokens::Colour, 5> palette
        = { tokens::kFlatMint, tokens::kFlatGold, tokens::kFlatBlue, tokens::kFlatPurple, tokens::kFlatOrange };
    // The remainder of a negative number is negative in C++, so 5 is added before the second one.
    // For -7 that gives -2, then 3, then index 3; an id of 7 gives 2. The divisor has to match the
    // size of the palette.
    const qint64 i = ((id % 5) + 5) % 5;
    return QColor::fromRgba(palette[std::size_t(i)]);
}

QString activityText(const TeamMember& member)
{
    // One positive sign is enough, even when the other figure is not known. "Inactive" needs both
    // to be known, and a negative number of leads counts as not known.
    if (member.leads > 0 || member.hasDeals())
        return QStringLiteral("Active");
    // Without the figures there is no telling.
    return member.leads < 0 || !member.dealsKnown() ? QString(figure::kNoFigure) : QStringLiteral("Inactive");
}

bool allShownSelected(const QList<qint64>& shown, const QList<qint64>& selected)
{
    // The test for an empty list is needed because all_of is true on one, which would make a table
    // without rows count as fully selected.
    return !shown.isEmpty()
        && std::all_of(shown.cbegin(), shown.cend(), [&selected](qint64 id) { return selected.contains(id); });
}

QList<qint64> toggleAllShown(const QList<qint64>& shown, QList<qint64> selected)
{
    // Ids that are not shown are left alone in both directions. With 1, 2, 3 shown and 2, 9
    // selected the first call gives 2, 9, 1, 3, and the next one gives 9.
    if (allShownSelected(shown, selected)) {
        selected.removeIf([&shown](qint64 id) { return shown.contains(id); });
        return selected;
    }
    // Ids already selected are skipped, so the list gains no duplicates and keeps its order.
    for (qint64 id : shown)
        if (!selected.contains(id))
            selected.append(id);
    return selected;
}

} // namespace team_performance

namespace {

// Indexed by the model's column numbers, so the order has to follow the Column values. A column
// with an empty key has nothing to sort by.
constexpr DtColumnSpec kPerformanceColumns[TeamPerformanceTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Member", "name", 291 },
    { "Email", "email", 275 },
    { "Leads", "leads", 125, Qt::AlignHCenter },
    { "Deals Won", "dealsWon", 125, Qt::AlignHCenter },
    { "Deals (Won/Total)", "dealsTotal", 145, Qt::AlignHCenter },
    { "Win Rate", "winRate", 125, Qt::AlignRight },
    { "Activity", "", 187 },
};

// The least a scrolling column is given: its heading whole with its sort
// arrow and the header's padding; an address column keeps room for a short
// address (a longer one ends in "…").
int leastWidth(int column)
{
    constexpr int kHeadingChrome = DtHeaderView::kPadding + DtHeaderView::kPadding / 2 + 3 + 12 + 8;
    static const QFont heading = dt::font(11, 600, 0.4);
    // Rounded up, as a column even a fraction of a pixel short would cut the heading.
    const int text = int(
        std::ceil(QFontMetricsF(heading).horizontalAdvance(QString::fromLatin1(kPerformanceColumns[column].label))));
    return std::max(column == TeamPerformanceTableModel::Email ? 170 : 0, text + kHeadingChrome);
}

// The scrolling columns share the room the card gives them: wider than
// their design widths (never less than their least) it goes to the last,
// narrower they give up what each has above its least width, in
// proportion, before a sideways scroll.
void shareScrollingWidth(DtTableView* view)
{
    const int room = view->viewport()->width();
    // Before it is laid out the viewport has no width to share. The resize that gives it one runs
    // this again through the event filter.
    if (room <= 0)
        return;
    constexpr int first = TeamPerformanceTableModel::kFrozenColumns;
    constexpr int count = TeamPerformanceTableModel::ColumnCount;
    int base[count] = {};
    int least[count] = {};
    int total = 0;
    int slack = 0;
    for (int c = first; c < count; ++c) {
        least[c] = leastWidth(c);
        // A design width smaller than the heading needs is raised first, so no column has a
        // negative amount to give up.
        base[c] = std::max(kPerformanceColumns[c].width, least[c]);
        total += base[c];
        slack += base[c] - least[c];
    }
    // What is missing, but no more than the columns can give; the rest is left to the sideways
    // scroll. With 1000 wanted, 400 of it spare and 800 of room, 200 has to go, and a column with
    // 100 to spare gives 200 * 100 / 400 = 50.
    const int over = std::clamp(total - room, 0, slack);
    int given = 0;
    int taken = 0;
    for (int c = first; c < count; ++c) {
        int w = base[c];
        if (over > 0 && slack > 0) {
            const int share = int(std::lround(double(over) * (base[c] - least[c]) / slack));
            // Each share is rounded, so together they could exceed the amount. The limit keeps the
            // sum from going past it.
            w -= std::min(share, over - taken);
            taken += base[c] - w;
        }
        // The last column takes whatever is left over, including pixels lost to rounding, so no
        // gap stays at the right edge.
        if (c == count - 1)
            w += std::max(0, room - (given + w));
        view->setColumnWidth(c, w);
        given += w;
    }
}

// The 32 px initial on the member's colour, then the name in blue.
class PerformanceMemberDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect content = contentRect(option);
        const QString name = index.data(Qt::DisplayRole).toString();
        const QColor color = index.data(TeamPerformanceTableModel::AvatarColorRole).value<QColor>();
        // The model shows a dash for an empty name, and that dash is turned into a question mark
        // here.
        const QString initial = name == u"—" ? QStringLiteral("?") : name.left(1).toUpper();
        const QPoint origin(content.left(), content.center().y() - 16);
        // The picture is cached under the initial and the colour, so members who share both share
        // one picture. Anything else the lambda comes to draw has to go into the key as well, or
        // an old picture would be shown.
        dt_paint_cache::drawCached(
            *painter, origin, QSize(33, 33), QStringLiteral("perfAvatar|%1|%2").arg(initial, color.name()),
            [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                p.drawEllipse(QRectF(0, 0, 32, 32));
                p.setPen(Qt::white);
                p.setFont(dt::font(13, 700));
                p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, initial);
            },
            background(option, index));
        // The name starts 42 px in: the 32 px circle and a gap of 10.
        DtCell::paint(*painter, content.adjusted(42, 0, 0, 0), name, dt::c(tokens::kBrandBlue), dt::font(13, 600));
    }
};

// The win-rate pill at the right end of its cell, or the grey "—".
class WinRatePillDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect content = contentRect(option);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant pill = index.data(TeamPerformanceTableModel::PillColorRole);
        // The model gives no pill colour when there is no percentage to show. The text is then
        // painted plainly in grey, still aligned to the right.
        if (!pill.isValid()) {
            DtCell::paint(*painter, content, text, QColor::fromRgba(tokens::kNeutralGrey), dt::font(13, 500),
                Qt::AlignRight | Qt::AlignVCenter);
            return;
        }
        const QColor color = pill.value<QColor>();
        const QFont font = dt::font(11, 700);
        // Leaves 10 px on each side of the text. The width follows from the text, which is why the
        // cache key holds the text too.
        const int w = int(std::ceil(dt_paint_cache::advance(text, font))) + 20;
        const QSize size(w, 22);
        const QPoint origin(content.right() - w, content.center().y() - 11);
        dt_paint_cache::drawCached(
            *painter, origin, size, QStringLiteral("perfPill|%1|%2").arg(text, color.name()),
            [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                QColor fill = color;
                fill.setAlphaF(0.12);
                QColor border = color;
                border.setAlphaF(0.4);
                p.setPen(QPen(border, 1));
                p.setBrush(fill);
                // The half-pixel inset puts the 1 px border on whole pixels, so it stays sharp and
                // inside the picture.
                p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, 21), 11, 11);
                p.setPen(color);
                p.setFont(font);
                p.drawText(QRectF(0, 0, w, 22), Qt::AlignCenter, text);
            },
            background(option, index));
    }
};

} // namespace

TeamPerformanceTableModel::TeamPerformanceTableModel(QObject* parent)
    : DtRecordTableModel(kPerformanceColumns, parent)
{
}

QString TeamPerformanceTableModel::sortKey(int column)
{
    return sortKeyOf(kPerformanceColumns, column);
}

int TeamPerformanceTableModel::columnOf(const QString& key)
{
    return columnOfKey(kPerformanceColumns, key);
}

void TeamPerformanceTableModel::setRows(QList<TeamMember> rows)
{
    // The rows may change only between these two calls, as the views drop their old indexes on the
    // reset. The modelReset signal it ends with also makes the table share out its column widths
    // again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TeamPerformanceTableModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TeamPerformanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return DtRecordTableModel::headerData(section, orientation, role);
}

QVariant TeamPerformanceTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TeamMember& m = m_rows.at(index.row());
    const int column = index.column();
    const QString dash = QStringLiteral("—");
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Member:
            return m.name.isEmpty() ? dash : m.name;
        case Email:
            return m.email.isEmpty() ? dash : m.email;
        case Leads:
            return figure::countText(m.leads);
        case DealsWon:
            // The figure needs both conditions: deals that exist and numbers that are known. The
            // dash stands for either one missing.
            return m.hasDeals() && m.dealsKnown() ? QString::number(m.dealsWon) : dash;
        case DealsTotal:
            return m.hasDeals() && m.dealsKnown()
                ? QString::number(m.dealsWon) + QStringLiteral(" / ") + QString::number(m.dealsCreated)
                : dash;
        case WinRate:
            return m.hasDeals() && m.dealsKnown() ? team_performance::winRateText(m.winRate) : dash;
        case Activity:
            return team_performance::activityText(m);
        default:
            return {};
        }
    case Qt::CheckStateRole:
        return column == Select ? checkState(index.row()) : QVariant();
    case Qt::ForegroundRole:
        if (column == Activity)
            return QColor::fromRgba(
                team_performance::activityText(m) == u"Active" ? tokens::kLiveGreen : tokens::kSecondaryGrey);
        if (column == DealsTotal)
            return QColor::fromRgba(tokens::kSecondaryGrey);
        // Greys the dash of a member without deals. The total column is grey in any case and has
        // returned above.
        if ((column == DealsWon || column == WinRate) && !m.hasDeals())
            return QColor::fromRgba(tokens::kNeutralGrey);
        return QVariant(dt::c(tokens::kTextOnSurface));
    case Qt::FontRole:
        return column == Leads || column == DealsWon || column == Activity ? QVariant(dt::font(13, 600)) : QVariant();
    case PillColorRole:
        // The same conditions that let the text be a percentage, so a pill is never drawn around a
        // dash.
        return column == WinRate && m.hasDeals() && m.dealsKnown() && figure::isPercent(m.winRate)
            ? QVariant(team_performance::winRateColor(m.winRate))
            : QVariant();
    case AvatarColorRole:
        return column == Member ? QVariant(team_performance::avatarColor(m.id)) : QVariant();
    case Qt::BackgroundRole:
        // A selected row is tinted in its frozen columns, while the scrolling ones keep their
        // stripes.
        if (column < kFrozenColumns && isSelected(m.id))
            return tokens::color(tokens::kRowTintBlue);
        return index.row() % 2 ? QVariant(tokens::color(tokens::kOddRowTint)) : QVariant(QColor(Qt::white));
    case Qt::TextAlignmentRole:
        return alignment(column);
    case dt::RowIdRole:
        // Identifies the member whatever the row's position, which changes with each new order or
        // page.
        return m.id;
    default:
        return {};
    }
}

TeamPerformanceTable::TeamPerformanceTable(QWidget* parent)
    : QWidget(parent)
    , m_selected(nullptr)
    , m_model(new TeamPerformanceTableModel(this))
    , m_shell(new DtFrozenTableShell(this))
{
    setObjectName(QStringLiteral("teamPerformanceTable"));
    auto* layout = box::column(this, QMargins(0, 0, 0, 0));
    m_shell->setFrozenWidth(TeamPerformanceTableModel::kFrozenWidth);
    m_shell->setScrollMinWidth(TeamPerformanceTableModel::kScrollWidth);
    m_shell->setRowHeight(TeamPerformanceTableModel::kRowHeight);
    m_shell->setFlush(true);
    // The shell must not reorder the rows itself: they arrive in the caller's order, and the
    // model's row numbers follow that.
    m_shell->setLocalSort(false);
    m_shell->setModel(m_model, TeamPerformanceTableModel::kFrozenColumns);
    m_shell->setColumnDelegate(TeamPerformanceTableModel::Select, new DtCheckBoxDelegate(m_shell));
    m_shell->setColumnDelegate(TeamPerformanceTableModel::Member, new PerformanceMemberDelegate(m_shell));
    m_shell->setColumnDelegate(TeamPerformanceTableModel::WinRate, new WinRatePillDelegate(m_shell));
    layout->addWidget(m_shell);
    // After the shell's own widths, which each new page of rows sets again.
    DtTableView* scroll = m_shell->scrollView();
    // Slots run in the order they were connected, so this has to stay after setModel to have the
    // last word on the widths.
    connect(m_model, &QAbstractItemModel::modelReset, scroll, [scroll] { shareScrollingWidth(scroll); });
    // A resize of the viewport sends no model signal, so it is caught with an event filter.
    scroll->viewport()->installEventFilter(this);
    shareScrollingWidth(scroll);
}

bool TeamPerformanceTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_shell->scrollView()->viewport())
        shareScrollingWidth(m_shell->scrollView());
    // The event is passed on and not consumed, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

TeamPerformanceTable::TeamPerformanceTable(
    core::RxList<qint64>* selected, std::function<void(const QString&)> onSort, QWidget* parent)
    : TeamPerformanceTable(parent)
{
    // The list is borrowed. It has to outlive the table, because the handlers below read and write
    // it on later clicks.
    m_selected = selected;
    m_model->onToggle = [this](qint64 id) {
        // Works on a copy and assigns the whole list once, so observers see one change per click.
        // The model is not touched here; it hears of the change through the subscription below, as
        // it does for changes made elsewhere.
        QList<qint64> ids = m_selected->peek();
        if (ids.contains(id))
            ids.removeAll(id);
        else
            ids.append(id);
        m_selected->assign(ids);
    };
    // Brings the model in line with what is selected already, before the first change arrives.
    m_model->setSelection(m_selected->peek());
    m_selected->changes(m_lifetime, [this](const QList<qint64>& ids) { m_model->setSelection(ids); });
    // The direction the shell offers is ignored. The callback gets the key alone, and the caller
    // decides the direction and returns it through setRows.
    connect(m_shell, &DtFrozenTableShell::sortRequested, this, [onSort](int column, bool) {
        const QString key = TeamPerformanceTableModel::sortKey(column);
        if (!key.isEmpty() && onSort)
            onSort(key);
    });
    connect(m_shell->frozenView()->header(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s != TeamPerformanceTableModel::Select)
            return;
        // The ids come from the rows now in the model, so the check box in the heading acts on the
        // current page and leaves members selected elsewhere as they are.
        QList<qint64> shown;
        for (int r = 0; r < m_model->rowCount(); ++r)
            shown << m_model->recordId(r);
        m_selected->assign(team_performance::toggleAllShown(shown, m_selected->peek()));
    });
}

void TeamPerformanceTable::setRows(QList<TeamMember> rows, const QString& sortKey, bool ascending)
{
    m_model->setRows(std::move(rows));
    // Marks the heading without sorting anything, so the rows passed in have to be in this order
    // already.
    m_shell->setSortState(TeamPerformanceTableModel::columnOf(sortKey), ascending);
}

TeamPerformanceEmpty::TeamPerformanceEmpty(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teamPerformanceEmpty"));
    auto* v = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height, which keeps the icon and the
    // text in the middle.
    v->addStretch(1);
    v->addWidget(profile::icon(QStringLiteral("group"), 48, tokens::kBorderGrey), 0, Qt::AlignHCenter);
    v->addSpacing(12);
    v->addWidget(
        profile::label(QStringLiteral("No team members found"), 14, 400, tokens::kSecondaryGrey), 0, Qt::AlignHCenter);
    v->addStretch(1);
}
