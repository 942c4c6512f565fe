#include "pages/leads/lead_list_detail_desktop.h"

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
#include "controller/lead_list_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/leads/lead_page_links.h"
#include "utils/empty_text.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum LeadMemberColumn {
    LeadColSelect,
    LeadColName,
    LeadColCompany,
    LeadColEmail,
    LeadColPhone,
    LeadColAddedAt,
    LeadColColumnCount
};

constexpr DtColumnSpec kLeadMemberColumns[LeadColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 255 },
    { "Company", "company", 215 },
    { "Email", "email", 295 },
    { "Phone", "phone", 175 },
    { "Added At", "addedAt", 201 },
};

QString leadMemberText(const LeadListRecord& r, std::optional<QString> LeadRecordData::*field)
{
    return r.recordData ? (*r.recordData.*field).value_or(QString()) : QString();
}

class LeadMembersModel : public DtRecordTableModel {
public:
    explicit LeadMembersModel(QObject* parent)
        : DtRecordTableModel(kLeadMemberColumns, parent)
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
            case LeadColName: {
                const QString name = LeadListDetailScreenDesktop::memberName(r);
                return name.isEmpty() ? QStringLiteral("Unknown") : name;
            }
            case LeadColCompany:
                return orDash(leadMemberText(r, &LeadRecordData::companyName));
            case LeadColEmail:
                return orDash(leadMemberText(r, &LeadRecordData::email));
            case LeadColPhone:
                return orDash(leadMemberText(r, &LeadRecordData::phone));
            case LeadColAddedAt:
                return contact_format::formatAddedAt(r.addedAt.value_or(QString()));
            default:
                return {};
            }
        case Qt::CheckStateRole:
            return i.column() == LeadColSelect ? checkState(i.row()) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(i.column());
        case Qt::ForegroundRole:
            return i.column() == LeadColName ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
        case Qt::FontRole:
            return i.column() == LeadColName ? QVariant(dt::font(13, 600)) : QVariant();
        case dt::RowIdRole:
            return r.id;
        default:
            return {};
        }
    }
};

QList<LeadListRecord> sortedLeadMembers(QList<LeadListRecord> rows, const QString& key, bool ascending)
{
    const auto valueOf = [&key](const LeadListRecord& r) -> QString {
        if (key == u"name")
            return LeadListDetailScreenDesktop::memberName(r).toLower();
        if (key == u"company")
            return leadMemberText(r, &LeadRecordData::companyName).toLower();
        if (key == u"email")
            return leadMemberText(r, &LeadRecordData::email).toLower();
        if (key == u"phone")
            return leadMemberText(r, &LeadRecordData::phone);
        if (key == u"addedAt")
            return r.addedAt.value_or(QString());
        return {};
    };
    return DtRecordTableModel::sortedBy(
        std::move(rows), key, ascending, [&valueOf](const QString&, const LeadListRecord& a, const LeadListRecord& b) {
            return DtRecordTableModel::compareText(valueOf(a), valueOf(b));
        });
}

enum class LeadMembersBody { Loading, Empty, EmptyPage, Table };

} // namespace

struct LeadListDetailScreenDesktop::Private {
    LeadListDetailScreenDesktop* q = nullptr;
    qint64 listId = 0;
    QPointer<LeadListDetailController> ctrl;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    DtSortState sort;
    QList<qint64> selected;

    LeadMembersModel* model = nullptr;
    DtTableShell* table = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtSelectionBar* selection = nullptr;
    DtTableFooter* footer = nullptr;
    QWidget* exportButton = nullptr;
    QWidget* filterButton = nullptr;

    QList<LeadListRecord> filtered() const { return ctrl ? ctrl->filteredRecords() : QList<LeadListRecord>(); }

    QList<LeadListRecord> pageRows() const
    {
        const QList<LeadListRecord> sorted = sortedLeadMembers(filtered(), sort.key, sort.ascending);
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
            body->setCurrentIndex(int(LeadMembersBody::Empty));
            return;
        }
        if (ctrl->isLoading.peek() && !ctrl->listDetail.peek()) {
            body->setCurrentIndex(int(LeadMembersBody::Loading));
            return;
        }
        if (all.isEmpty()) {
            body->setCurrentIndex(int(LeadMembersBody::Empty));
            return;
        }
        const QList<LeadListRecord> rows = pageRows();
        model->setRows(rows);
        model->setSelection(selected);
        const int sortColumn = DtRecordTableModel::columnOfKey(kLeadMemberColumns, sort.key);
        table->view()->header()->setSortState(sort.key.isEmpty() ? -1 : sortColumn, sort.ascending);
        body->setCurrentIndex(int(rows.isEmpty() ? LeadMembersBody::EmptyPage : LeadMembersBody::Table));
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
        q->setObjectName(QStringLiteral("leadListDetailDesktop"));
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
        row->addWidget(new DtSearchBar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                           QStringLiteral("Search by name, email, phone, designation"), 36 },
                           searchRow),
            1);
        row->addWidget(new DtRefreshButton([this] { q->refresh(); }, 36, searchRow));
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

        QPointer<LeadListDetailScreenDesktop> guard(q);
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
        scaffold->addNotice(QStringLiteral("No leads in this list"));
        scaffold->addNotice(QStringLiteral("No leads on this page"));
        model = new LeadMembersModel(q);
        model->onToggle = [this](qint64 id) { toggle(id); };
        table = new DtTableShell(1201, body);
        table->setObjectName(QStringLiteral("leadListRecordsTable"));
        table->setModel(model);
        table->view()->setRowHeight(52);
        table->view()->setItemDelegateForColumn(LeadColSelect, new DtCheckBoxDelegate(table));
        table->view()->setItemDelegateForColumn(LeadColName, new DtAvatarDelegate(28, table));
        QObject::connect(table->view()->header(), &DtHeaderView::sortClicked, q, [this](int section) {
            if (section == LeadColSelect)
                q->toggleSelectAll();
            else
                q->onSort(QString::fromLatin1(kLeadMemberColumns[section].key));
        });
        QObject::connect(table->view(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != LeadColName || i.row() >= model->rows.size())
                return;
            const LeadListRecord& r = model->rows.at(i.row());
            const qint64 lead = leadIdOf(r);
            if (lead != 0)
                lead_links::openLeadProfile(lead, i.data().toString());
        });
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);
    }
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

LeadListDetailScreenDesktop::LeadListDetailScreenDesktop(
    LeadListDetailController* controller, qint64 listId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->listId = listId;
    // The binding made the controller for this page: each opening starts
    // from a fresh load and an empty search.
    d->ctrl = controller;
    Q_ASSERT(controller);
    d->build();
    core::Lifetime& lifetime = d->lifetime;
    d->ctrl->listDetail.changes(lifetime, [this](const auto&) { d->update(); });
    d->ctrl->isLoading.changes(lifetime, [this](bool) { d->update(); });
    d->ctrl->searchQuery.changes(lifetime, [this](const auto&) { d->update(); });
    lifetime.start(d->ctrl->fetchLeadListDetail(listId));
    d->update();
}

LeadListDetailScreenDesktop::~LeadListDetailScreenDesktop() = default;

QString LeadListDetailScreenDesktop::memberName(const LeadListRecord& record)
{
    if (!record.recordData)
        return {};
    const LeadRecordData& data = *record.recordData;
    QString first = data.name.value_or(QString()).trimmed();
    if (first.isEmpty())
        first = data.displayText.value_or(QString()).trimmed();
    const QString last = data.lastName.value_or(QString()).trimmed();
    if (last.isEmpty())
        return first;
    return QString(first + u' ' + last).trimmed();
}

qint64 LeadListDetailScreenDesktop::leadIdOf(const LeadListRecord& record)
{
    if (record.objectId != 0)
        return record.objectId;
    return record.recordData ? record.recordData->id : 0;
}

qint64 LeadListDetailScreenDesktop::listId() const
{
    return d->listId;
}
int LeadListDetailScreenDesktop::currentPage() const
{
    return d->page;
}
int LeadListDetailScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString LeadListDetailScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool LeadListDetailScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
QList<qint64> LeadListDetailScreenDesktop::selectedIds() const
{
    return d->selected;
}
DtTableShell* LeadListDetailScreenDesktop::table() const
{
    return d->table;
}
QAbstractItemModel* LeadListDetailScreenDesktop::model() const
{
    return d->model;
}
QStackedWidget* LeadListDetailScreenDesktop::body() const
{
    return d->body;
}
DtSelectionBar* LeadListDetailScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtTableFooter* LeadListDetailScreenDesktop::footer() const
{
    return d->footer;
}
QWidget* LeadListDetailScreenDesktop::exportButton() const
{
    return d->exportButton;
}
QWidget* LeadListDetailScreenDesktop::filterButton() const
{
    return d->filterButton;
}

void LeadListDetailScreenDesktop::onSearchChanged(const QString& text)
{
    d->page = 1;
    if (d->ctrl)
        d->ctrl->onSearchChanged(text);
    d->update();
}

void LeadListDetailScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->update();
}

void LeadListDetailScreenDesktop::goToPage(int page)
{
    d->page = page;
    d->update();
}

void LeadListDetailScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        return;
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->filtered().size());
    d->pageSize = size;
    d->update();
}

void LeadListDetailScreenDesktop::refresh()
{
    d->page = 1;
    d->selected.clear();
    if (d->ctrl)
        d->lifetime.start(d->ctrl->fetchLeadListDetail(d->listId));
    d->update();
}

void LeadListDetailScreenDesktop::toggleSelectAll()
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
