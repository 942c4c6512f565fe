#pragma once

// The desktop LinkedIn leads table: one model under the frozen part (box
// and name) and the scrolling part (fourteen columns), 56 px rows, cells
// painted through the paint cache. The texts a cell shows are worked out
// once when the rows are set (times against the clock of that moment), and
// again when the agents arrive.
//
// The journey actions and the pause and delete buttons are drawn in their
// cells; a click on one reports its key and the lead's id (`triggered`).

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_cell_picture.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/linkedin/linkedin_agent_model.h"
#include "models/linkedin/linkedin_leads_model.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QPersistentModelIndex>

#include <array>

namespace linkedin_lead_cells {

struct NextEvent {
    QString countdown; // empty: "—"
    QString step;
};
// The time left to a follow-up still ahead ("in 45m", "in 26h 0m", no day
// unit) and the invite step under it.
NextEvent nextEvent(const LinkedinLeadModel& lead, const QDateTime& now);
// "3d ago", "5h ago", "12m ago", "just now" (a time ahead too); "Never"
// when missing or unparsable.
QString timeAgo(const std::optional<QString>& iso, const QDateTime& now);
// `created_at` as written ("yyyy-MM-dd" of the date in the text, no zone
// change); "—" when missing or unparsable.
QString addedOn(const std::optional<QString>& iso);
// "in 3d" without a follow-up, else its `timeAgo`.
QString followUpChip(const LinkedinLeadModel& lead, const QDateTime& now);
// "Posted", "Pending", "No post".
QString commentLabel(const LinkedinLeadModel& lead);
// The loaded agent's name, else "Agent #" and the id.
QString agentLabel(qint64 agentId, const QList<LinkedinAccountModel>& agents);
// The loaded agent's avatar address; empty when none is loaded.
QString agentAvatar(qint64 agentId, const QList<LinkedinAccountModel>& agents);

} // namespace linkedin_lead_cells

class LinkedinLeadsTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        JobTitle,
        Company,
        Journey,
        NextEvent,
        LastContacted,
        Location,
        Agent,
        AddedOn,
        HotScore,
        Source,
        SdrStatus,
        FollowUp,
        CommentStatus,
        LastAction,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 280;
    static constexpr int kScrollWidth = 1940;
    static constexpr int kRowHeight = 56;
    static const std::array<DtColumnSpec, ColumnCount> kColumns;

    // The role of a cell's second value (the next event's step, the logo or
    // avatar address of the company and agent cells, the paused flag).
    static constexpr int kDetailRole = Qt::UserRole + 600;

    explicit LinkedinLeadsTableModel(QObject* parent = nullptr);

    // The page's rows in order `key` (texts by character code, the agent by
    // id, the score as a number); no key: as given.
    static QList<LinkedinLeadModel> sorted(QList<LinkedinLeadModel> rows, const QString& key, bool ascending);

    void setRows(QList<LinkedinLeadModel> rows, const QDateTime& now = app_clock::now());
    // The cells told from the time (next event, last contacted, follow up)
    // told again at `now`; the changed ones are reported.
    void retime(const QDateTime& now);
    void setAgents(QList<LinkedinAccountModel> agents);
    const QList<LinkedinLeadModel>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override;

private:
    struct Shown {
        linkedin_lead_cells::NextEvent next;
        QString lastContacted;
        QString addedOn;
        QString followUp;
        QString agent;
        QString agentAvatar;
    };
    QList<LinkedinLeadModel> m_rows;
    QList<Shown> m_shown;
    QList<LinkedinAccountModel> m_agents;
};

// Paints the leads table's own cells (every column but the box and the
// name) and reports clicks on the journey icons and the row buttons.
class LinkedinLeadCellDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    explicit LinkedinLeadCellDelegate(int column, QObject* parent = nullptr);

    bool handlesClicks() const override;
    // Where the clickable mark `i` of a cell is drawn (journey icons 0 to 4,
    // the pause and delete buttons 0 and 1).
    static QRect markRect(int column, const QRect& cell, int i);
    // "chat", "monitor", "journey", "pause", "delete"; empty for none.
    static QString keyOf(int column, int mark);
    // The status, follow-up and comment columns draw their value as a pill:
    // its whole text, and where it stands in the cell (cut to the cell when
    // the column is narrower, and then told in full as the cell's tooltip).
    static bool isPillColumn(int column);
    static QString pillText(const QModelIndex& index);
    static QRect pillRect(const QRect& cell, const QString& text);

Q_SIGNALS:
    void triggered(const QString& key, qint64 leadId);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    // The company logo or the agent's avatar, cut to the 24 px circle, or
    // the cell's icon when there is no picture (yet).
    void paintBadge(QPainter& p, const QRect& badge, const QString& url, bool company,
        const QStyleOptionViewItem& option, const QColor& background) const;

    int m_column;
    mutable DtCellPictures m_pictures;
};
