#pragma once

// The analytics page's leaderboard: its table of one page of ranked users
// (the kit's table model and view, cells painted by one delegate) and the
// paging texts under it.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/dashboard/dashboard_analytics_model.h"

#include <QColor>
#include <QWidget>

#include <array>

class DashboardAnalyticsController;
class DtTableView;

namespace analytics_board {

// The rank of row `index` (from 0) of page `page` (from 1), ten rows a page.
int rankOf(int page, int index);
// The rank badge's colour: gold for the first, bronze for the third, grey
// for every other rank (the second too).
QColor rankColor(int rank);
// The role chip's colour: "master" and "partner" (in any case) have their
// own; every other role, an empty one too, is blue.
QColor roleColor(const QString& role);

} // namespace analytics_board

class AnalyticsLeaderboardModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Rank, Creator, Business, Role, Count };
    static const std::array<DtColumnSpec, 5> kColumns;
    // The columns' shares of the table's width: 1 : 3 : 3 : 1 : 1.
    static constexpr std::array<int, 5> kShares { 1, 3, 3, 1, 1 };
    static constexpr int kRowHeight = 52;

    explicit AnalyticsLeaderboardModel(QObject* parent = nullptr);

    // The rows of page `page`, in the order received.
    void setPage(const QList<EntityRecord>& rows, int page);
    const EntityRecord& record(int row) const { return m_rows[row]; }
    int rankAt(int row) const { return analytics_board::rankOf(m_page, row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override;

private:
    QList<EntityRecord> m_rows;
    int m_page = 1;
};

// The table: the header band, then a row per record.
DtTableView* createAnalyticsLeaderboardTable(AnalyticsLeaderboardModel* model, QWidget* parent);

// "Showing top 10 results from Page 2 of 57" with the paging arrows and
// "Page 2 of 6", following the controller's paging.
QWidget* createAnalyticsLeaderboardFooter(DashboardAnalyticsController* controller, QWidget* parent);
