#include "pages/leads/leads_screen_desktop.h"

#include "common_model/applied_filter.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/lead_export_helper.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/contact_page_links.h"
#include "pages/leads/lead_assigned_chip_delegate.h"
#include "pages/leads/lead_filter_drawer.h"
#include "pages/leads/lead_list_table_model.h"
#include "pages/leads/lead_page_links.h"
#include "pages/leads/leads_source.h"
#include "pages/leads/leads_table_model.h"
#include "pages/shell/home_tabs.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum class LeadBodyPage { EmptyLeads = 1, Leads, EmptyLists, ListsEmptyPage, Lists };

QList<AppliedFilter> leadChipsAsApplied(const QList<LeadFilterChip>& chips)
{
    QList<AppliedFilter> out;
    out.reserve(chips.size());
    for (const LeadFilterChip& c : chips)
        out.append({ c.key, c.label, c.value ? QVariant(*c.value) : QVariant() });
    return out;
}

} // namespace

struct LeadsScreenDesktop::Private {
    LeadsScreenDesktop* q = nullptr;
    QPointer<LeadsController> ctrl;
    QPointer<LeadListController> lists;
    std::unique_ptr<LeadsSource> allSource;
    std::unique_ptr<LeadsSource> mySource;
    // The chips of each lead list as the kit's bar reads them.
    core::RxList<AppliedFilter> allChips;
    core::RxList<AppliedFilter> myChips;

    TextEditingController search;
    int tab = 0;
    int listsPage = 1;
    int listsPageSize = 20;
    bool busy = false;
    DtSortState sort;

    DtTabStrip* tabs = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* allChipsBar = nullptr;
    DtAppliedFiltersBar* myChipsBar = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtFrozenTableShell* table = nullptr;
    LeadsTableModel* model = nullptr;
    DtOptionChipDelegate* stageChip = nullptr;
    DtOptionChipDelegate* remarkChip = nullptr;
    DtFrozenTableShell* listsShell = nullptr;
    LeadListTableModel* listsModel = nullptr;
    DtTableFooter* footer = nullptr;
    QWidget* exportButton = nullptr;

    LeadsSource* sourceOf(int forTab) const { return forTab == 0 ? allSource.get() : mySource.get(); }
    LeadsSource* activeSource() const { return tab == 2 ? nullptr : sourceOf(tab); }

    qint64 activeTotal() const
    {
        if (tab == 2)
            return lists ? lists->totalCount.peek() : 0;
        LeadsSource* s = activeSource();
        return s ? s->total() : 0;
    }

    int activePageSize() const
    {
        if (tab == 2)
            return listsPageSize;
        LeadsSource* s = activeSource();
        return s ? s->pageSize() : 20;
    }

    int activePage() const
    {
        if (tab == 2)
            return listsPage;
        LeadsSource* s = activeSource();
        return s ? s->currentPage() : 1;
    }

    int totalPages() const { return dt_paging::pageCount(activeTotal(), activePageSize()); }

    void setBusy(bool on)
    {
        busy = on;
        updateBody();
    }

    LeadsTableModel::OptionCodes optionCodes() const
    {
        if (!ctrl)
            return {};
        QPointer<LeadsController> c(ctrl);
        return { [c](const QString& t) { return c ? c->getStageValue(t) : t; },
            [c](const std::optional<QString>& t) { return c ? c->getCallRemarkValue(t) : t.value_or(QString()); } };
    }

    void updateBody()
    {
        if (busy) {
            scaffold->showLoading(activePageSize());
            return;
        }
        if (tab == 2) {
            if (!lists) {
                body->setCurrentIndex(int(LeadBodyPage::EmptyLists));
                return;
            }
            const QList<LeadList>& all = lists->leadLists.peek();
            if (lists->isLoading.peek() && all.isEmpty()) {
                scaffold->showLoading(listsPageSize);
                return;
            }
            if (all.isEmpty()) {
                body->setCurrentIndex(int(LeadBodyPage::EmptyLists));
                return;
            }
            const QList<LeadList> sorted = LeadListTableModel::sorted(all, sort.key, sort.ascending);
            const qsizetype start = qsizetype(listsPage - 1) * listsPageSize;
            if (start >= sorted.size()) {
                listsModel->setRows({});
                body->setCurrentIndex(int(LeadBodyPage::ListsEmptyPage));
                return;
            }
            listsModel->setRows(sorted.mid(start, listsPageSize));
            listsModel->setSelection(lists->selectedListIds.peek());
            listsShell->setSortState(LeadListTableModel::columnOf(sort.key), sort.ascending);
            body->setCurrentIndex(int(LeadBodyPage::Lists));
            return;
        }
        LeadsSource* s = activeSource();
        if (!s) {
            body->setCurrentIndex(int(LeadBodyPage::EmptyLeads));
            return;
        }
        const QList<Lead> rows = s->pageRows();
        if (s->isLoading().peek() && rows.isEmpty()) {
            scaffold->showLoading(s->pageSize());
            return;
        }
        if (rows.isEmpty()) {
            body->setCurrentIndex(int(LeadBodyPage::EmptyLeads));
            return;
        }
        model->setRows(LeadsTableModel::sorted(rows, sort.key, sort.ascending), optionCodes());
        model->setSelection(s->selectedIds().peek());
        table->setSortState(LeadsTableModel::columnOf(sort.key), sort.ascending);
        body->setCurrentIndex(int(LeadBodyPage::Leads));
    }

    void updateSelection()
    {
        int count = 0;
        if (tab == 2)
            count = lists ? int(lists->selectedListIds.peek().size()) : 0;
        else if (LeadsSource* s = activeSource())
            count = int(s->selectedIds().peek().size());
        selection->setCount(count);
        selection->setVisible(count > 0);
        if (tab == 2) {
            if (lists)
                listsModel->setSelection(lists->selectedListIds.peek());
        } else if (LeadsSource* s = activeSource()) {
            model->setSelection(s->selectedIds().peek());
        }
    }

    void updateFooter()
    {
        footer->setTotal(activeTotal());
        footer->setPageSize(activePageSize());
        footer->setCurrentPage(activePage());
    }

    void updateChips()
    {
        allChipsBar->setVisible(tab == 0 && !allChips.peek().isEmpty());
        myChipsBar->setVisible(tab == 1 && !myChips.peek().isEmpty());
    }

    void updateAll()
    {
        updateBody();
        updateSelection();
        updateFooter();
        updateChips();
    }

    void updateOptions()
    {
        if (!ctrl)
            return;
        stageChip->setOptions(DtChipOption::fromOptions(ctrl->leadStages.peek()));
        remarkChip->setOptions(DtChipOption::fromOptions(ctrl->leadCallRemarks.peek()));
        if (tab != 2)
            updateBody();
    }

    void watchSource(LeadsSource* s, int forTab, core::RxList<AppliedFilter>& mirror)
    {
        if (!s)
            return;
        auto onRows = [this, forTab] {
            if (tab != forTab)
                return;
            updateBody();
            updateFooter();
        };
        core::onChange(s->items().notifier(), lifetime, onRows);
        core::onChange(s->isLoading().notifier(), lifetime, onRows);
        core::onChange(s->selectedIds().notifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateSelection();
        });
        core::onChange(s->totalNotifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateFooter();
        });
        mirror.assign(leadChipsAsApplied(s->appliedFilters().peek()));
        core::onChange(s->appliedFilters().notifier(), lifetime, [this, s, &mirror] {
            mirror.assign(leadChipsAsApplied(s->appliedFilters().peek()));
            updateChips();
            updateFooter();
        });
    }

    DtAppliedFiltersBar* chipsBarFor(int forTab, core::RxList<AppliedFilter>* mirror, QWidget* card)
    {
        QPointer<LeadsScreenDesktop> guard(q);
        return new DtAppliedFiltersBar(
            mirror,
            [guard, forTab](const QString& key, const QVariant& value) {
                if (!guard)
                    return;
                if (LeadsSource* s = guard->d->sourceOf(forTab))
                    s->removeFilter(key, value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
            },
            [guard, forTab] {
                if (!guard)
                    return;
                if (LeadsSource* s = guard->d->sourceOf(forTab))
                    s->clearFilters();
            },
            QMargins(16, 10, 16, 10), card);
    }

    void askToDeleteLeads(const QString& title, const QString& message, bool clearOnCancel)
    {
        QPointer<LeadsScreenDesktop> guard(q);
        const int forTab = tab;
        QCoro::connect(DtConfirmDialog::ask({ title, message }), q, [guard, forTab, clearOnCancel](bool confirmed) {
            if (!guard)
                return;
            LeadsSource* s = guard->d->sourceOf(forTab);
            if (!s)
                return;
            if (confirmed)
                QCoro::connect(s->deleteSelected(), guard.data(), [](bool) {});
            else if (clearOnCancel)
                s->clearSelection();
        });
    }

    void deleteSelectedLeads()
    {
        LeadsSource* s = activeSource();
        if (!s || s->selectedIds().peek().isEmpty())
            return;
        askToDeleteLeads(QStringLiteral("Delete leads?"),
            QStringLiteral("Are you sure you want to delete %1 lead(s)?").arg(s->selectedIds().peek().size()), false);
    }

    // A row's own delete acts on that lead alone; cancelling leaves nothing selected.
    void deleteOneLead(const Lead& lead)
    {
        LeadsSource* s = activeSource();
        if (!s)
            return;
        s->setSelection({ lead.id });
        askToDeleteLeads(QStringLiteral("Delete lead?"),
            QStringLiteral("Are you sure you want to delete \"%1\"?").arg(lead.fullName()), true);
    }

    void deleteLists(std::optional<qint64> only)
    {
        if (!lists)
            return;
        if (only)
            lists->selectedListIds.assign({ *only });
        const int count = int(lists->selectedListIds.peek().size());
        if (count == 0)
            return;
        QPointer<LeadListController> c(lists);
        const bool clearOnCancel = only.has_value();
        QCoro::connect(dtConfirmBulkDelete(q, count, QStringLiteral("lead lists"), QStringLiteral("lead list")), q,
            [c, clearOnCancel, count](bool confirmed) {
                if (!c)
                    return;
                if (!confirmed) {
                    if (clearOnCancel)
                        c->clearSelection();
                    return;
                }
                QCoro::connect(c->deleteSelectedLists(), c.data(), [c, count](bool any) {
                    if (!c)
                        return;
                    const qsizetype failed = c->selectedListIds.peek().size();
                    if (failed > 0)
                        customSnackBar(
                            QStringLiteral("%1 deleted, %2 failed").arg(count - failed).arg(failed), ToastType::failed);
                    else if (any)
                        customSnackBar(count == 1 ? QStringLiteral("Lead list deleted successfully")
                                                  : QStringLiteral("Lead lists deleted successfully"));
                });
            });
    }

    // Loads further pages of lists until `p` pages are held or none are left.
    QCoro::Task<> fillListsPage(int p, int size)
    {
        QPointer<LeadListController> c(lists);
        while (c && c->leadLists.peek().size() < qsizetype(p) * size && c->hasMore.peek() && !c->isLoadingMore.peek()) {
            const qsizetype before = c->leadLists.peek().size();
            co_await c->fetchLeadLists(true);
            if (!c || c->leadLists.peek().size() == before)
                break;
        }
    }

    void runExport(int mode)
    {
        if (!ctrl)
            return;
        auto task = mode == 0 ? LeadExportHelper::exportXlsxPageWise(std::max(1, ctrl->page))
                              : LeadExportHelper::exportXlsxAllData();
        QCoro::connect(std::move(task), q, [] {});
    }

    void openExportMenu()
    {
        QList<DtMenuItem> items;
        DtMenuItem pageWise;
        pageWise.text = QStringLiteral("Export Page Wise");
        pageWise.value = 0;
        pageWise.height = 40;
        DtMenuItem all;
        all.text = QStringLiteral("Export All Data");
        all.value = 1;
        all.height = 40;
        items << pageWise << all;
        DtMenuOptions o;
        o.offsetY = exportButton->height() + 6;
        DtMenu* menu = DtMenu::open(exportButton, items, o);
        if (!menu)
            return;
        QPointer<LeadsScreenDesktop> guard(q);
        QObject::connect(menu, &DtMenu::picked, q, [guard](const QVariant& v) {
            if (guard)
                guard->d->runExport(v.toInt());
        });
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(24, 20, 24, 0);
        row->setSpacing(10);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Leads"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage leads"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles);
        row->addStretch(1);
        QPointer<LeadsScreenDesktop> guard(q);
        exportButton = new DtSecondaryButton(
            QStringLiteral("upload"), QStringLiteral("Export"),
            [guard] {
                if (guard)
                    guard->d->openExportMenu();
            },
            38, header);
        exportButton->setObjectName(QStringLiteral("exportButton"));
        row->addWidget(exportButton);
        auto* import = new DtSecondaryButton(
            QStringLiteral("file_download"), QStringLiteral("Import Leads"),
            [] { contact_links::openPage(QStringLiteral("ImportLeadLandingDesktop"), QStringLiteral("Import Leads")); },
            40, header);
        import->setObjectName(QStringLiteral("importLeadsButton"));
        row->addWidget(import);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add Lead"),
            [] { contact_links::openPage(QStringLiteral("AddLeadScreenDesktop"), QStringLiteral("Create New Lead")); },
            40, header);
        add->setObjectName(QStringLiteral("addLeadButton"));
        row->addWidget(add);
        return header;
    }

    void onChipChosen(const QPersistentModelIndex& i, const char* field, const QString& value)
    {
        LeadsSource* s = activeSource();
        if (!s || !i.isValid())
            return;
        json::Object fields;
        fields[field] = json::fromQString(value);
        QCoro::connect(s->updateBusinessStage(model->leadAt(i.row()).id, std::move(fields)), q, [] {});
    }

    void buildLeadsTable()
    {
        model = new LeadsTableModel(q);
        table = new DtFrozenTableShell(body);
        table->setObjectName(QStringLiteral("leadsTable"));
        table->setFrozenWidth(LeadsTableModel::kFrozenWidth);
        table->setScrollMinWidth(LeadsTableModel::kScrollWidth);
        table->setRowHeight(LeadsTableModel::kRowHeight);
        table->setLocalSort(false);
        table->setModel(model, LeadsTableModel::kFrozenColumns);
        table->setColumnDelegate(LeadsTableModel::Select, new DtCheckBoxDelegate(table));
        table->setColumnDelegate(LeadsTableModel::Name, new DtAvatarDelegate(28, table));
        DtOptionChipConfig remark;
        remark.placeholder = QStringLiteral("Call Remark");
        remark.tooltip = QStringLiteral("Change Call Remark");
        remark.reportSame = true;
        remarkChip = new DtOptionChipDelegate(remark, table);
        DtOptionChipConfig stage;
        stage.placeholder = QStringLiteral("Stage");
        stage.tooltip = QStringLiteral("Change Stage");
        stage.reportSame = true;
        stageChip = new DtOptionChipDelegate(stage, table);
        table->setColumnDelegate(LeadsTableModel::CallRemark, remarkChip);
        table->setColumnDelegate(LeadsTableModel::Stage, stageChip);
        table->setColumnDelegate(LeadsTableModel::Assigned, new LeadAssignedChipDelegate(table));
        QObject::connect(remarkChip, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { onChipChosen(i, "call_remark", v); });
        QObject::connect(stageChip, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { onChipChosen(i, "stage", v); });
        auto* actions = new DtHoverActionsDelegate(
            { { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
                { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") },
                { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                    dt::c(tokens::kDangerRed) } },
            table);
        table->setColumnDelegate(LeadsTableModel::Actions, actions);
        model->onToggle = [this](qint64 id) {
            if (LeadsSource* s = activeSource())
                s->toggleSelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (!i.isValid())
                    return;
                const Lead lead = model->leadAt(i.row());
                if (key == u"delete")
                    deleteOneLead(lead);
                else
                    lead_links::openLeadProfile(lead.id, profileTitle(lead), key == u"edit");
            });
        QObject::connect(table->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != LeadsTableModel::Name)
                return;
            const Lead& lead = model->leadAt(i.row());
            lead_links::openLeadProfile(lead.id, profileTitle(lead));
        });
        QObject::connect(table, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(LeadsTableModel::sortKey(column)); });
    }

    static QString profileTitle(const Lead& lead)
    {
        const QString name = lead.fullName();
        return name.isEmpty() ? QStringLiteral("Lead Profile") : name;
    }

    void buildListsTable()
    {
        listsModel = new LeadListTableModel(q);
        listsShell = new DtFrozenTableShell(body);
        listsShell->setObjectName(QStringLiteral("leadListsTable"));
        listsShell->setFrozenWidth(LeadListTableModel::kFrozenWidth);
        listsShell->setScrollMinWidth(LeadListTableModel::kScrollWidth);
        listsShell->setRowHeight(LeadsTableModel::kRowHeight);
        listsShell->setLocalSort(false);
        listsShell->setModel(listsModel, LeadListTableModel::kFrozenColumns);
        listsShell->setColumnDelegate(LeadListTableModel::Select, new DtCheckBoxDelegate(listsShell));
        auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                       QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
            listsShell);
        listsShell->setColumnDelegate(LeadListTableModel::Actions, actions);
        listsModel->onToggle = [this](qint64 id) {
            if (lists)
                lists->toggleListSelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (key == u"delete" && i.isValid())
                    deleteLists(listsModel->listAt(i.row()).id);
            });
        QObject::connect(listsShell->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != LeadListTableModel::Name)
                return;
            const LeadList& l = listsModel->listAt(i.row());
            lead_links::openListDetail(l.id, l.name.isEmpty() ? QStringLiteral("List Records") : l.name);
        });
        QObject::connect(listsShell, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(LeadListTableModel::sortKey(column)); });
    }

    void build()
    {
        q->setObjectName(QStringLiteral("leadsScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = new QVBoxLayout(cardHost);
        cardMargins->setContentsMargins(24, 0, 24, 28);
        auto* card = new DtPageCard(cardHost);
        card->setObjectName(QStringLiteral("leadsCard"));
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);

        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        tabs = new DtTabStrip(
            { { QStringLiteral("All Leads"), std::nullopt }, { QStringLiteral("My Leads"), std::nullopt },
                { QStringLiteral("Lead List"), std::nullopt } },
            0, [this](int i) { q->onTabChanged(i); }, card);
        col->addWidget(tabs);
        QPointer<LeadsScreenDesktop> guard(q);
        toolbar
            = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                      QStringLiteral("Search by name, email, phone, designation"),
                                      [guard] {
                                          if (guard)
                                              QCoro::connect(showLeadFilterDrawerDesktop(guard), guard.data(), [] {});
                                      },
                                      [guard] {
                                          if (guard)
                                              QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
                                      } },
                card);
        col->addWidget(toolbar);
        allChipsBar = chipsBarFor(0, &allChips, card);
        allChipsBar->setObjectName(QStringLiteral("allLeadsChips"));
        col->addWidget(allChipsBar);
        myChipsBar = chipsBarFor(1, &myChips, card);
        myChipsBar->setObjectName(QStringLiteral("myLeadsChips"));
        col->addWidget(myChipsBar);

        selection = new DtSelectionBar(
            0,
            [this] {
                if (tab == 2) {
                    if (lists)
                        lists->clearSelection();
                } else if (LeadsSource* s = activeSource()) {
                    s->clearSelection();
                }
            },
            [this] {
                if (tab == 2)
                    deleteLists(std::nullopt);
                else
                    deleteSelectedLeads();
            },
            card);
        selection->floatOver(toolbar);
        selection->hide();

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, activePageSize(), 1,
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
        body->setObjectName(QStringLiteral("leadsBody"));
        footer = scaffold->footer();
        scaffold->addNotice(QStringLiteral("No leads found"));
        buildLeadsTable();
        scaffold->addPage(table);
        scaffold->addNotice(QStringLiteral("No lead lists yet"));
        scaffold->addNotice(QStringLiteral("No lead lists on this page"));
        buildListsTable();
        scaffold->addPage(listsShell);
        col->addWidget(scaffold, 1);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

LeadsScreenDesktop::LeadsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<MyLeadsController>())
        locator.lazyPut<MyLeadsController>();
    if (!locator.isRegistered<LeadListController>())
        locator.lazyPut<LeadListController>();
    d->ctrl = core::isRegistered<LeadsController>() ? core::find<LeadsController>() : nullptr;
    d->lists = core::find<LeadListController>();
    d->allSource = makeAllLeadsSource();
    d->mySource = makeMyLeadsSource();
    d->build();
    if (d->allSource)
        d->search.setText(d->allSource->searchText());
    d->watchSource(d->allSource.get(), 0, d->allChips);
    d->watchSource(d->mySource.get(), 1, d->myChips);
    if (d->ctrl) {
        core::onChange(d->ctrl->leadStages.notifier(), d->lifetime, [this] { d->updateOptions(); });
        core::onChange(d->ctrl->leadCallRemarks.notifier(), d->lifetime, [this] { d->updateOptions(); });
        d->updateOptions();
    }
    if (d->lists) {
        auto onLists = [this] {
            if (d->tab == 2) {
                d->updateBody();
                d->updateFooter();
            }
        };
        core::onChange(d->lists->leadLists.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->isLoading.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->totalCount.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->selectedListIds.notifier(), d->lifetime, [this] {
            if (d->tab == 2)
                d->updateSelection();
        });
    }
    d->updateAll();
}

LeadsScreenDesktop::~LeadsScreenDesktop() = default;

void LeadsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int LeadsScreenDesktop::activeTab() const
{
    return d->tab;
}
int LeadsScreenDesktop::currentPage() const
{
    return d->activePage();
}
int LeadsScreenDesktop::totalPages() const
{
    return d->totalPages();
}
bool LeadsScreenDesktop::isBusy() const
{
    return d->busy;
}
QString LeadsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool LeadsScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtTabStrip* LeadsScreenDesktop::tabStrip() const
{
    return d->tabs;
}
DtSearchToolbar* LeadsScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtSelectionBar* LeadsScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtAppliedFiltersBar* LeadsScreenDesktop::appliedFiltersBar(int tab) const
{
    return tab == 1 ? d->myChipsBar : d->allChipsBar;
}
QWidget* LeadsScreenDesktop::exportButton() const
{
    return d->exportButton;
}
QStackedWidget* LeadsScreenDesktop::body() const
{
    return d->body;
}
DtFrozenTableShell* LeadsScreenDesktop::leadsTable() const
{
    return d->table;
}
LeadsTableModel* LeadsScreenDesktop::leadsModel() const
{
    return d->model;
}
DtOptionChipDelegate* LeadsScreenDesktop::stageDelegate() const
{
    return d->stageChip;
}
DtOptionChipDelegate* LeadsScreenDesktop::callRemarkDelegate() const
{
    return d->remarkChip;
}
DtFrozenTableShell* LeadsScreenDesktop::listsTable() const
{
    return d->listsShell;
}
LeadListTableModel* LeadsScreenDesktop::listsModel() const
{
    return d->listsModel;
}
DtTableFooter* LeadsScreenDesktop::footer() const
{
    return d->footer;
}

void LeadsScreenDesktop::onTabChanged(int index)
{
    if (index == d->tab)
        return;
    d->tab = index;
    d->listsPage = 1;
    d->sort = {};
    d->tabs->setSelectedIndex(index);
    QString text;
    if (index == 2)
        text = d->lists ? d->lists->searchQuery.peek() : QString();
    else if (LeadsSource* s = d->activeSource())
        text = s->searchText();
    if (text != d->search.text()) {
        // Showing another tab's text must not search with it.
        const int tabNow = d->tab;
        d->tab = -1;
        d->search.setText(text);
        d->tab = tabNow;
    }
    if (index == 1 && d->mySource) {
        d->mySource->opened();
    } else if (index == 2 && d->lists) {
        d->lists->clearSelection();
        d->lists->isLoading = false;
        d->lists->isLoadingMore = false;
        QCoro::connect(d->lists->fetchLeadLists(), d->lists.data(), [] {});
    }
    d->updateAll();
}

void LeadsScreenDesktop::onSearchChanged(const QString& text)
{
    if (d->tab < 0)
        return;
    if (d->tab == 2) {
        d->listsPage = 1;
        if (d->lists)
            d->lists->onSearchChanged(text);
    } else if (LeadsSource* s = d->activeSource()) {
        s->search(text);
    }
    d->updateFooter();
}

void LeadsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> LeadsScreenDesktop::refreshActiveTab()
{
    if (d->busy)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    d->setBusy(true);
    if (d->tab == 2) {
        d->listsPage = 1;
        if (d->lists) {
            d->lists->clearSelection();
            co_await d->lists->fetchLeadLists();
        }
    } else if (LeadsSource* s = d->activeSource()) {
        co_await s->refresh();
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> LeadsScreenDesktop::goToPage(int p)
{
    if (p < 1 || p > d->totalPages() || p == d->activePage() || d->busy)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    d->setBusy(true);
    if (d->tab == 2) {
        co_await d->fillListsPage(p, d->listsPageSize);
        if (self)
            d->listsPage = p;
    } else if (LeadsSource* s = d->activeSource()) {
        co_await s->loadPage(p, s->pageSize());
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> LeadsScreenDesktop::changePageSize(int size)
{
    const int old = d->activePageSize();
    if (size == old || size <= 0)
        co_return;
    QPointer<LeadsScreenDesktop> self(this);
    const int next = dt_paging::pageAfterSizeChange(d->activePage(), old, size, d->activeTotal());
    d->footer->setPageSize(size);
    d->footer->setCurrentPage(next);
    if (d->tab == 2) {
        d->listsPageSize = size;
        d->listsPage = next;
        d->setBusy(true);
        co_await d->fillListsPage(next, size);
    } else if (LeadsSource* s = d->activeSource()) {
        d->setBusy(true);
        co_await s->loadPage(next, size);
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QWidget* createLeadsScreenDesktop()
{
    return new LeadsScreenDesktop;
}

namespace {
// The home area shows this screen under its "leads" tab.
const bool kLeadsScreenRegistered = [] {
    hometabs::registerScreen(QStringLiteral("leads"), [] { return createLeadsScreenDesktop(); });
    return true;
}();
} // namespace
