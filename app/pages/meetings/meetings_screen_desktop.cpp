#include "pages/meetings/meetings_screen_desktop.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/meetings/desktop_meeting_scheduler.h"
#include "pages/meetings/meeting_edit_screen_desktop.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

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

constexpr int kMeetingFrozenWidth = 288;
constexpr int kMeetingScrollWidth = 1600;
constexpr int kMeetingActionSize = 28;

QRect meetingActionRect(const QRect& cell, int action)
{
    const int left = cell.left() + 12 + action * (kMeetingActionSize + 6);
    return { left, cell.center().y() - kMeetingActionSize / 2 + 1, kMeetingActionSize, kMeetingActionSize };
}

// The Actions cell: the pencil (edit) and the bin (delete).
class MeetingActionsDelegate : public DtCellDelegate {
public:
    std::function<void(int action, int row)> onTap;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        p->setRenderHint(QPainter::Antialiasing);
        const QString names[] = { QStringLiteral("edit"), QStringLiteral("delete") };
        const QRgb colors[] = { tokens::kBrandBlue, tokens::kDangerRed };
        for (int i = 0; i < 2; ++i) {
            const QRect r = meetingActionRect(option.rect, i);
            icons::paint(*p, QRectF(r.center().x() - 8.5, r.center().y() - 8.5, 18, 18), names[i], dt::c(colors[i]));
        }
    }
    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < 2; ++i) {
            if (mouse->button() != Qt::LeftButton
                || !meetingActionRect(option.rect, i).contains(mouse->position().toPoint()))
                continue;
            if (event->type() == QEvent::MouseButtonRelease && onTap)
                onTap(i, index.row());
            return true;
        }
        return false;
    }
};

int meetingCompare(const QString& key, const MeetingModel& a, const MeetingModel& b)
{
    auto text = [](const QString& x, const QString& y) { return DtRecordTableModel::compareText(x, y); };
    auto number = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (key == u"title")
        return text(a.eventTitle.toLower(), b.eventTitle.toLower());
    if (key == u"organizer")
        return text(a.organizerName.toLower(), b.organizerName.toLower());
    if (key == u"description")
        return text(a.desc.toLower(), b.desc.toLower());
    if (key == u"timezone")
        return text(a.timezone.toLower(), b.timezone.toLower());
    if (key == u"scheduleType")
        return number(a.scheduleByLink, b.scheduleByLink);
    if (key == u"guests")
        return number(a.guests.size(), b.guests.size());
    if (key == u"duration")
        return number(a.duration, b.duration);
    if (key == u"gmt")
        return QString::compare(a.gmt, b.gmt) < 0 ? -1 : (a.gmt == b.gmt ? 0 : 1);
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
    QPointer<MeetingController> c(ctrl);
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [c] {
            if (!c)
                return;
            c->clearMeetingFilter();
            c->meetings.refresh();
        },
        {});
    QPointer<FilterDrawerBody> guard(body);
    body->header()->applyButton()->setAction([c, guard] {
        if (guard)
            closeFilterDrawer(guard);
        if (c)
            c->applyMeetingFilter();
    });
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
    return sortedBy(std::move(rows), key, ascending, meetingCompare);
}

QString MeetingTableModel::sortKey(int column)
{
    return sortKeyOf(kMeetingColumns, column);
}

QString MeetingTableModel::guestsText(const MeetingModel& m)
{
    const qsizetype n = m.guests.size();
    if (n == 0)
        return QStringLiteral("—");
    return QString::number(n) + (n > 1 ? QStringLiteral(" guests") : QStringLiteral(" guest"));
}

QString MeetingTableModel::shownDate(const QString& text, bool withTime)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            return text;
        return withTime ? d.toString(QStringLiteral("yyyy-MM-dd 00:00")) : d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QDateTime local = at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
    return local.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

void MeetingTableModel::setRows(QList<MeetingModel> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_shown.clear();
    for (const MeetingModel& m : m_rows) {
        const QString title = !m.eventTitle.isEmpty() ? m.eventTitle : orDashIfBlank(m.internalName);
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
        return column == Select ? QVariant() : QVariant(m_shown.at(index.row()).at(column));
    case Qt::CheckStateRole:
        return column == Select ? checkState(index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(column);
    case Qt::ToolTipRole:
        return column == Title || column == Description ? QVariant(m_shown.at(index.row()).at(column)) : QVariant();
    case dt::RowIdRole:
        return m_rows.at(index.row()).id;
    default:
        return {};
    }
}

// --- page ---

struct MeetingsScreenDesktop::Private {
    MeetingsScreenDesktop* q = nullptr;
    QPointer<MeetingController> ctrl;
    TextEditingController search;
    int tab = 0;
    int pageSize = 20;
    int page = 1;
    bool loading = false;
    DtSortState sort;
    int emptyPage = 0;
    int emptySlicePage = 0;
    int tablePage = 0;

    DtTabStrip* tabs = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtFrozenTableShell* shell = nullptr;
    MeetingTableModel* model = nullptr;
    DtTableFooter* footer = nullptr;

    QList<MeetingModel> tabRows() const
    {
        return MeetingTableModel::sorted(filterByTab(ctrl->filteredMeetings(), tab), sort.key, sort.ascending);
    }

    QList<MeetingModel> pageRows() const
    {
        const QList<MeetingModel> rows = tabRows();
        const qsizetype start = qsizetype(page - 1) * pageSize;
        return start >= rows.size() ? QList<MeetingModel> {} : rows.mid(start, pageSize);
    }

    void updateBody()
    {
        if (!ctrl)
            return;
        if (ctrl->isLoading.peek() && ctrl->meetings.peek().isEmpty()) {
            scaffold->showLoading(pageSize);
            return;
        }
        if (tabRows().isEmpty()) {
            scaffold->showPage(emptyPage);
            return;
        }
        const QList<MeetingModel> rows = pageRows();
        model->setRows(rows);
        model->setSelection(ctrl->selectedMeetingIds.peek());
        shell->setSortState(
            sort.key.isEmpty() ? -1 : DtRecordTableModel::columnOfKey(kMeetingColumns, sort.key), sort.ascending);
        scaffold->showPage(rows.isEmpty() ? emptySlicePage : tablePage);
    }

    void updateSelection()
    {
        const int n = int(ctrl->selectedMeetingIds.peek().size());
        selection->setCount(n);
        selection->setVisible(n > 0);
        model->setSelection(ctrl->selectedMeetingIds.peek());
    }

    void updateFooter()
    {
        footer->setTotal(ctrl->totalCount.peek());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
    }

    void backToFirstPage()
    {
        page = 1;
        updateFooter();
        updateBody();
    }

    QCoro::Task<> ensureLoadedForPage(int p)
    {
        QPointer<MeetingController> c(ctrl);
        const qsizetype target = qsizetype(p) * pageSize;
        while (c && c->meetings.peek().size() < target) {
            if (!c->hasMore.peek() || c->isLoadingMore.peek())
                break;
            co_await c->fetchMeetings(true);
        }
    }

    void toggleSelectAll()
    {
        const QList<MeetingModel> rows = pageRows();
        if (rows.isEmpty())
            return;
        QList<qint64> ids = ctrl->selectedMeetingIds.peek();
        const bool all
            = std::all_of(rows.cbegin(), rows.cend(), [&ids](const MeetingModel& m) { return ids.contains(m.id); });
        for (const MeetingModel& m : rows) {
            if (all)
                ids.removeAll(m.id);
            else if (!ids.contains(m.id))
                ids.append(m.id);
        }
        ctrl->selectedMeetingIds.assign(ids);
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Meetings"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage meetings"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles, 1);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add New"),
            [] { contact_links::openPage(QStringLiteral("AddMeetingScreenDesktop"), QStringLiteral("Add Meeting")); },
            40, header);
        add->setObjectName(QStringLiteral("addMeetingButton"));
        row->addWidget(add);
        return header;
    }

    void build()
    {
        q->setObjectName(QStringLiteral("meetingsScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(24, 20, 24, 28);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);
        auto* card = new DtPageCard(q);
        outer->addWidget(card, 1);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        QPointer<MeetingsScreenDesktop> guard(q);
        QPointer<MeetingController> c(ctrl);
        tabs = new DtTabStrip(
            { { QStringLiteral("All Meetings"), std::nullopt }, { QStringLiteral("Instant Meetings"), std::nullopt },
                { QStringLiteral("Schedule Via Link"), std::nullopt } },
            0,
            [guard](int i) {
                if (guard)
                    guard->selectTab(i);
            },
            card);
        auto* tabRow = new QHBoxLayout;
        tabRow->setContentsMargins(16, 12, 16, 0);
        tabRow->addWidget(tabs);
        col->addLayout(tabRow);
        toolbar = new DtSearchToolbar(
            { &search,
                [this](const QString& t) {
                    ctrl->onSearchChanged(t);
                    backToFirstPage();
                },
                QStringLiteral("Search by event title, description, organizer name"),
                [guard, c] {
                    if (guard && c)
                        QCoro::connect(showFilterDrawer(guard, createMeetingFilterBody(c)), guard.data(), [] {});
                },
                [this, c] {
                    backToFirstPage();
                    if (c)
                        c->lifetime().start(c->fetchMeetings());
                } },
            card);
        col->addWidget(toolbar);
        chips = new DtAppliedFiltersBar(
            &ctrl->appliedFilters,
            [c](const QString& key, const QVariant&) {
                if (!c)
                    return;
                c->removeAppliedFilter(key);
                c->applyMeetingFilter();
            },
            [c] {
                if (!c)
                    return;
                c->clearMeetingFilter();
                c->meetings.refresh();
            },
            QMargins(16, 10, 16, 10), card);
        col->addWidget(chips);
        selection = new DtSelectionBar(
            0,
            [c] {
                if (c)
                    c->clearSelection();
            },
            [guard] {
                if (guard)
                    QCoro::connect(guard->deleteOne(-1), guard.data(), [] {});
            },
            card);
        selection->floatOver(toolbar);
        selection->hide();
        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, pageSize, page,
                [guard](int size) {
                    if (guard)
                        QCoro::connect(guard->changePageSize(size), guard.data(), [] {});
                },
                [guard](int p) {
                    if (guard)
                        QCoro::connect(guard->goToPage(p), guard.data(), [] {});
                },
                20 },
            card);
        body = scaffold->stack();
        footer = scaffold->footer();
        emptyPage = scaffold->addNotice(QStringLiteral("No meetings yet"), QStringLiteral("event_busy"));
        emptySlicePage = scaffold->addNotice(QStringLiteral("No meetings on this page"));
        model = new MeetingTableModel(q);
        shell = new DtFrozenTableShell(body);
        shell->setObjectName(QStringLiteral("meetingsTableShell"));
        shell->setFrozenWidth(kMeetingFrozenWidth);
        shell->setScrollMinWidth(kMeetingScrollWidth);
        shell->setRowHeight(52);
        shell->setLocalSort(false);
        shell->setModel(model, 2);
        shell->setColumnDelegate(MeetingTableModel::Select, new DtCheckBoxDelegate(shell));
        auto* actions = new MeetingActionsDelegate(shell);
        actions->onTap = [guard](int action, int row) {
            if (!guard)
                return;
            if (action == 0)
                guard->openMeeting(row);
            else
                QCoro::connect(guard->deleteOne(row), guard.data(), [] {});
        };
        shell->setColumnDelegate(MeetingTableModel::Actions, actions);
        tablePage = scaffold->addPage(shell);
        col->addWidget(scaffold, 1);

        model->onToggle = [c](qint64 id) {
            if (c)
                c->toggleMeetingSelection(id);
        };
        QObject::connect(shell->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() == MeetingTableModel::Title)
                q->openMeeting(i.row());
        });
        QObject::connect(shell, &DtFrozenTableShell::sortRequested, q, [this](int column, bool) {
            const QString key = MeetingTableModel::sortKey(column);
            if (!key.isEmpty())
                q->onSort(key);
        });
        QObject::connect(shell->frozenView()->header(), &QHeaderView::sectionClicked, q, [this](int s) {
            if (s == MeetingTableModel::Select)
                toggleSelectAll();
        });
    }

    core::Lifetime lifetime;
};

MeetingsScreenDesktop::MeetingsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = meeting_pages::meetingController();
    d->build();
    d->search.setText(d->ctrl->searchQuery.peek());
    auto onRows = [this] { d->updateBody(); };
    MeetingController* c = d->ctrl;
    core::onChange(c->meetings.notifier(), d->lifetime, onRows);
    core::onChange(c->isLoading.notifier(), d->lifetime, onRows);
    core::onChange(c->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(); });
    core::onChange(c->selectedMeetingIds.notifier(), d->lifetime, [this] { d->updateSelection(); });
    c->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
        if (d->page != 1)
            d->backToFirstPage();
    });
    d->updateBody();
    d->updateSelection();
    d->updateFooter();
}

MeetingsScreenDesktop::~MeetingsScreenDesktop() = default;

void MeetingsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int MeetingsScreenDesktop::currentTab() const
{
    return d->tab;
}
int MeetingsScreenDesktop::currentPage() const
{
    return d->page;
}
int MeetingsScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString MeetingsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
DtTabStrip* MeetingsScreenDesktop::tabStrip() const
{
    return d->tabs;
}
DtFrozenTableShell* MeetingsScreenDesktop::tableShell() const
{
    return d->shell;
}
DtTableFooter* MeetingsScreenDesktop::footer() const
{
    return d->footer;
}
QStackedWidget* MeetingsScreenDesktop::body() const
{
    return d->body;
}
MeetingTableModel* MeetingsScreenDesktop::tableModel() const
{
    return d->model;
}

QList<MeetingModel> MeetingsScreenDesktop::filterByTab(const QList<MeetingModel>& rows, int tab)
{
    if (tab != 1 && tab != 2)
        return rows;
    QList<MeetingModel> out;
    for (const MeetingModel& m : rows)
        if (m.scheduleByLink == (tab == 2))
            out.append(m);
    return out;
}

void MeetingsScreenDesktop::selectTab(int tab)
{
    d->tab = tab;
    // A new tab clears the selection: a bulk action acts only on rows in view.
    if (d->ctrl)
        d->ctrl->clearSelection();
    d->backToFirstPage();
}

void MeetingsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> MeetingsScreenDesktop::goToPage(int page)
{
    QPointer<MeetingsScreenDesktop> self(this);
    d->page = page;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(page);
    if (self)
        d->updateBody();
}

QCoro::Task<> MeetingsScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0 || !d->ctrl)
        co_return;
    QPointer<MeetingsScreenDesktop> self(this);
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->ctrl->totalCount.peek());
    d->pageSize = size;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(d->page);
    if (self)
        d->updateBody();
}

void MeetingsScreenDesktop::openMeeting(int row)
{
    if (!d->ctrl || row < 0 || row >= d->model->rowCount())
        return;
    const MeetingModel m = d->model->meetingAt(row);
    d->ctrl->selectedMeeting = m;
    const QString title
        = !m.eventTitle.isEmpty() ? m.eventTitle : (!m.internalName.isEmpty() ? m.internalName : QStringLiteral("—"));
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("MeetingEditScreenDesktop"), QString::number(m.id), title), title);
}

QCoro::Task<> MeetingsScreenDesktop::deleteOne(int row)
{
    QPointer<MeetingsScreenDesktop> self(this);
    QPointer<MeetingController> c(d->ctrl);
    if (!c)
        co_return;
    if (row >= 0) {
        if (row >= d->model->rowCount())
            co_return;
        c->selectedMeetingIds.assign({ d->model->meetingAt(row).id });
    }
    const int n = int(c->selectedMeetingIds.peek().size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmBulkDelete(this, n, QStringLiteral("meetings"), QStringLiteral("meeting"));
    if (!c)
        co_return;
    if (!confirmed) {
        if (row >= 0)
            c->clearSelection();
        co_return;
    }
    co_await c->deleteSelectedMeetings();
    if (self)
        d->updateFooter();
}

QWidget* createMeetingsScreenDesktop()
{
    return new MeetingsScreenDesktop;
}
