#pragma once

// The table pieces of the team performance page: one row per member with
// its leads, deals and win rate in a frozen-column table, the select-all
// and row boxes over a selection the page owns, the sortable headers whose
// clicks the page sorts by, and the placeholder for a page with no members.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "models/dashboard/team_member.h"

#include <QColor>
#include <QWidget>

#include <functional>

class DtFrozenTableShell;

namespace team_performance {

// The win rate rounded to a whole number with "%" (72.5 gives 73%); "—"
// for none, or one outside 0 to 100.
QString winRateText(double winRate);
// The band's colour: 90 and up, 70 and up, 50 and up, else (or not a number) red.
QColor winRateColor(double winRate);
// One of five colours by the id (never negative).
QColor avatarColor(qint64 id);
// "Active" with leads or deals, else "Inactive"; "—" when the figures that
// would tell are missing.
QString activityText(const TeamMember& member);
// The select-all box: checked when every shown id is selected.
bool allShownSelected(const QList<qint64>& shown, const QList<qint64>& selected);
// A click on the select-all box: shown ids out when all were in, else the
// missing ones added in display order; ids not shown are left alone.
QList<qint64> toggleAllShown(const QList<qint64>& shown, QList<qint64> selected);

} // namespace team_performance

class TeamPerformanceTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Select, Member, Email, Leads, DealsWon, DealsTotal, WinRate, Activity, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 351;
    static constexpr int kScrollWidth = 982;
    static constexpr int kRowHeight = 56;
    enum Roles { PillColorRole = Qt::UserRole + 720, AvatarColorRole };

    explicit TeamPerformanceTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);

    void setRows(QList<TeamMember> rows);
    const TeamMember& memberAt(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<TeamMember> m_rows;
};

// The table over the page's rows and selection; sort clicks go to `onSort`
// with the column's key.
class TeamPerformanceTable : public QWidget {
    Q_OBJECT
public:
    TeamPerformanceTable(
        core::RxList<qint64>* selected, std::function<void(const QString&)> onSort, QWidget* parent = nullptr);
    // The table and its cell delegates alone, for a list workspace that
    // wires the boxes, the select-page box and the sort clicks.
    explicit TeamPerformanceTable(QWidget* parent);

    void setRows(QList<TeamMember> rows, const QString& sortKey, bool ascending);
    TeamPerformanceTableModel* model() const { return m_model; }
    DtFrozenTableShell* shell() const { return m_shell; }

protected:
    // The scrolling part's resizes share its width out again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::RxList<qint64>* m_selected;
    TeamPerformanceTableModel* m_model;
    DtFrozenTableShell* m_shell;
    core::Lifetime m_lifetime { this };
};

// What the table area shows when the page has no members at all.
class TeamPerformanceEmpty : public QWidget {
    Q_OBJECT
public:
    explicit TeamPerformanceEmpty(QWidget* parent = nullptr);
};
