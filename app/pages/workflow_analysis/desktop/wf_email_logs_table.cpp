/*
 * Supplies the e-mail logs table with its texts, colours and painted cells. The model holds one
 * page of logs, replaced whole by setLogs(), and answers each cell by column and role. The
 * delegate paints columns 3 and 6 from two answers: the display role gives the words, the user
 * role the raw status or the opened flag that chooses the look.
 */
#include "pages/workflow_analysis/desktop/wf_email_logs_table.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/workflow_analysis/desktop/wf_cell_pill.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/locale_format.h"

#include <QPainter>

#include <array>

namespace {

// The text columns keep their shares (2, 2 and 3) of what the fixed ones
// leave at the narrowest page; the fixed ones hold their content and the
// cells' padding.
constexpr std::array<DtColumnSpec, 7> kEmailLogColumns { {
    { "NODE", "", 160 },
    { "TO EMAIL", "", 160 },
    { "SUBJECT", "", 240 },
    { "STATUS", "", 100 },
    { "SCHEDULED AT", "", 125 },
    { "SENT AT", "", 125 },
    { "OPENED", "", 120 },
} };

// The status pill and the opened marker of a log row.
class EmailLogDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = contentRect(option);
        const QColor bg = background(option, index);
        const QString text = index.data().toString();
        // The look is chosen by the raw status, not by the shown text, which is a dash for an
        // empty one.
        if (index.column() == 3) {
            const auto look = WfEmailLogsModel::statusLook(index.data(Qt::UserRole).toString());
            wf_cell::paintPill(*p, cell, text, tokens::color(look.text), tokens::color(look.ground), 11, bg);
            return;
        }
        // Only column 6 is left here: the delegate is set on 3 and 6 alone. An opened log gets the
        // icon and green words, any other the grey pill below.
        if (index.data(Qt::UserRole).toBool()) {
            const QFont f = dt::font(12, 600);
            const QColor green = tokens::color(tokens::kPositiveGreen);
            icons::paint(
                *p, QRectF(cell.left(), cell.center().y() - 8, 16, 16), QStringLiteral("mark_email_read"), green);
            p->setFont(f);
            p->setPen(green);
            // The words start after the 16 px icon and a space of 4.
            p->drawText(cell.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            return;
        }
        wf_cell::paintPill(
            *p, cell, text, tokens::color(tokens::kSecondaryGrey), tokens::color(tokens::kBrainBubbleGrey), 6, bg);
    }
};

} // namespace

const DtWorkspacePage::Table WfEmailLogsModel::kTable { QStringLiteral("wfEmailLogsTable"), 1, 160, 870, 44, -1 };

WfEmailLogsModel::WfEmailLogsModel(QObject* parent)
    : DtRecordTableModel(kEmailLogColumns, parent, false)
{
}

void WfEmailLogsModel::setLogs(QList<WorkflowEmailLogModel> logs)
{
    // The whole page is swapped, so views must drop the indexes and rows they hold; the list may
    // change only between the two reset calls.
    beginResetModel();
    m_logs = std::move(logs);
    endResetModel();
}

int WfEmailLogsModel::rowCount(const QModelIndex& parent) const
{
    // A table's rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_logs.size());
}

WfEmailLogsModel::StatusLook WfEmailLogsModel::statusLook(const QString& status)
{
    // The case does not matter: "Bounced" and "bounced" both give the red pair. A status not
    // listed here, an empty one too, falls to the neutral grey.
    const QString s = status.toLower();
    if (s == u"sent" || s == u"delivered")
        return { tokens::kChipGreenFill, tokens::kChipGreenText };
    if (s == u"failed" || s == u"bounced")
        return { tokens::kChipRedFill, tokens::kErrorRed };
    if (s == u"pending" || s == u"queued")
        return { tokens::kDelayNodeFill, tokens::kChipAmberText };
    return { tokens::kBrainBubbleGrey, tokens::kTextBody };
}

QColor WfEmailLogsModel::statusColour(const QString& status)
{
    return tokens::color(statusLook(status).text);
}

void WfEmailLogsModel::paintCells(DtFrozenTableShell* table)
{
    // One delegate serves both columns, with the table as its parent. The numbers here, in
    // paintContent() and in data() must follow the order of kEmailLogColumns.
    auto* delegate = new EmailLogDelegate(table);
    table->setColumnDelegate(3, delegate);
    table->setColumnDelegate(6, delegate);
}

QString WfEmailLogsModel::timeText(const std::optional<QDateTime>& at)
{
    // A log not yet scheduled or sent has no time and shows a dash; else the time is turned to
    // local before it is formatted.
    return at ? locale_format::formatShort(app_clock::local(*at), u"MMM d, HH:mm") : QStringLiteral("\u2014");
}

QVariant WfEmailLogsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_logs.size())
        return {};
    const WorkflowEmailLogModel& l = m_logs[index.row()];
    // The roles with answers of their own come first; whatever is left except the display role
    // gets an empty value, so the view uses its default.
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == Qt::ForegroundRole && index.column() == 3)
        return statusColour(l.status);
    if (role == Qt::UserRole && index.column() == 3)
        return l.status;
    // A bool for the delegate, so the marker does not hang on the wording of the shown text.
    if (role == Qt::UserRole && index.column() == 6)
        return l.isOpened;
    if (role == Qt::ForegroundRole && index.column() == 0)
        return tokens::color(tokens::kTextOnSurface);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return orDash(l.nodeDescription);
    case 1:
        return orDash(l.toEmail);
    case 2:
        return orDash(l.subject);
    case 3:
        return orDash(l.status);
    case 4:
        return timeText(l.scheduledAt);
    case 5:
        return timeText(l.sentAt);
    case 6:
        return l.isOpened ? QStringLiteral("Opened") : QStringLiteral("Not Opened");
    }
    return {};
}
