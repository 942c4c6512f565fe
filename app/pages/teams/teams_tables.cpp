/*
 * Turns teams and roles into table cells and draws them in a frozen-column view that passes clicks
 * on as signals. The models hold one page of rows; their static sorted() functions order a list by
 * column key through the comparers below. Row actions travel as "icon|label|colour" texts: a model
 * returns them for ActionsRole, and TeamsActionsDelegate splits them again to paint, hit-test and
 * show tooltips. All three use TeamsTableView::actionRect, so what is drawn and what can be
 * clicked stay in the same place.
 */
#include "pages/teams/teams_tables.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_cell_looks.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_status_circle_delegate.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/cell_text.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/phone_numbers.h"
#include "utils/plain_text.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Frozen: 16 + 44, 15 + 200 + 16; scrolling: 15 before each column, 12 after the last.
constexpr DtColumnSpec kTeamColumns[TeamTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 231 },
    { "Company", "company", 215 },
    { "Email", "email", 255 },
    { "Role", "role", 125 },
    { "Phone", "phone", 155 },
    { "Total Leads", "leads", 125 },
    { "Status Count", "status", 145 },
    { "Country", "country", 125 },
    { "Admin", "", 95, Qt::AlignHCenter },
    { "Created At", "created", 145 },
    { "Actions", "", 117, Qt::AlignHCenter },
};

// Widths must add up to the constants in the header: 60 + 335 = 395 frozen, 215 + 146 = 361
// scrolling. The second texts are the keys compareRolesBy knows.
constexpr DtColumnSpec kRoleColumns[RoleTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 335 },
    { "Permissions Count", "perm", 215 },
    { "Actions", "", 146 },
};

// Side of an action's square tap area in pixels. With the gap of 4, neighbouring areas start 32
// apart.
constexpr int kTeamsActionBox = 28;

// Both the Status Count cell and its sort key come from here, so the order agrees with the numbers
// shown.
qint64 teamStatusSum(const Team& t)
{
    return t.status_counts.willingToMeet + t.status_counts.notStarted + t.status_counts.inProgress;
}

// Returns below, at or above zero for a before, equal to or after b, always in ascending sense;
// the direction is left to sortedBy. Names, emails and the like ignore case. Phone and created
// compare the stored text, not the formatted text in the cell. An unknown key makes all rows
// equal.
int compareTeamsBy(const QString& key, const Team& a, const Team& b)
{
    const auto text = &DtRecordTableModel::compareText;
    auto num = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (key == u"name")
        return text(a.name.toLower(), b.name.toLower());
    if (key == u"company")
        return text(a.businessName.toLower(), b.businessName.toLower());
    if (key == u"email")
        return text(a.email.toLower(), b.email.toLower());
    if (key == u"role")
        return text(a.userType.toLower(), b.userType.toLower());
    if (key == u"phone")
        return text(a.contact, b.contact);
    if (key == u"leads")
        return num(a.leads_count, b.leads_count);
    if (key == u"status")
        return num(teamStatusSum(a), teamStatusSum(b));
    if (key == u"country")
        return text(a.country.toLower(), b.country.toLower());
    if (key == u"created")
        return text(a.createdOn, b.createdOn);
    return 0;
}

int compareRolesBy(const QString& key, const RoleModel& a, const RoleModel& b)
{
    if (key == u"name")
        return DtRecordTableModel::compareText(a.name.toLower(), b.name.toLower());
    if (key == u"perm")
        return a.permissions.size() < b.permissions.size() ? -1 : (a.permissions.size() > b.permissions.size() ? 1 : 0);
    return 0;
}

struct TeamsAction {
    QString icon, label;
    QRgb colour;
};

// An entry that doesn't split into exactly three parts is dropped, so an icon name or label must
// not contain "|". Cells without actions give an empty list, and then nothing is painted or
// clickable.
QList<TeamsAction> teamsActionsOf(const QModelIndex& index)
{
    QList<TeamsAction> out;
    for (const QString& entry : index.data(TeamTableModel::ActionsRole).toStringList()) {
        const QStringList parts = entry.split(u'|');
        if (parts.size() == 3)
            out.append({ parts[0], parts[1], parts[2].toUInt() });
    }
    return out;
}

// The Actions cell: icons side by side, each a tap area with its label as tooltip.
class TeamsActionsDelegate : public DtCellDelegate {
public:
    std::function<void(int row, const QString& action)> onTap;
    bool centred = false;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QList<TeamsAction> actions = teamsActionsOf(index);
        p->setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < actions.size(); ++i) {
            const QRect r = TeamsTableView::actionRect(option.rect, i, int(actions.size()), centred);
            // A 16 px icon in the middle of its 28 px area, leaving about 6 px around it that
            // still takes the click. fromRgba keeps the alpha byte of the colour.
            icons::paint(*p, QRectF(r.center().x() - 8 + 0.5, r.center().y() - 8 + 0.5, 16, 16), actions[i].icon,
                QColor::fromRgba(actions[i].colour));
        }
    }
    // A left press on an icon is consumed without acting; the action runs on the release. Other
    // buttons and the gaps between icons return false and are left to the view. The type check
    // must come first, as the cast below holds for mouse events only.
    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QList<TeamsAction> actions = teamsActionsOf(index);
        for (int i = 0; i < actions.size(); ++i) {
            if (mouse->button() != Qt::LeftButton
                || !TeamsTableView::actionRect(option.rect, i, int(actions.size()), centred)
                        .contains(mouse->position().toPoint()))
                continue;
            if (event->type() == QEvent::MouseButtonRelease && onTap)
                onTap(index.row(), actions[i].label);
            return true;
        }
        return false;
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        const QList<TeamsAction> actions = teamsActionsOf(index);
        for (int i = 0; event->type() == QEvent::ToolTip && i < actions.size(); ++i)
            if (TeamsTableView::actionRect(option.rect, i, int(actions.size()), centred).contains(event->pos())) {
                // A lone icon shows no tooltip, but the event still counts as handled, so the base
                // class doesn't show one either.
                if (actions.size() > 1)
                    QToolTip::showText(event->globalPos(), plainToolTip(actions[i].label), view);
                return true;
            }
        return DtCellDelegate::helpEvent(event, view, option, index);
    }
};

// The colour is written as a decimal number, which toUInt() in teamsActionsOf reads back. Opaque
// red, 0xFFFF0000, becomes "4294901760".
QString teamsActionEntry(const char* icon, const char* label, QRgb colour)
{
    return QStringLiteral("%1|%2|%3").arg(QLatin1String(icon), QLatin1String(label)).arg(colour);
}

} // namespace

TeamTableModel::TeamTableModel(QObject* parent)
    : DtPageRowsTableModel(kTeamColumns, parent)
{
}

QList<Team> TeamTableModel::sorted(QList<Team> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareTeamsBy);
}

// Looks for a part of the text, ignoring case, so "Sub-Admin" and "Master Admin" both count.
bool TeamTableModel::isAdmin(const Team& t)
{
    const QString type = t.userType.toLower();
    return type.contains(u"admin") || type.contains(u"master");
}

// Both lists run parallel to m_rows, and display() indexes them by row. They must be rebuilt whole
// on each fill, or cells would show another member's date or phone.
void TeamTableModel::rowsSet()
{
    m_created.clear();
    m_phones.clear();
    for (const Team& t : std::as_const(m_rows)) {
        m_created << shortLocalDate(t.createdOn);
        m_phones << orDash(phone::displayed(t.contact));
    }
}

// Admin returns a bool rather than text, for the status circle delegate. The check box and Actions
// columns have no display value; the actions come from styled().
QVariant TeamTableModel::display(int row, int column) const
{
    const Team& t = m_rows.at(row);
    switch (column) {
    case Name:
        return orDash(t.name);
    case Company:
        return orDash(t.businessName);
    case Email:
        return orDash(t.email);
    case Role:
        return orDash(t.userType);
    case Phone:
        return m_phones.at(row);
    case Leads:
        return QString::number(t.leads_count);
    case Status:
        return QString::number(teamStatusSum(t));
    case Country:
        return orDash(t.country);
    case Admin:
        return isAdmin(t);
    case Created:
        return m_created.at(row);
    default:
        return {};
    }
}

QVariant TeamTableModel::styled(int row, int column, int role) const
{
    switch (role) {
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return column == Name ? dt::nameLook(role) : QVariant();
    case Qt::ToolTipRole:
        return column == Email || column == Company ? QVariant(plainToolTip(display(row, column).toString()))
                                                    : QVariant();
    case Qt::BackgroundRole:
        // Selection is passed on for the two frozen columns only; the scrolling part of a selected
        // row keeps its plain stripe. The role table marks the whole row.
        return stripe(row, column < kFrozenColumns && isSelected(m_rows.at(row).id));
    case ActionsRole:
        return column == Actions
            ? QVariant(QStringList { teamsActionEntry("delete_outline", "Delete", tokens::kDangerRed) })
            : QVariant();
    default:
        return {};
    }
}

RoleTableModel::RoleTableModel(QObject* parent)
    : DtPageRowsTableModel(kRoleColumns, parent)
{
}

QList<RoleModel> RoleTableModel::sorted(QList<RoleModel> rows, const QString& key, bool ascending)
{
    return sortedBy(std::move(rows), key, ascending, compareRolesBy);
}

// Compares the whole trimmed name, unlike isAdmin: " Sub-Admin " is a system role, "Admin
// Assistant" is not and keeps its Edit and Delete.
bool RoleTableModel::isSystemRole(const RoleModel& role)
{
    const QString n = role.name.trimmed().toLower();
    return n == u"admin" || n == u"master" || n == u"partner" || n == u"sub-admin";
}

QVariant RoleTableModel::display(int row, int column) const
{
    const RoleModel& r = m_rows.at(row);
    if (column == Name)
        return orDash(r.name);
    if (column == Permissions)
        return QString::number(r.permissions.size());
    return {};
}

QVariant RoleTableModel::styled(int row, int column, int role) const
{
    const RoleModel& r = m_rows.at(row);
    switch (role) {
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return column == Name ? dt::nameLook(role) : QVariant();
    case Qt::BackgroundRole:
        return stripe(row, isSelected(r.id));
    // Uses the member table's role number so that one delegate class can read either model.
    case TeamTableModel::ActionsRole:
        if (column != Actions)
            return {};
        {
            QStringList actions { teamsActionEntry("visibility", "View", tokens::kBrandBlue) };
            if (!isSystemRole(r))
                actions << teamsActionEntry("edit", "Edit", tokens::kBrandBlue)
                        << teamsActionEntry("delete_outline", "Delete", tokens::kDangerRed);
            return actions;
        }
    default:
        return {};
    }
}

TeamsTableView::TeamsTableView(DtRecordTableModel* model, int frozenColumns, int frozenWidth, int scrollWidth,
    int rowHeight, int nameColumn, int actionsColumn, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = box::column(this, QMargins(0, 0, 0, 0));
    // The view takes the model over, so a caller must not delete it or share it with another view.
    model->setParent(this);
    m_shell = new DtFrozenTableShell(this);
    m_shell->setFrozenWidth(frozenWidth);
    m_shell->setScrollMinWidth(scrollWidth);
    m_shell->setRowHeight(rowHeight);
    m_shell->setFlush(true);
    // The rows are sorted outside the view; a header click only goes out as sortClicked, and
    // setSortState brings the resulting order back.
    m_shell->setLocalSort(false);
    m_shell->setModel(model, frozenColumns);
    m_shell->setColumnDelegate(0, new DtCheckBoxDelegate(m_shell));
    // Name is column 1 in both models, so the column number alone can't tell them apart; the cast
    // keeps avatars to the member table. The Admin column likewise exists only there.
    if (nameColumn == TeamTableModel::Name && dynamic_cast<TeamTableModel*>(model))
        m_shell->setColumnDelegate(nameColumn, new DtAvatarDelegate(28, m_shell));
    if (dynamic_cast<TeamTableModel*>(model))
        m_shell->setColumnDelegate(TeamTableModel::Admin, new DtStatusCircleDelegate(22, m_shell));
    auto* actions = new TeamsActionsDelegate(m_shell);
    actions->centred = dynamic_cast<TeamTableModel*>(model) != nullptr;
    actions->onTap = [this](int row, const QString& action) { Q_EMIT actionClicked(row, action); };
    m_shell->setColumnDelegate(actionsColumn, actions);
    layout->addWidget(m_shell);

    connect(m_shell->frozenView(), &QAbstractItemView::clicked, this, [this, nameColumn](const QModelIndex& i) {
        if (i.column() == nameColumn)
            Q_EMIT nameClicked(i.row());
    });
    connect(
        m_shell, &DtFrozenTableShell::sortRequested, this, [this](int column, bool) { Q_EMIT sortClicked(column); });
    // Section 0 is the check box column, so its header stands for selecting all.
    connect(m_shell->frozenView()->header(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 0)
            Q_EMIT selectAllClicked();
    });
}

void TeamsTableView::setSortState(int column, bool ascending)
{
    m_shell->setSortState(column, ascending);
}

// Three actions from the left start at 15, 47 and 79 px into the cell. Centred, one action in a
// cell 117 wide and 52 high at (0, 0) has its centre at (58, 25), which gives x = 58 - 14 + 1 = 45
// and y = 25 - 14 + 1 = 12. The + 1 makes up for QRect::center() rounding down in cells of even
// size.
QRect TeamsTableView::actionRect(const QRect& cell, int i, int count, bool centred)
{
    const int span = count * kTeamsActionBox + (count - 1) * 4;
    const int left0 = centred ? cell.center().x() - span / 2 + 1 : cell.left() + 15;
    const int left = left0 + i * (kTeamsActionBox + 4);
    return { left, cell.center().y() - kTeamsActionBox / 2 + 1, kTeamsActionBox, kTeamsActionBox };
}
