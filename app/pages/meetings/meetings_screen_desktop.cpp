/*
 * Builds the meetings workspace page and the table model behind it. Three tabs share one table
 * shell and one model: when a tab is filled, the controller's loaded meetings pass its filters,
 * then the tab's own test, then the sort, and one page of the result replaces the model's rows.
 * The model turns each meeting into a line of ready texts once, so painting only looks them up.
 * Row taps and the pencil lead to the edit page, the bin to a delete. The controller is held
 * weakly and may vanish, so callbacks test it before use.
 */
#include "pages/meetings/meetings_screen_desktop.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/list/bulk_action.h"
#include "controller/meeting_controller.h"
#include "pages/meetings/meeting_edit_screen_desktop.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/plain_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// One entry per MeetingTableModel::Column, in the same order, as the column number is the index
// into both this table and the texts setRows builds. The second field is the sort key that
// meetingCompare tests for; a key added here needs a branch there, or its rows all compare as
// equal. The check box and the actions have no key.
constexpr DtColumnSpec kMeetingColumns[] = {
    { "", "", 48 },
    { "Event Title", "title", 240 },
    { "Organizer", "organizer", 150 },
    { "Schedule Type", "scheduleType", 140 },
    { "Description", "description", 200 },
    { "Guest(s)", "guests", 100 },
    { "Duration (min)", "duration", 130 },
    { "Time Zone", "timezone", 130 },
    { "GMT", "gmt", 100 },
    { "Date", "date", 120 },
    { "Slot", "slot", 170 },
    { "Created At", "created", 170 },
    { "Actions", "", 90 },
};

// A refused delete is told in the server's words; success goes without a word.
const BulkTexts kMeetingsDeleted { QStringLiteral("deleted"), {}, {}, QStringLiteral("Failed to delete meetings") };

// The two frozen columns together: 48 for the check box and 240 for the title. Change it along
// with their widths in kMeetingColumns.
constexpr int kMeetingFrozenWidth = 288;
constexpr int kMeetingScrollWidth = 1600;
constexpr int kMeetingActionSize = 28;

// Painting and hit testing both take their boxes from here, so a drawn icon and its tap area
// cannot drift apart. Action 0 starts 12 px into the cell and action 1 at 12 + 34 = 46, ending at
// 74 within the 90 px column.
QRect meetingActionRect(const QRect& cell, int action)
{
    const int left = cell.left() + 12 + action * (kMeetingActionSize + 6);
    // The + 1 makes up for QRect::center() rounding down. In a cell 52 high from y 0 the centre is
    // 25, so the box starts at 25 - 14 + 1 = 12 and leaves 12 px above and below.
    return { left, cell.center().y() - kMeetingActionSize / 2 + 1, kMeetingActionSize, kMeetingActionSize };
}

// The Actions cell: the pencil (edit) and the bin (delete).
class MeetingActionsDelegate : public DtCellDelegate {
public:
    // Gets the action's place in paintContent's arrays (0 edit, 1 delete) and the row in the
    // model. It may be left empty; a release is then swallowed without effect.
    std::function<void(int action, int row)> onTap;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        p->setRenderHint(QPainter::Antialiasing);
        const QString names[] = { QStringLiteral("edit"), QStringLiteral("delete") };
        const tokens::Colour colors[] = { tokens::kBrandBlue, tokens::kDangerRed };
        for (int i = 0; i < 2; ++i) {
            const QRect r = meetingActionRect(option.rect, i);
            // The 18 px icon sits inside the 28 px box, so the tap area reaches a few pixels
            // beyond the drawing on each side.
            icons::paint(*p, QRectF(r.center().x() - 8.5, r.center().y() - 8.5, 18, 18), names[i], dt::c(colors[i]));
        }
    }
    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // Press and release are both looked at, as the press has to be claimed as well for a
        // button to keep the whole click to itself.
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < 2; ++i) {
            // Another mouse button, or a point outside this box, moves on to the next action; when
            // neither box matches, the event is left to the view.
            if (mouse->button() != Qt::LeftButton
                || !meetingActionRect(option.rect, i).contains(mouse->position().toPoint()))
                continue;
            // The action runs on the release, so one click calls onTap once although both events
            // return true.
            if (event->type() == QEvent::MouseButtonRelease && onTap)
                onTap(i, index.row());
            return true;
        }
        return false;
    }
};

// Three-way order for one column, negative when a comes first. Names are lowered before comparing
// so that capitals do not split the list. A key without a branch gives 0, which makes all rows
// equal.
int meetingCompare(const QString& key, const MeetingModel& a, const MeetingModel& b)
{
    auto text = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x, y); };
    // Compares instead of subtracting, so large values cannot overflow and turn the order round.
    auto number = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (key == u"title")
        return text(a.eventTitle.toLower(), b.eventTitle.toLower());
    if (key == u"organizer")
        return text(a.organizerName.toLower(), b.organizerName.toLower());
    if (key == u"description")
        return text(a.desc.toLower(), b.desc.toLower());
    if (key == u"timezone")
        return text(a.timezone.toLower(), b.timezone.toLower());
    // The flag counts as 0 or 1, so in ascending order manually booked meetings come before those
    // booked by link.
    if (key == u"scheduleType")
        return number(a.scheduleByLink, b.scheduleByLink);
    if (key == u"guests")
        return number(a.guests.size(), b.guests.size());
    if (key == u"duration")
        return number(a.duration, b.duration);
    if (key == u"gmt")
        return QString::compare(a.gmt, b.gmt) < 0 ? -1 : (a.gmt == b.gmt ? 0 : 1);
    // Dates are compared as the raw text, not as shown. That matches time order as long as the
    // texts share one year-first form: "2024-09-30" sorts before "2024-10-01". The creation time
    // below relies on the same.
    if (key == u"date")
        return QString::compare(a.date, b.date) < 0 ? -1 : (a.date == b.date ? 0 : 1);
    if (key == u"slot")
        return QString::compare(a.slot, b.slot) < 0 ? -1 : (a.slot == b.slot ? 0 : 1);
    if (key == u"created")
        return QString::compare(a.createdAt, b.createdAt) < 0 ? -1 : (a.createdAt == b.createdAt ? 0 : 1);
    return 0;
}

// The filter drawer: title, organizer, status and dates, applied to the loaded meetings.
FilterDrawerBody* createMeetingFilterBody(MeetingController* ctrl)
{
    // The drawer's callbacks get the weak pointer, while the rows below are given addresses of the
    // controller's own fields. ctrl must not be null here; openFilters checks it just before the
    // call.
    QPointer<MeetingController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c,
        [](MeetingController& m) {
            // Clearing the filter is followed by a refresh of the record list, the same pair of
            // steps as the page's clearChips.
            m.clearMeetingFilter();
            m.meetings.state.rows.refresh();
        },
        [](MeetingController& m) { m.applyMeetingFilter(); });
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &ctrl->filterTitleController));
    body->addRow(new FilterTextRow(QStringLiteral("Organizer"), &ctrl->filterOrganizerController));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Status"),
        { QStringLiteral("Scheduled"), QStringLiteral("Completed"), QStringLiteral("Cancelled"),
            QStringLiteral("Upcoming"), QStringLiteral("Past") },
        &ctrl->filterStatus));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Date"), &ctrl->filterFromDate, &ctrl->filterToDate));
    return body;
}

} // namespace

// --- model ---

MeetingTableModel::MeetingTableModel(QObject* parent)
    : DtRecordTableModel(kMeetingColumns, parent)
{
}

QList<MeetingModel> MeetingTableModel::sorted(QList<MeetingModel> rows, const QString& key, bool ascending)
{
    // The list comes in by value and is moved on, so the caller's copy keeps its order.
    return sortedBy(std::move(rows), key, ascending, meetingCompare);
}

QString MeetingTableModel::sortKey(int column)
{
    return sortKeyOf(kMeetingColumns, column);
}

QString MeetingTableModel::guestsText(const MeetingModel& m)
{
    // The plural starts at two: 0 gives the dash, 1 "1 guest" and 3 "3 guests".
    const qsizetype n = m.guests.size();
    if (n == 0)
        return QStringLiteral("—");
    return QString::number(n) + (n > 1 ? QStringLiteral(" guests") : QStringLiteral(" guest"));
}

QString MeetingTableModel::shownDate(const QString& text, bool withTime)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    // Tried in order: a full date and time, then a bare date, then the text as it came. A blank
    // text never gets this far and shows the dash.
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            return text;
        // A date without a readable time is not put through the local clock, so its day cannot
        // shift. The zeros in the format are plain characters and print as "00:00".
        return withTime ? d.toString(QStringLiteral("yyyy-MM-dd 00:00")) : d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QDateTime local = app_clock::local(at);
    return local.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

void MeetingTableModel::setRows(QList<MeetingModel> rows)
{
    // m_rows and m_shown change together between the reset calls, since data() uses one row number
    // for both. Views drop their old indexes on the reset.
    beginResetModel();
    m_rows = std::move(rows);
    m_shown.clear();
    for (const MeetingModel& m : m_rows) {
        // The event title wins, then the internal name, then the dash, so the title cell is not
        // left empty.
        const QString title = !m.eventTitle.isEmpty() ? m.eventTitle : orDashIfBlank(m.internalName);
        // The texts stand in Column order, with empty ones holding the places of the check box and
        // the actions. Leaving one out would shift every later column in data().
        m_shown.append({ QString(), title, orDashIfBlank(m.organizerName),
            m.scheduleByLink ? QStringLiteral("Link") : QStringLiteral("Manually"), orDashIfBlank(m.desc),
            guestsText(m), QString::number(m.duration) + QStringLiteral(" min"), orDashIfBlank(m.timezone),
            orDashIfBlank(m.gmt), shownDate(m.date, false), orDashIfBlank(m.slot), shownDate(m.createdAt, true),
            QString() });
    }
    endResetModel();
}

int MeetingTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MeetingTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case dt::SortValueRole:
        // Sorting by role sees the same text as the display, while the page itself sorts the
        // meetings by their fields through sorted().
        return column == Select ? QVariant() : QVariant(m_shown.at(index.row()).at(column));
    case Qt::CheckStateRole:
        return column == Select ? checkState(index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(column);
    case Qt::ToolTipRole:
        // Just the two free-text columns have a tooltip; it repeats the cell's text in full
        // through plainToolTip.
        return column == Title || column == Description ? QVariant(plainToolTip(m_shown.at(index.row()).at(column)))
                                                        : QVariant();
    case dt::RowIdRole:
        return m_rows.at(index.row()).id;
    default:
        return {};
    }
}

// --- page ---

struct MeetingsScreenDesktop::Private {
    // The model is a child of the page and the shell comes from addTable; the controller belongs
    // elsewhere, hence the QPointer.
    MeetingTableModel* model = nullptr;
    DtFrozenTableShell* shell = nullptr;
    QPointer<MeetingController> ctrl;
};

MeetingsScreenDesktop::MeetingsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("meetingsScreenDesktop"), QStringLiteral("Manage Meetings"),
                          QStringLiteral("Browse, search, and manage meetings"), QStringLiteral("meetingsCard"),
                          QStringLiteral("meetingsBody") },
        parent)
    , d(std::make_unique<Private>())
{
    d->ctrl = meeting_pages::meetingController();
    // The callbacks below copy this weak pointer instead of reaching through the page, so they can
    // be called after the controller is gone and then do nothing.
    QPointer<MeetingController> c(d->ctrl);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New"),
        [] { contact_links::openPage(QStringLiteral("AddMeetingScreenDesktop"), QStringLiteral("Add Meeting")); }, 40);
    add->setObjectName(QStringLiteral("addMeetingButton"));
    addHeaderAction(add);

    d->model = new MeetingTableModel(this);
    d->shell = addTable(d->model,
        { QStringLiteral("meetingsTableShell"), 2, kMeetingFrozenWidth, kMeetingScrollWidth, 52,
            MeetingTableModel::Title });
    auto* actions = new MeetingActionsDelegate(d->shell);
    // The bin's row is checked here because meetingAt does not check it; openMeeting makes the
    // same check itself.
    actions->onTap = [this](int action, int row) {
        if (action == 0)
            openMeeting(row);
        else if (row >= 0 && row < d->model->rowCount())
            deleteRow(d->model->meetingAt(row).id);
    };
    d->shell->setColumnDelegate(MeetingTableModel::Actions, actions);

    QPointer<MeetingsScreenDesktop> guard(this);
    const QString titles[]
        = { QStringLiteral("All Meetings"), QStringLiteral("Instant Meetings"), QStringLiteral("Schedule Via Link") };
    // The tabs differ in title and in the index captured by shownCount and fill. The order of
    // titles is therefore also the meaning of filterByTab's tab number.
    for (int index = 0; index < 3; ++index) {
        Tab tab;
        tab.title = titles[index];
        tab.table = d->shell;
        tab.model = d->model;
        tab.pages = PagesOf::HeldRows;
        tab.emptyText = QStringLiteral("No meetings yet");
        tab.emptyPageText = QStringLiteral("No meetings on this page");
        tab.emptyIcon = QStringLiteral("event_busy");
        tab.emptyWhenNoneShown = true;
        // The tabs narrow the loaded meetings; the footer keeps the server's count.
        tab.totalFromServer = true;
        tab.searchHint = QStringLiteral("Search by event title, description, organizer name");
        tab.pluralNoun = QStringLiteral("meetings");
        tab.singularNoun = QStringLiteral("meeting");
        tab.openRow = [this](int row) { openMeeting(row); };
        // Without a controller the tabs still appear with their texts, but have no list, search,
        // filters or delete.
        if (c) {
            tab.list = &c->meetings;
            // The loaded meetings the filters and this tab pass, sorted here.
            tab.shownCount = [c, index] { return c ? filterByTab(c->filteredMeetings(), index).size() : 0; };
            tab.fill = [c, index, model = d->model](qsizetype first, qsizetype count, const DtSortState& sort) {
                if (!c)
                    return;
                // Sorting covers all the rows that pass, and the page is cut out afterwards;
                // sorting after the cut would order each page by itself. With 60 rows, first 50
                // and count 25, mid() hands over the last 10.
                const QList<MeetingModel> rows
                    = MeetingTableModel::sorted(filterByTab(c->filteredMeetings(), index), sort.key, sort.ascending);
                model->setRows(rows.mid(first, count));
            };
            tab.search = [c](const QString& text) {
                if (c)
                    c->onSearchChanged(text);
            };
            tab.openFilters = [guard, c] {
                if (guard && c)
                    QCoro::connect(showFilterDrawer(guard, createMeetingFilterBody(c)), guard.data(), [] {});
            };
            tab.chips = &c->appliedFilters;
            tab.chipsName = QStringLiteral("meetingFilterChips");
            tab.removeChip = [c](const QString& key, const QVariant&) {
                if (!c)
                    return;
                // The filter's value goes first and the filter is applied after it, so the rows
                // are picked without the removed chip.
                c->removeAppliedFilter(key);
                c->applyMeetingFilter();
            };
            tab.clearChips = [c] {
                if (!c)
                    return;
                c->clearMeetingFilter();
                c->meetings.state.rows.refresh();
            };
            tab.deleteRows = [c](QList<qint64> ids) -> QCoro::Task<> {
                // The frame's own copy: the page (and this lambda) may go meanwhile.
                const QPointer<MeetingController> ctrl = c;
                if (!ctrl)
                    co_return;
                // The list of ids is the coroutine's own parameter, taken by value, so it too
                // outlives the wait.
                const bool deleted = co_await ctrl->deleteRows(ids);
                // Told only when the delete failed, the controller is still there and it left a
                // message. The controller may be destroyed during the wait, which is why it is
                // tested again.
                if (deleted || !ctrl || ctrl->errorMessage.peek().isEmpty())
                    co_return;
                BulkOutcome outcome;
                // The answer is one yes or no for the whole request, so a refusal counts all the
                // ids as failed.
                outcome.failed = ids;
                outcome.firstError = ctrl->errorMessage.peek();
                bulk::tell(outcome, kMeetingsDeleted);
            };
        }
        addTab(std::move(tab));
    }
    // Comes last, once the table and the three tabs are in place.
    start();
}

// Defined here, where Private is complete; unique_ptr could not delete it from the header, which
// only declares it.
MeetingsScreenDesktop::~MeetingsScreenDesktop() = default;

DtFrozenTableShell* MeetingsScreenDesktop::tableShell() const
{
    return d->shell;
}
MeetingTableModel* MeetingsScreenDesktop::tableModel() const
{
    return d->model;
}

QList<MeetingModel> MeetingsScreenDesktop::filterByTab(const QList<MeetingModel>& rows, int tab)
{
    // Any other number, tab 0 included, passes the rows through untouched. Tab 1 keeps meetings
    // with scheduleByLink false, tab 2 those with it true.
    if (tab != 1 && tab != 2)
        return rows;
    QList<MeetingModel> out;
    for (const MeetingModel& m : rows)
        if (m.scheduleByLink == (tab == 2))
            out.append(m);
    return out;
}

void MeetingsScreenDesktop::openMeeting(int row)
{
    if (!d->ctrl || row < 0 || row >= d->model->rowCount())
        return;
    // A copy, as meetingAt returns a reference into rows that the next setRows replaces.
    const MeetingModel m = d->model->meetingAt(row);
    // Set before the edit page is made, so the controller already holds the chosen meeting by
    // then. The page itself is told just the id, as text.
    d->ctrl->selectedMeeting = m;
    const QString title
        = !m.eventTitle.isEmpty() ? m.eventTitle : (!m.internalName.isEmpty() ? m.internalName : QStringLiteral("—"));
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("MeetingEditScreenDesktop"), QString::number(m.id), title), title);
}

QWidget* createMeetingsScreenDesktop(QWidget* parent)
{
    return new MeetingsScreenDesktop(parent);
}
