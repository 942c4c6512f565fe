#include "pages/contacts/contact_list_detail_desktop.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/contact_list_detail_controller.h"
#include "controller/home_controller.h"
#include "core/service_locator.h"
#include "pages/shared/contact_page_links.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/empty_text.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum ContactListDetailColumn {
    ContactColSelect,
    ContactColName,
    ContactColEmail,
    ContactColAddedAt,
    ContactColCallStatus,
    ContactColCallRemark,
    ContactColColumnCount
};

constexpr DtColumnSpec kListDetailColumns[ContactColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 295 },
    { "Email", "email", 375 },
    { "Added At", "addedAt", 215 },
    { "Call Status", "", 175 },
    { "Call Remark", "", 191 },
};

QString textContactListDetail(const std::optional<QString>& s)
{
    return s.value_or(QString());
}

QString memberName(const ListRecord& r)
{
    return r.recordData ? textContactListDetail(r.recordData->name) : QString();
}

QString memberEmail(const ListRecord& r)
{
    return r.recordData ? textContactListDetail(r.recordData->email) : QString();
}

qint64 contactIdOf(const ListRecord& r)
{
    return r.recordData ? r.recordData->id : 0;
}

class RecordsModel : public DtRecordTableModel {
public:
    explicit RecordsModel(QObject* parent)
        : DtRecordTableModel(kListDetailColumns, parent)
    {
    }

    QList<ListRecord> rows;

    void setRows(QList<ListRecord> next)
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
        const ListRecord& r = rows.at(i.row());
        const bool hasContact = contactIdOf(r) != 0;
        switch (role) {
        case Qt::DisplayRole:
            switch (i.column()) {
            case ContactColName:
                return orDash(memberName(r));
            case ContactColEmail:
                return orDash(memberEmail(r));
            case ContactColAddedAt:
                return contact_format::formatAddedAt(textContactListDetail(r.addedAt));
            case ContactColCallStatus:
                return hasContact ? QVariant(textContactListDetail(r.recordData->callStatus))
                                  : QVariant(QStringLiteral("—"));
            case ContactColCallRemark:
                return hasContact ? QVariant(textContactListDetail(r.recordData->callRemark))
                                  : QVariant(QStringLiteral("—"));
            default:
                return {};
            }
        case Qt::CheckStateRole:
            return i.column() == ContactColSelect ? checkState(i.row()) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(i.column());
        case Qt::ForegroundRole:
            return i.column() == ContactColName ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
        case Qt::FontRole:
            return i.column() == ContactColName ? QVariant(dt::font(13, 600)) : QVariant();
        case dt::RowIdRole:
            return r.id;
        default:
            return {};
        }
    }
};

// Call cells of members without a contact show "—" as plain text, not a chip.
class CallCellDelegate : public DtOptionChipDelegate {
public:
    using DtOptionChipDelegate::DtOptionChipDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        if (i.data(Qt::DisplayRole).toString() == QStringLiteral("—")) {
            DtCellDelegate::paintContent(p, o, i);
            return;
        }
        DtOptionChipDelegate::paintContent(p, o, i);
    }
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override
    {
        if (i.data(Qt::DisplayRole).toString() == QStringLiteral("—"))
            return false;
        return DtOptionChipDelegate::editorEvent(e, m, o, i);
    }
};

QList<ListRecord> sortedRecords(QList<ListRecord> rows, const QString& key, bool ascending)
{
    if (key.isEmpty())
        return rows;
    auto valueOf = [&key](const ListRecord& r) -> QString {
        if (key == u"name")
            return memberName(r).toLower();
        if (key == u"email")
            return memberEmail(r).toLower();
        if (key == u"addedAt")
            return textContactListDetail(r.addedAt);
        return {};
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRecord& a, const ListRecord& b) {
        const int c = valueOf(a).compare(valueOf(b));
        return ascending ? c < 0 : c > 0;
    });
    return rows;
}

enum class ListDetailBody { Loading, Empty, EmptyPage, Table };

} // namespace

struct ContactListDetailScreenDesktop::Private {
    ContactListDetailScreenDesktop* q = nullptr;
    qint64 listId = 0;
    QPointer<ContactListDetailController> ctrl;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    DtSortState sort;
    QList<qint64> selected;

    RecordsModel* model = nullptr;
    DtTableShell* table = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtSelectionBar* selection = nullptr;
    DtTableFooter* footer = nullptr;
    CallCellDelegate* status = nullptr;
    CallCellDelegate* remark = nullptr;

    qint64 shownCount() const { return ctrl ? ctrl->records.peek().size() : 0; }

    QList<ListRecord> pageRows() const
    {
        if (!ctrl)
            return {};
        const QList<ListRecord> sorted = sortedRecords(ctrl->records.peek(), sort.key, sort.ascending);
        const qsizetype start = qsizetype(page - 1) * pageSize;
        return start >= sorted.size() ? QList<ListRecord> {} : sorted.mid(start, pageSize);
    }

    void update()
    {
        footer->setTotal(shownCount());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
        selection->setCount(int(selected.size()));
        selection->setVisible(!selected.isEmpty());
        if (!ctrl) {
            body->setCurrentIndex(int(ListDetailBody::Empty));
            return;
        }
        if (ctrl->isLoading.peek() && !ctrl->detail.peek()) {
            body->setCurrentIndex(int(ListDetailBody::Loading));
            return;
        }
        if (ctrl->records.peek().isEmpty()) {
            body->setCurrentIndex(int(ListDetailBody::Empty));
            return;
        }
        const QList<ListRecord> rows = pageRows();
        model->setRows(rows);
        model->setSelection(selected);
        table->view()->header()->setSortState(sort.key.isEmpty() ? -1
                                                                 : (sort.key == u"name"         ? ContactColName
                                                                         : sort.key == u"email" ? ContactColEmail
                                                                                                : ContactColAddedAt),
            sort.ascending);
        body->setCurrentIndex(int(rows.isEmpty() ? ListDetailBody::EmptyPage : ListDetailBody::Table));
    }

    void updateCallOptions()
    {
        auto* home = core::isRegistered<HomeController>() ? core::find<HomeController>() : nullptr;
        if (!home)
            return;
        status->setOptions(DtChipOption::fromOptions(home->callStatusList.peek()));
        remark->setOptions(DtChipOption::fromOptions(home->callRemarkList.peek()));
        table->view()->viewport()->update();
    }

    void toggle(qint64 id)
    {
        if (selected.contains(id))
            selected.removeAll(id);
        else
            selected.append(id);
        update();
    }

    void chooseCall(int row, const QString& value, bool isStatus)
    {
        if (!ctrl || row < 0 || row >= model->rows.size())
            return;
        const ListRecord r = model->rows.at(row);
        QCoro::connect(ctrl->updateRecordCallField(r.id, contactIdOf(r), value, isStatus), q, [](bool) {});
    }

    void build()
    {
        q->setObjectName(QStringLiteral("contactListDetailDesktop"));
        q->setAutoFillBackground(true);
        QPalette pal = q->palette();
        pal.setColor(QPalette::Window, dt::c(tokens::kSurfaceMuted));
        q->setPalette(pal);
        auto* col = new QVBoxLayout(q);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        // The list API offers no export of one list's members, so the
        // header's Export and the Filter button stay without an action.
        auto* exportButton = new DtSecondaryButton(QStringLiteral("file_download"), QStringLiteral("Export"), {});
        exportButton->setEnabled(false);
        col->addWidget(new DtListHeader(
            QStringLiteral("List Records"), QStringLiteral("View All Records in this List"), { exportButton }, q));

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

        QPointer<ContactListDetailScreenDesktop> guard(q);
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
        scaffold->addNotice(QStringLiteral("No records in this list"));
        scaffold->addNotice(QStringLiteral("No records on this page"));
        model = new RecordsModel(q);
        model->onToggle = [this](qint64 id) { toggle(id); };
        table = new DtTableShell(1426, body);
        table->setObjectName(QStringLiteral("listRecordsTable"));
        table->setModel(model);
        table->view()->setRowHeight(52);
        table->view()->setItemDelegateForColumn(ContactColSelect, new DtCheckBoxDelegate(table));
        table->view()->setItemDelegateForColumn(ContactColName, new DtAvatarDelegate(28, table));
        DtOptionChipConfig sc;
        sc.placeholder = QStringLiteral("Call Status");
        sc.tooltip = QStringLiteral("Change Call Status");
        status = new CallCellDelegate(sc, table);
        DtOptionChipConfig rc;
        rc.placeholder = QStringLiteral("Call Remark");
        rc.tooltip = QStringLiteral("Change Call Remark");
        remark = new CallCellDelegate(rc, table);
        table->view()->setItemDelegateForColumn(ContactColCallStatus, status);
        table->view()->setItemDelegateForColumn(ContactColCallRemark, remark);
        QObject::connect(status, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { chooseCall(i.row(), v, true); });
        QObject::connect(remark, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { chooseCall(i.row(), v, false); });
        QObject::connect(table->view()->header(), &DtHeaderView::sortClicked, q, [this](int section) {
            if (section == ContactColSelect)
                q->toggleSelectAll();
            else
                q->onSort(QString::fromLatin1(kListDetailColumns[section].key));
        });
        QObject::connect(table->view(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != ContactColName || i.row() >= model->rows.size())
                return;
            const ListRecord& r = model->rows.at(i.row());
            if (contactIdOf(r) != 0)
                contact_links::openContactProfile(contactIdOf(r), false, memberName(r));
        });
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);
    }
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

ContactListDetailScreenDesktop::ContactListDetailScreenDesktop(
    ContactListDetailController* controller, qint64 listId, QWidget* parent)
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
    d->ctrl->records.changes(lifetime, [this](const auto&) { d->update(); });
    d->ctrl->isLoading.changes(lifetime, [this](bool) { d->update(); });
    d->ctrl->detail.changes(lifetime, [this](const auto&) { d->update(); });
    if (core::isRegistered<HomeController>()) {
        auto* home = core::find<HomeController>();
        home->callStatusList.changes(lifetime, [this](const auto&) { d->updateCallOptions(); });
        home->callRemarkList.changes(lifetime, [this](const auto&) { d->updateCallOptions(); });
        d->updateCallOptions();
    }
    lifetime.start(d->ctrl->fetchContactListDetail(listId));
    d->update();
}

ContactListDetailScreenDesktop::~ContactListDetailScreenDesktop() = default;

qint64 ContactListDetailScreenDesktop::listId() const
{
    return d->listId;
}
int ContactListDetailScreenDesktop::currentPage() const
{
    return d->page;
}
int ContactListDetailScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString ContactListDetailScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool ContactListDetailScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
QList<qint64> ContactListDetailScreenDesktop::selectedIds() const
{
    return d->selected;
}
DtTableShell* ContactListDetailScreenDesktop::table() const
{
    return d->table;
}
QAbstractItemModel* ContactListDetailScreenDesktop::model() const
{
    return d->model;
}
QStackedWidget* ContactListDetailScreenDesktop::body() const
{
    return d->body;
}
DtSelectionBar* ContactListDetailScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtTableFooter* ContactListDetailScreenDesktop::footer() const
{
    return d->footer;
}
TextEditingController* ContactListDetailScreenDesktop::searchField() const
{
    return &d->search;
}

void ContactListDetailScreenDesktop::onSearchChanged(const QString& text)
{
    d->page = 1;
    if (d->ctrl)
        d->ctrl->onSearchChanged(text);
    d->update();
}

void ContactListDetailScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->update();
}

void ContactListDetailScreenDesktop::goToPage(int page)
{
    d->page = page;
    d->update();
}

void ContactListDetailScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        return;
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->shownCount());
    d->pageSize = size;
    d->update();
}

void ContactListDetailScreenDesktop::refresh()
{
    d->page = 1;
    d->selected.clear();
    if (d->ctrl)
        d->lifetime.start(d->ctrl->fetchContactListDetail(d->listId));
    d->update();
}

void ContactListDetailScreenDesktop::toggleSelectAll()
{
    const QList<ListRecord> rows = d->pageRows();
    if (rows.isEmpty())
        return;
    const bool all
        = std::all_of(rows.cbegin(), rows.cend(), [this](const ListRecord& r) { return d->selected.contains(r.id); });
    for (const ListRecord& r : rows) {
        if (all)
            d->selected.removeAll(r.id);
        else if (!d->selected.contains(r.id))
            d->selected.append(r.id);
    }
    d->update();
}

ContactListDetailController* ContactListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}
