/*
 * Puts a contacts model into a frozen-column shell, gives its columns their delegates and turns
 * clicks into signals that carry a row number or a sort key. The kind chosen at construction
 * decides whether call chips exist and which row actions are offered. Nothing here changes a
 * contact or reorders rows: the owner answers the signals, then feeds the model and the sort arrow
 * back in.
 */
#include "pages/contacts/contacts_table.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QVBoxLayout>

ContactsTable::ContactsTable(ContactsTableModel::Kind kind, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = box::column(this, QMargins(0, 0, 0, 0));
    m_model = new ContactsTableModel(kind, this);
    m_shell = new DtFrozenTableShell(this);
    m_shell->setObjectName(QStringLiteral("contactsTableShell"));
    m_shell->setFrozenWidth(ContactsTableModel::kFrozenWidth);
    m_shell->setScrollMinWidth(ContactsTableModel::kScrollWidth);
    m_shell->setRowHeight(ContactsTableModel::kRowHeight);
    // The shell must not reorder rows itself, since the table holds rows already sorted and sliced
    // elsewhere. A header click only leads to sortClicked().
    m_shell->setLocalSort(false);
    m_shell->setModel(m_model, ContactsTableModel::kFrozenColumns);
    m_shell->setColumnDelegate(ContactsTableModel::Select, new DtCheckBoxDelegate(m_shell));
    m_shell->setColumnDelegate(ContactsTableModel::Name, new DtAvatarDelegate(28, m_shell));
    layout->addWidget(m_shell);

    QList<DtHoverAction> actions;
    // Only Workspace tables get chip delegates. For Master both pointers stay null, the call
    // columns are plain text and the one row action is "view".
    if (kind == ContactsTableModel::Kind::Workspace) {
        DtOptionChipConfig status;
        status.placeholder = QStringLiteral("Call Status");
        status.tooltip = QStringLiteral("Change Call Status");
        m_status = new DtOptionChipDelegate(status, m_shell);
        DtOptionChipConfig remark;
        remark.placeholder = QStringLiteral("Call Remark");
        remark.tooltip = QStringLiteral("Change Call Remark");
        m_remark = new DtOptionChipDelegate(remark, m_shell);
        m_shell->setColumnDelegate(ContactsTableModel::CallStatus, m_status);
        m_shell->setColumnDelegate(ContactsTableModel::CallRemark, m_remark);
        // Both chips end in the same signal; its last argument is true for the call status and
        // false for the remark. The persistent index follows its row if others are inserted or
        // removed meanwhile.
        connect(m_status, &DtOptionChipDelegate::valueChosen, this,
            [this](const QPersistentModelIndex& i, const QString& v) { Q_EMIT callValueChosen(i.row(), v, true); });
        connect(m_remark, &DtOptionChipDelegate::valueChosen, this,
            [this](const QPersistentModelIndex& i, const QString& v) { Q_EMIT callValueChosen(i.row(), v, false); });
        actions = { { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
            { QStringLiteral("message"), QStringLiteral("chat"), QStringLiteral("Message") },
            { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                QColor::fromRgba(tokens::kDestructiveRed) } };
    } else {
        actions = { { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") } };
    }
    auto* hover = new DtHoverActionsDelegate(actions, m_shell);
    m_shell->setColumnDelegate(ContactsTableModel::Actions, hover);
    connect(hover, &DtHoverActionsDelegate::triggered, this,
        [this](const QString& key, const QPersistentModelIndex& i) { Q_EMIT actionTriggered(key, i.row()); });

    // The name column lies in the frozen part, so only that view is listened to. Clicks in the
    // check box column are not reported here.
    connect(m_shell->frozenView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == ContactsTableModel::Name)
            Q_EMIT nameClicked(i.row());
    });
    // The direction sent by the shell is dropped: listeners get only the key, decide the order
    // themselves and show it through setSortState().
    connect(m_shell, &DtFrozenTableShell::sortRequested, this,
        [this](int column, bool) { Q_EMIT sortClicked(ContactsTableModel::sortKey(column)); });
}

ContactsTable::~ContactsTable() = default;

void ContactsTable::setCallOptions(const QList<DtChipOption>& statuses, const QList<DtChipOption>& remarks)
{
    // Null in Master tables, where the call changes nothing but still repaints.
    if (m_status)
        m_status->setOptions(statuses);
    if (m_remark)
        m_remark->setOptions(remarks);
    // New options can change how a chip looks without any model data changing, so the views are
    // told to repaint directly.
    m_shell->frozenView()->viewport()->update();
    m_shell->scrollView()->viewport()->update();
}

void ContactsTable::setSortState(const QString& key, bool ascending)
{
    // The reverse of the header click: the key is turned back into a column, so the arrow shows
    // what the owner really sorted by.
    m_shell->setSortState(ContactsTableModel::columnOf(key), ascending);
}
