#include "pages/companies/company_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/company_list_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/empty_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum CompanyListDetailColumn {
    CompanyColSelect,
    CompanyColName,
    CompanyColEmail,
    CompanyColContact,
    CompanyColAddedAt,
    CompanyColColumnCount
};

constexpr DtColumnSpec kCompanyListDetailColumns[CompanyColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 275 },
    { "Email", "email", 295 },
    { "Contact Person", "contact", 195 },
    { "Added At", "addedAt", 195 },
};

QString companyMemberText(const std::optional<QString>& s)
{
    return s.value_or(QString());
}

QString companyMemberName(const CompanyListRecord& r)
{
    return r.recordData ? companyMemberText(r.recordData->name) : QString();
}

QString companyMemberEmail(const CompanyListRecord& r)
{
    return r.recordData ? companyMemberText(r.recordData->email) : QString();
}

QString companyMemberContact(const CompanyListRecord& r)
{
    return r.recordData ? companyMemberText(r.recordData->contactPerson) : QString();
}

class CompanyRecordsModel : public DtRecordTableModel {
public:
    explicit CompanyRecordsModel(QObject* parent)
        : DtRecordTableModel(kCompanyListDetailColumns, parent)
    {
    }

    QList<CompanyListRecord> rows;

    void setRows(QList<CompanyListRecord> next)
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
        const CompanyListRecord& r = rows.at(i.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (i.column()) {
            case CompanyColName:
                return orDash(companyMemberName(r));
            case CompanyColEmail:
                return orDash(companyMemberEmail(r));
            case CompanyColContact:
                return orDash(companyMemberContact(r));
            case CompanyColAddedAt:
                return contact_format::formatAddedAt(companyMemberText(r.addedAt));
            default:
                return {};
            }
        case Qt::CheckStateRole:
            return i.column() == CompanyColSelect ? checkState(i.row()) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(i.column());
        case Qt::ForegroundRole:
            return i.column() == CompanyColName ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
        case Qt::FontRole:
            return i.column() == CompanyColName ? QVariant(dt::font(13, 600)) : QVariant();
        case dt::RowIdRole:
            return r.id;
        default:
            return {};
        }
    }
};

QString companyMemberSortValue(const CompanyListRecord& r, const QString& key)
{
    if (key == u"name")
        return companyMemberName(r).toLower();
    if (key == u"email")
        return companyMemberEmail(r).toLower();
    if (key == u"contact")
        return companyMemberContact(r).toLower();
    if (key == u"addedAt")
        return companyMemberText(r.addedAt);
    return {};
}

QList<CompanyListRecord> sortedCompanyMembers(QList<CompanyListRecord> rows, const QString& key, bool ascending)
{
    return DtRecordTableModel::sortedBy(
        std::move(rows), key, ascending, [](const QString& k, const CompanyListRecord& a, const CompanyListRecord& b) {
            const int c = companyMemberSortValue(a, k).compare(companyMemberSortValue(b, k));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        });
}

enum class CompanyListDetailBody { Loading, Empty, EmptyPage, Table };

} // namespace

struct CompanyListDetailScreenDesktop::Private {
    CompanyListDetailScreenDesktop* q = nullptr;
    qint64 listId = 0;
    QPointer<CompanyListDetailController> ctrl;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    DtSortState sort;
    QList<qint64> selected;

    CompanyRecordsModel* model = nullptr;
    DtTableShell* table = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtTableFooter* footer = nullptr;

    qint64 shownCount() const { return ctrl ? ctrl->filteredRecords.peek().size() : 0; }

    QList<CompanyListRecord> pageRows() const
    {
        if (!ctrl)
            return {};
        const QList<CompanyListRecord> sorted
            = sortedCompanyMembers(ctrl->filteredRecords.peek(), sort.key, sort.ascending);
        const qsizetype start = qsizetype(page - 1) * pageSize;
        return start >= sorted.size() ? QList<CompanyListRecord> {} : sorted.mid(start, pageSize);
    }

    void update()
    {
        footer->setTotal(shownCount());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
        if (!ctrl) {
            body->setCurrentIndex(int(CompanyListDetailBody::Empty));
            return;
        }
        if (ctrl->isLoading.peek() && !ctrl->listDetail.peek()) {
            body->setCurrentIndex(int(CompanyListDetailBody::Loading));
            return;
        }
        if (ctrl->filteredRecords.peek().isEmpty()) {
            body->setCurrentIndex(int(CompanyListDetailBody::Empty));
            return;
        }
        const QList<CompanyListRecord> rows = pageRows();
        model->setRows(rows);
        model->setSelection(selected);
        table->view()->header()->setSortState(
            DtRecordTableModel::columnOfKey(kCompanyListDetailColumns, sort.key), sort.ascending);
        body->setCurrentIndex(int(rows.isEmpty() ? CompanyListDetailBody::EmptyPage : CompanyListDetailBody::Table));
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
        q->setObjectName(QStringLiteral("companyListDetailDesktop"));
        q->setAutoFillBackground(true);
        QPalette pal = q->palette();
        pal.setColor(QPalette::Window, dt::c(tokens::kSurfaceMuted));
        q->setPalette(pal);
        auto* col = new QVBoxLayout(q);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(
            new DtListHeader(QStringLiteral("List Records"), QStringLiteral("View All Records in this List"), {}, q));

        auto* searchRow = new QWidget(q);
        auto* row = new QHBoxLayout(searchRow);
        row->setContentsMargins(24, 0, 24, 12);
        row->setSpacing(10);
        row->addWidget(new DtSearchBar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                           QStringLiteral("Search by name, email, contact person"), 36 },
                           searchRow),
            1);
        row->addWidget(new DtRefreshButton([this] { q->refresh(); }, 36, searchRow));
        col->addWidget(searchRow);

        QPointer<CompanyListDetailScreenDesktop> guard(q);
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
        scaffold->addNotice(QStringLiteral("No companies in this list"));
        scaffold->addNotice(QStringLiteral("No companies on this page"));
        model = new CompanyRecordsModel(q);
        model->onToggle = [this](qint64 id) { toggle(id); };
        table = new DtTableShell(1020, body);
        table->setObjectName(QStringLiteral("companyListRecordsTable"));
        table->setModel(model);
        table->view()->setRowHeight(52);
        table->view()->setItemDelegateForColumn(CompanyColSelect, new DtCheckBoxDelegate(table));
        table->view()->setItemDelegateForColumn(CompanyColName, new DtAvatarDelegate(28, table));
        QObject::connect(table->view()->header(), &QHeaderView::sectionClicked, q, [this](int section) {
            if (section == CompanyColSelect)
                q->toggleSelectAll();
            else
                q->onSort(QString::fromLatin1(kCompanyListDetailColumns[section].key));
        });
        QObject::connect(table->view(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != CompanyColName || i.row() >= model->rows.size())
                return;
            const CompanyListRecord& r = model->rows.at(i.row());
            const qint64 id = companyIdOf(r.recordData ? r.recordData->id : 0, r.recordData.has_value(), r.objectId);
            if (id != 0)
                CompanyProfileScreenDesktop::open(id, false, orDash(companyMemberName(r)));
        });
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);
    }
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

CompanyListDetailScreenDesktop::CompanyListDetailScreenDesktop(
    CompanyListDetailController* controller, qint64 listId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    d->q = this;
    d->listId = listId;
    d->ctrl = controller;
    d->build();
    core::Lifetime& lifetime = d->lifetime;
    d->ctrl->filteredRecords.changes(lifetime, [this](const auto&) { d->update(); });
    d->ctrl->isLoading.changes(lifetime, [this](bool) { d->update(); });
    d->ctrl->listDetail.changes(lifetime, [this](const auto&) { d->update(); });
    lifetime.start(d->ctrl->fetchCompanyListDetail(listId));
    d->update();
}

CompanyListDetailScreenDesktop::~CompanyListDetailScreenDesktop() = default;

void CompanyListDetailScreenDesktop::open(qint64 listId, const QString& title)
{
    if (listId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("CompanyListDetailScreenDesktop"), QString::number(listId), title),
        title);
}

qint64 CompanyListDetailScreenDesktop::companyIdOf(qint64 summaryId, bool hasSummary, qint64 objectId)
{
    return hasSummary ? summaryId : objectId;
}

qint64 CompanyListDetailScreenDesktop::listId() const
{
    return d->listId;
}
int CompanyListDetailScreenDesktop::currentPage() const
{
    return d->page;
}
int CompanyListDetailScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString CompanyListDetailScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool CompanyListDetailScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
QList<qint64> CompanyListDetailScreenDesktop::selectedIds() const
{
    return d->selected;
}
DtTableShell* CompanyListDetailScreenDesktop::table() const
{
    return d->table;
}
QAbstractItemModel* CompanyListDetailScreenDesktop::model() const
{
    return d->model;
}
QStackedWidget* CompanyListDetailScreenDesktop::body() const
{
    return d->body;
}
DtTableFooter* CompanyListDetailScreenDesktop::footer() const
{
    return d->footer;
}
TextEditingController* CompanyListDetailScreenDesktop::searchField() const
{
    return &d->search;
}
CompanyListDetailController* CompanyListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}

void CompanyListDetailScreenDesktop::onSearchChanged(const QString& text)
{
    d->page = 1;
    if (d->ctrl)
        d->ctrl->onSearchChanged(text);
    d->update();
}

void CompanyListDetailScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->update();
}

void CompanyListDetailScreenDesktop::goToPage(int page)
{
    d->page = page;
    d->update();
}

void CompanyListDetailScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        return;
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->shownCount());
    d->pageSize = size;
    d->update();
}

void CompanyListDetailScreenDesktop::refresh()
{
    d->page = 1;
    d->selected.clear();
    if (d->ctrl)
        d->lifetime.start(d->ctrl->fetchCompanyListDetail(d->listId));
    d->update();
}

void CompanyListDetailScreenDesktop::toggleSelectAll()
{
    QList<qint64> ids;
    for (const CompanyListRecord& r : d->pageRows())
        ids << r.id;
    if (ids.isEmpty())
        return;
    const bool all = std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) { return d->selected.contains(id); });
    for (qint64 id : ids) {
        if (all)
            d->selected.removeAll(id);
        else if (!d->selected.contains(id))
            d->selected.append(id);
    }
    d->update();
}
