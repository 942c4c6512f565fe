/*
 * Shows one page of ranked users as a table with a line of paging controls under it. The screen
 * hands a page of records to the model through setPage, the model answers the view's roles from
 * that list, and one delegate paints the cells from the display values. Ranks are not stored but
 * computed from the page number and the row, so the two must change together. The footer does not
 * touch the model: its arrows ask the controller for another page, and its texts follow the
 * controller's state.
 */
#include "pages/dashboard/dashboard_analytics_leaderboard.h"

#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/dashboard/dashboard_analytics_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace analytics_board {

// Pages count from 1 and rows from 0; a page below 1 is taken as 1. With ten rows a page, row 3 of
// page 2 gives (2 - 1) * 10 + 3 + 1 = 14.
int rankOf(int page, int index)
{
    return (std::max(1, page) - 1) * DashboardAnalyticsController::kPageSize + index + 1;
}

QColor rankColor(int rank)
{
    if (rank == 1)
        return tokens::color(tokens::kRankGold);
    if (rank == 3)
        return tokens::color(tokens::kRankBronze);
    return tokens::color(tokens::kRankOther);
}

// Only the case is ignored: the name has to match whole, and spaces around it are not trimmed.
QColor roleColor(const QString& role)
{
    const QString r = role.toLower();
    if (r == u"master")
        return tokens::color(tokens::kRoleMaster);
    if (r == u"partner")
        return tokens::color(tokens::kRolePartner);
    return tokens::color(tokens::kBrandBlue);
}

} // namespace analytics_board

// The entries stand in the order of the Column enum and of kShares. data() and the delegate choose
// by enum value and LeaderboardTable applies the shares by position, so a column moved here has to
// move there too.
const std::array<DtColumnSpec, 5> AnalyticsLeaderboardModel::kColumns { {
    { "Rank", "", 80, Qt::AlignLeft },
    { "Creator Name", "", 240, Qt::AlignLeft },
    { "Business", "", 240, Qt::AlignLeft },
    { "Role", "", 80, Qt::AlignLeft },
    { "Count", "", 80, Qt::AlignRight },
} };

AnalyticsLeaderboardModel::AnalyticsLeaderboardModel(QObject* parent)
    : DtRecordTableModel(kColumns, parent, false)
{
}

// Rows and page change inside one reset because a rank depends on both. Views read the cells again
// after endResetModel, so both members must be in place before it, or old ranks could be shown
// beside new rows.
void AnalyticsLeaderboardModel::setPage(const QList<EntityRecord>& rows, int page)
{
    beginResetModel();
    m_rows = rows;
    m_page = page;
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no child rows.
int AnalyticsLeaderboardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// There is no range check here or in record(), so the row must be from 0 to rowCount() - 1.
qint64 AnalyticsLeaderboardModel::recordId(int row) const
{
    return core::recordIdOf(m_rows[row]);
}

// Answers alignment, tooltip and display text; other roles get an empty value. The rank is
// returned as an int, which the delegate reads back with toInt().
QVariant AnalyticsLeaderboardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    // The count's tooltip gives the plain number, because the cell shows it through formatNumber.
    // The other columns call data() again for their display text, so tooltip and cell cannot
    // differ in content.
    if (role == Qt::ToolTipRole)
        return index.column() == Count ? QVariant(QString::number(m_rows[index.row()].totalActivity))
                                       : QVariant(plainToolTip(data(index, Qt::DisplayRole).toString()));
    if (role != Qt::DisplayRole)
        return {};
    const EntityRecord& r = m_rows[index.row()];
    switch (index.column()) {
    case Rank:
        return rankAt(index.row());
    case Creator:
        return r.creatorName;
    case Business:
        return r.businessName;
    case Role:
        return r.role;
    case Count:
        return DashboardController::formatNumber(r.totalActivity);
    }
    return {};
}

namespace {

// Left and right padding of a cell in pixels; the role chip has its own, narrower insets.
constexpr int kPad = 12;

// Every cell of the leaderboard: the rank badge, the creator in semi-bold,
// the business after its icon, the role chip and the count in blue.
class LeaderboardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class's paint is not called, so this method draws no selection, focus or
    // background. The painter is shared with the cells drawn after this one, hence the save and
    // restore around the work.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect.adjusted(kPad, 0, -kPad, 0);
        p->save();
        p->setPen(tokens::color(tokens::kBorderGrey));
        // The line spans the full cell, not the padded one, so that the pieces of neighbouring
        // cells meet in one rule under the row.
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const QString text = index.data().toString();
        switch (index.column()) {
        case AnalyticsLeaderboardModel::Rank:
            paintRank(*p, cell, index.data().toInt());
            break;
        case AnalyticsLeaderboardModel::Creator:
            paintText(*p, cell, text, dt::font(13, 600), tokens::color(tokens::kTextOnSurface), Qt::AlignLeft);
            break;
        case AnalyticsLeaderboardModel::Business: {
            const QRectF icon(cell.left(), cell.center().y() - 8, 16, 16);
            icons::paint(*p, icon, QStringLiteral("table_chart"), tokens::color(tokens::kSecondaryGrey));
            // The text starts 22 px in: the 16 px icon and a 6 px gap. Moving the left edge also
            // narrows the rectangle, so the text is shortened to the room that is left.
            paintText(*p, cell.adjusted(22, 0, 0, 0), text, dt::font(13, 400), tokens::color(tokens::kTextOnSurface),
                Qt::AlignLeft);
            break;
        }
        case AnalyticsLeaderboardModel::Role:
            // This column gets one share of nine, so the chip takes insets of 6 and 2 px in place
            // of 12 and 12, which gives it 16 px more.
            paintRole(*p, option.rect.adjusted(6, 0, -2, 0), text);
            break;
        case AnalyticsLeaderboardModel::Count:
            paintText(*p, cell, text, dt::font(13, 700), tokens::color(tokens::kBrandBlue), Qt::AlignRight);
            break;
        }
        p->restore();
    }

private:
    // Text is shortened with the same font and width it is drawn with; a different font in either
    // place would cut it too early or let it run over.
    static void paintText(
        QPainter& p, const QRect& rect, const QString& text, const QFont& font, const QColor& color, Qt::Alignment h)
    {
        p.setFont(font);
        p.setPen(color);
        p.drawText(rect, int(h | Qt::AlignVCenter), dt_paint_cache::elided(text, font, rect.width()));
    }
    // The badge is a 28 px circle, centred in height and painted through the cache. The key names
    // the rank and the colour, which are all the lambda captures; any further input has to join
    // the key, or a picture made for another value could be reused.
    static void paintRank(QPainter& p, const QRect& cell, int rank)
    {
        const QColor fill = analytics_board::rankColor(rank);
        const QPoint at(cell.left(), cell.center().y() - 14);
        dt_paint_cache::drawCached(
            p, at, QSize(28, 28), QStringLiteral("daRank|%1|%2").arg(rank).arg(fill.rgba()), [rank, fill](QPainter& q) {
                q.setRenderHint(QPainter::Antialiasing);
                q.setPen(Qt::NoPen);
                q.setBrush(fill);
                q.drawEllipse(QRectF(0, 0, 28, 28));
                q.setPen(Qt::white);
                // From 100 on, the number has three digits and takes the smaller font to fit the
                // circle.
                q.setFont(dt::font(rank >= 100 ? 10 : 12, 700));
                q.drawText(QRectF(0, 0, 28, 28), Qt::AlignCenter, QString::number(rank));
            });
    }
    // The chip is as wide as its shortened text plus 12 px, but no wider than the cell: a 40 px
    // text in a 100 px cell gives 52. The colour comes from the full role name, so shortening the
    // text does not change it.
    static void paintRole(QPainter& p, const QRect& cell, const QString& role)
    {
        const QFont font = dt::font(11, 600);
        const QString shown = dt_paint_cache::elided(role, font, cell.width() - 12);
        const int width = std::min(cell.width(), int(dt_paint_cache::advance(shown, font)) + 12);
        const QColor color = analytics_board::roleColor(role);
        const QPoint at(cell.left(), cell.center().y() - 11);
        // A very narrow column can make the width zero or negative, so the picture's size is held
        // at 1 px or more.
        dt_paint_cache::drawCached(p, at, QSize(std::max(width, 1), 22),
            QStringLiteral("daRole|%1|%2|%3").arg(shown).arg(color.rgba()).arg(width), [=](QPainter& q) {
                q.setRenderHint(QPainter::Antialiasing);
                QColor fill = color;
                fill.setAlphaF(0.12);
                q.setPen(Qt::NoPen);
                q.setBrush(fill);
                q.drawRoundedRect(QRectF(0, 0, width, 22), 11, 11);
                q.setPen(color);
                q.setFont(font);
                q.drawText(QRectF(0, 0, width, 22), Qt::AlignCenter, shown);
            });
    }
};

// The columns share the table's width 1 : 3 : 3 : 1 : 1.
class LeaderboardTable : public DtTableView {
public:
    using DtTableView::DtTableView;

protected:
    // The base class handles the event first, then the sections are set from the viewport's width,
    // which is the room the columns really have.
    void resizeEvent(QResizeEvent* event) override
    {
        DtTableView::resizeEvent(event);
        const int total = viewport()->width();
        int shares = 0;
        for (int s : AnalyticsLeaderboardModel::kShares)
            shares += s;
        int used = 0;
        for (int c = 0; c < int(AnalyticsLeaderboardModel::kShares.size()); ++c) {
            const bool last = c + 1 == int(AnalyticsLeaderboardModel::kShares.size());
            // Integer division rounds down, so the last column takes what remains and no gap is
            // left. For 905 px the widths are 100, 301, 301, 100 and 103.
            const int w = last ? total - used : total * AnalyticsLeaderboardModel::kShares[c] / shares;
            horizontalHeader()->resizeSection(c, w);
            used += w;
        }
    }
};

class LeaderboardFooter : public QWidget {
public:
    LeaderboardFooter(DashboardAnalyticsController* c, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("analyticsLeaderboardFooter"));
        auto* row = box::row(this, QMargins(16, 10, 16, 12), 0);
        auto* showing = dt::label(QString(), 12, 400, tokens::kSecondaryGrey, this);
        showing->setObjectName(QStringLiteral("analyticsShowing"));
        auto* count = dt::label(QString(), 12, 600, tokens::kBrandBlue, this);
        count->setObjectName(QStringLiteral("analyticsShowingCount"));
        row->addWidget(showing);
        row->addWidget(count);
        row->addStretch(1);
        // Both arrows read the page at the moment of the click, not when the footer was built. The
        // load is started on the controller's lifetime, not on the footer's.
        auto* previous = new DtIconButton(
            QStringLiteral("chevron_left"), 20, tokens::color(tokens::kTextOnSurface),
            [c] { c->lifetime().start(c->goToLeaderboardPage(c->leaderboard.state.page.peek() - 1)); }, this);
        previous->setObjectName(QStringLiteral("analyticsPreviousPage"));
        auto* pageText = dt::label(QString(), 12, 500, tokens::kTextOnSurface, this);
        pageText->setObjectName(QStringLiteral("analyticsPageText"));
        auto* next = new DtIconButton(
            QStringLiteral("chevron_right"), 20, tokens::color(tokens::kTextOnSurface),
            [c] { c->lifetime().start(c->goToLeaderboardPage(c->leaderboard.state.page.peek() + 1)); }, this);
        next->setObjectName(QStringLiteral("analyticsNextPage"));
        row->addWidget(previous);
        row->addSpacing(8);
        row->addWidget(pageText);
        row->addSpacing(8);
        row->addWidget(next);
        // The arrows are enabled by the same values the texts show: on page 2 of 6 both work, and
        // on page 1 of 0 neither does.
        core::watch(m_lifetime, [=] {
            const int page = c->leaderboard.state.page.value();
            const qint64 pages = c->leaderboardTotalPages.value();
            const qint64 total = c->leaderboard.state.total.value();
            showing->setText(QStringLiteral("Showing top %1 results from Page %2 of ").arg(c->pageSize).arg(page));
            count->setText(QString::number(total));
            pageText->setText(QStringLiteral("Page %1 of %2").arg(page).arg(pages));
            previous->setEnabled(page >= 2);
            next->setEnabled(page < pages);
        });
    }

private:
    // Holds the watch above. As a member it is destroyed before the QWidget base deletes the
    // labels and buttons that the watch writes to.
    core::Lifetime m_lifetime;
};

} // namespace

// The model stays the caller's, since a Qt view does not take ownership of it.
DtTableView* createAnalyticsLeaderboardTable(AnalyticsLeaderboardModel* model, QWidget* parent)
{
    auto* table = new LeaderboardTable(parent);
    table->setObjectName(QStringLiteral("analyticsLeaderboardTable"));
    table->setModel(model);
    // setItemDelegate does not take ownership either, so the table is made the delegate's parent.
    table->setItemDelegate(new LeaderboardDelegate(table));
    table->setRowHeight(AnalyticsLeaderboardModel::kRowHeight);
    // No scroll bars are needed: the columns fill the width exactly, and the screen sets the
    // table's height from its row count and kRowHeight.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFrameShape(QFrame::NoFrame);
    return table;
}

QWidget* createAnalyticsLeaderboardFooter(DashboardAnalyticsController* controller, QWidget* parent)
{
    return new LeaderboardFooter(controller, parent);
}
