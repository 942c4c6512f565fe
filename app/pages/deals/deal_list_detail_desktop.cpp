#include "pages/deals/deal_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/deal_list_detail_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/deals/deal_page_links.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum DealMemberColumn { DealMemberSelect, DealMemberName, DealMemberAddedAt, DealMemberColumnCount };

// 16 + 44, 15 + 320, 15 + 200; the rest of the card is free space.
constexpr DtColumnSpec kDealMemberColumns[DealMemberColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 335 },
    { "Added At", "addedAt", 215 },
};

class DealMembersModel : public DtRecordTableModel {
public:
    explicit DealMembersModel(QObject* parent)
        : DtRecordTableModel(kDealMemberColumns, parent)
    {
    }

    QList<LeadListRecord> rows;

    void setRows(QList<LeadListRecord> next)
    {
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    }

    qint64 recordId(int row) const override { return rows.at(row).id; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!checkIndex(i, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const LeadListRecord& r = rows.at(i.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (i.column()) {
            case DealMemberName: {
                const QString label = DealListDetailScreenDesktop::memberLabel(r.recordData);
                return label.isEmpty() ? QStringLiteral("—") : label;
            }
            case DealMemberAddedAt:
                return DealListDetailScreenDesktop::addedAtText(r.addedAt);
            default:
                return {};
            }
        case Qt::CheckStateRole:
            return i.column() == DealMemberSelect ? checkState(i.row()) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(i.column());
        case Qt::ForegroundRole:
            return i.column() == DealMemberName ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
        case Qt::FontRole:
            return i.column() == DealMemberName ? QVariant(dt::font(13, 600)) : QVariant();
        case dt::RowIdRole:
            return r.id;
        default:
            return {};
        }
    }
};

QList<LeadListRecord> sortedDealMembers(QList<LeadListRecord> rows, const QString& key, bool ascending)
{
    const auto valueOf = [&key](const LeadListRecord& r) -> QString {
        if (key == u"name")
            return DealListDetailScreenDesktop::memberLabel(r.recordData).toLower();
        if (key == u"addedAt")
            return r.addedAt.value_or(QString());
        return {};
    };
    return DtRecordTableModel::sortedBy(
        std::move(rows), key, ascending, [&valueOf](const QString&, const LeadListRecord& a, const LeadListRecord& b) {
            return DtRecordTableModel::compareText(valueOf(a), valueOf(b));
        });
}

enum class DealMembersBody { Loading, Empty, EmptyPage, Table };

// The three columns and the room of the action column the page does not offer.
constexpr int kDealMembersMinWidth = 60 + 335 + 215 + 116;

} // namespace

struct DealListDetailScreenDesktop::Private {
    DealListDetailScreenDesktop* q = nullptr;
    qint64 listId = 0;
    QPointer<DealListDetailController> ctrl;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    DtSortState sort;
    QList<qint64> selected;

    DealMembersModel* model = nullptr;
    DtTableShell* table = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtSelectionBar* selection = nullptr;
    DtTableFooter* footer = nullptr;
    QWidget* exportButton = nullptr;
    QWidget* filterButton = nullptr;
    QWidget* refreshButton = nullptr;
    QWidget* searchBar = nullptr;

    QList<LeadListRecord> filtered() const { return ctrl ? ctrl->filteredRecords() : QList<LeadListRecord>(); }

    QList<LeadListRecord> pageRows() const
    {
        const QList<LeadListRecord> sorted = sortedDealMembers(filtered(), sort.key, sort.ascending);
        const qsizetype start = qsizetype(page - 1) * pageSize;
        return start >= sorted.size() ? QList<LeadListRecord> {} : sorted.mid(start, pageSize);
    }

    void update()
    {
        const QList<LeadListRecord> all = filtered();
        footer->setTotal(all.size());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
        selection->setCount(int(selected.size()));
        selection->setVisible(!selected.isEmpty());
        if (!ctrl) {
            body->setCurrentIndex(int(DealMembersBody::Empty));
            return;
        }
        if (ctrl->isLoading.peek() && !ctrl->listDetail.peek()) {
            body->setCurrentIndex(int(DealMembersBody::Loading));
            return;
        }
        if (all.isEmpty()) {
            body->setCurrentIndex(int(DealMembersBody::Empty));
            return;
        }
        const QList<LeadListRecord> rows = pageRows();
        model->setRows(rows);
        model->setSelection(selected);
        const int sortColumn = DtRecordTableModel::columnOfKey(kDealMemberColumns, sort.key);
        table->view()->header()->setSortState(sort.key.isEmpty() ? -1 : sortColumn, sort.ascending);
        body->setCurrentIndex(int(rows.isEmpty() ? DealMembersBody::EmptyPage : DealMembersBody::Table));
    }

    void toggle(qint64 id)
    {
        if (selected.contains(id))
            selected.removeAll(id);
        else
            selected.append(id);
        update();
    }

    void build()
    {
        q->setObjectName(QStringLiteral("dealListDetailDesktop"));
        q->setAutoFillBackground(true);
        QPalette pal = q->palette();
        pal.setColor(QPalette::Window, dt::c(tokens::kSurfaceMuted));
        q->setPalette(pal);
        auto* col = new QVBoxLayout(q);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* exportBtn = new DtSecondaryButton(QStringLiteral("file_download"), QStringLiteral("Export"), {});
        exportBtn->setEnabled(false);
        exportButton = exportBtn;
        col->addWidget(new DtListHeader(
            QStringLiteral("List Records"), QStringLiteral("View All Records in this List"), { exportBtn }, q));

        auto* searchRow = new QWidget(q);
        auto* row = new QHBoxLayout(searchRow);
        row->setContentsMargins(24, 0, 24, 12);
        row->setSpacing(10);
        auto* bar = new DtSearchBar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                        QStringLiteral("Search by name, email, phone, designation"), 36 },
            searchRow);
        searchBar = bar;
        row->addWidget(bar, 1);
        refreshButton = new DtRefreshButton([this] { q->refresh(); }, 36, searchRow);
        row->addWidget(refreshButton);
        auto* filter = new DtFilterButton({}, QStringLiteral("Filter"), 36, searchRow);
        filter->setEnabled(false);
        filterButton = filter;
        row->addWidget(filter);
        col->addWidget(searchRow);

        selection = new DtSelectionBar(
            0,
            [this] {
                selected.clear();
                update();
            },
            {}, q);
        if (auto* del = selection->deleteButton())
            del->hide();
        selection->floatOver(searchRow);
        selection->hide();

        QPointer<DealListDetailScreenDesktop> guard(q);
        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Spinner,
            { nullptr, pageSize, page,
                [guard](int size) {
                    if (guard)
                        guard->changePageSize(size);
                },
                [guard](int p) {
                    if (guard)
                        guard->goToPage(p);
                },
                20 },
            q);
        body = scaffold->stack();
        footer = scaffold->footer();
        scaffold->addNotice(QStringLiteral("No deals in this list"), QStringLiteral("inbox"));
        scaffold->addNotice(QStringLiteral("No deals on this page"));
        model = new DealMembersModel(q);
        model->onToggle = [this](qint64 id) { toggle(id); };
        table = new DtTableShell(kDealMembersMinWidth, body);
        table->setObjectName(QStringLiteral("dealListRecordsTable"));
        table->setModel(model);
        table->view()->setRowHeight(52);
        table->view()->setItemDelegateForColumn(DealMemberSelect, new DtCheckBoxDelegate(table));
        table->view()->setItemDelegateForColumn(DealMemberName, new DtAvatarDelegate(28, table));
        QObject::connect(table->view()->header(), &DtHeaderView::sortClicked, q, [this](int section) {
            if (section == DealMemberSelect)
                q->toggleSelectAll();
            else if (section < DealMemberColumnCount)
                q->onSort(QString::fromLatin1(kDealMemberColumns[section].key));
        });
        QObject::connect(table->view(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != DealMemberName || i.row() >= model->rows.size())
                return;
            const qint64 deal = dealIdOf(model->rows.at(i.row()));
            if (deal != 0)
                deal_links::openDealProfile(deal, i.data().toString());
        });
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);
    }
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

DealListDetailScreenDesktop::DealListDetailScreenDesktop(
    DealListDetailController* controller, qint64 listId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->listId = listId;
    // The binding made the controller for this opening: it never shows
    // another list's members while loading.
    d->ctrl = controller;
    Q_ASSERT(controller);
    d->build();
    core::Lifetime& lifetime = d->lifetime;
    d->ctrl->listDetail.changes(lifetime, [this](const auto&) { d->update(); });
    d->ctrl->isLoading.changes(lifetime, [this](bool) { d->update(); });
    d->ctrl->searchQuery.changes(lifetime, [this](const auto&) { d->update(); });
    lifetime.start(d->ctrl->fetchDealListDetail(listId));
    d->update();
}

DealListDetailScreenDesktop::~DealListDetailScreenDesktop() = default;

QString DealListDetailScreenDesktop::memberLabel(const std::optional<LeadRecordData>& data)
{
    if (!data)
        return {};
    const QString str = data->displayText.value_or(QString()).trimmed();
    return str.isEmpty() ? data->name.value_or(QString()).trimmed() : str;
}

qint64 DealListDetailScreenDesktop::dealIdOf(const LeadListRecord& record)
{
    return record.recordData ? record.recordData->id : record.objectId;
}

QString DealListDetailScreenDesktop::addedAtText(const std::optional<QString>& addedAt)
{
    const QString text = addedAt.value_or(QString()).trimmed();
    if (text.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return *addedAt;
    return at.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

qint64 DealListDetailScreenDesktop::listId() const
{
    return d->listId;
}
int DealListDetailScreenDesktop::currentPage() const
{
    return d->page;
}
int DealListDetailScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString DealListDetailScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool DealListDetailScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
QList<qint64> DealListDetailScreenDesktop::selectedIds() const
{
    return d->selected;
}
DtTableShell* DealListDetailScreenDesktop::table() const
{
    return d->table;
}
QAbstractItemModel* DealListDetailScreenDesktop::model() const
{
    return d->model;
}
QStackedWidget* DealListDetailScreenDesktop::body() const
{
    return d->body;
}
DtSelectionBar* DealListDetailScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtTableFooter* DealListDetailScreenDesktop::footer() const
{
    return d->footer;
}
QWidget* DealListDetailScreenDesktop::exportButton() const
{
    return d->exportButton;
}
QWidget* DealListDetailScreenDesktop::filterButton() const
{
    return d->filterButton;
}
QWidget* DealListDetailScreenDesktop::refreshButton() const
{
    return d->refreshButton;
}
QWidget* DealListDetailScreenDesktop::searchBar() const
{
    return d->searchBar;
}
DealListDetailController* DealListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}

void DealListDetailScreenDesktop::onSearchChanged(const QString& text)
{
    // The search filters at once; the page and the selection stay.
    if (d->ctrl)
        d->ctrl->onSearchChanged(text);
    d->update();
}

void DealListDetailScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->update();
}

void DealListDetailScreenDesktop::goToPage(int page)
{
    d->page = page;
    d->update();
}

void DealListDetailScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        return;
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->filtered().size());
    d->pageSize = size;
    d->update();
}

void DealListDetailScreenDesktop::refresh()
{
    d->page = 1;
    d->selected.clear();
    if (d->ctrl)
        d->lifetime.start(d->ctrl->fetchDealListDetail(d->listId));
    d->update();
}

void DealListDetailScreenDesktop::toggleSelectAll()
{
    const QList<LeadListRecord> rows = d->pageRows();
    if (rows.isEmpty())
        return;
    const bool all = std::all_of(
        rows.cbegin(), rows.cend(), [this](const LeadListRecord& r) { return d->selected.contains(r.id); });
    for (const LeadListRecord& r : rows) {
        if (all)
            d->selected.removeAll(r.id);
        else if (!d->selected.contains(r.id))
            d->selected.append(r.id);
    }
    d->update();
}
