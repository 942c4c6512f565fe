#include "pages/deals/deals_screen_desktop.h"

#include "common_model/applied_filter.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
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
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/deals/deal_list_table_model.h"
#include "pages/deals/deal_page_links.h"
#include "pages/deals/deals_table_model.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/home_tabs.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The stack's pages after the loading page, in the order they are added.
enum class DealBodyPage { Error = 1, EmptyAll, EmptyMine, Deals, EmptyLists, Lists };

QList<AppliedFilter> dealChipsAsApplied(const QList<DealFilterChip>& chips)
{
    QList<AppliedFilter> out;
    out.reserve(chips.size());
    for (const DealFilterChip& c : chips)
        out.append({ c.key, c.label, c.value ? QVariant(json::displayText(*c.value)) : QVariant() });
    return out;
}

QString dealProfileTitle(const DealModel& deal)
{
    return deal.dealName.isEmpty() ? QStringLiteral("Deal Profile") : deal.dealName;
}

} // namespace

struct DealsScreenDesktop::Private {
    DealsScreenDesktop* q = nullptr;
    QPointer<DealsController> ctrl;
    QPointer<MyDealsController> mine;
    QPointer<DealListController> lists;
    core::RxList<AppliedFilter> chips;

    TextEditingController search[3];
    int tab = AllDeals;
    int page[3] = { 1, 1, 1 };
    bool busy = false;
    DtSortState sort;
    int selectionAnchor = AllDeals;

    DtTabStrip* tabs = nullptr;
    DtSearchToolbar* toolbars[3] = {};
    DtAppliedFiltersBar* chipsBar = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* errorPage = nullptr;
    QLabel* errorText = nullptr;
    QWidget* errorRefresh = nullptr;
    DtFrozenTableShell* table = nullptr;
    DealsTableModel* model = nullptr;
    DtOptionChipDelegate* stageChip = nullptr;
    DtOptionChipDelegate* priorityChip = nullptr;
    DtFrozenTableShell* listsShell = nullptr;
    DealListTableModel* listsModel = nullptr;
    DtTableFooter* footer = nullptr;

    qint64 totalOf(int t) const
    {
        if (t == AllDeals)
            return ctrl ? ctrl->totalCount.peek() : 0;
        if (t == MyDeals)
            return mine ? mine->totalCount.peek() : 0;
        return lists ? lists->totalLists.peek() : 0;
    }

    int pageSizeOf(int t) const
    {
        if (t == AllDeals)
            return ctrl ? ctrl->pageSize.peek() : 20;
        if (t == MyDeals)
            return mine ? mine->pageSize.peek() : 20;
        return lists ? lists->listPageSize.peek() : 20;
    }

    bool loadingOf(int t) const
    {
        if (t == AllDeals)
            return ctrl && ctrl->isLoading.peek();
        if (t == MyDeals)
            return mine && mine->isLoading.peek();
        return lists && lists->isLoadingLists.peek();
    }

    QString errorOf(int t) const
    {
        if (t == AllDeals)
            return ctrl ? ctrl->errorMessage.peek() : QString();
        if (t == MyDeals)
            return mine ? mine->errorMessage.peek() : QString();
        return lists ? lists->listsError.peek() : QString();
    }

    QList<DealModel> dealRowsOf(int t) const
    {
        if (t == AllDeals)
            return ctrl ? ctrl->deals.peek() : QList<DealModel>();
        return mine ? mine->deals.peek() : QList<DealModel>();
    }

    QList<qint64> selectionOf(int t) const
    {
        if (t == AllDeals)
            return ctrl ? ctrl->selectedDealIds.peek() : QList<qint64>();
        if (t == MyDeals)
            return mine ? mine->selectedDealIds.peek() : QList<qint64>();
        return lists ? lists->selectedListIds.peek() : QList<qint64>();
    }

    void clearSelectionOf(int t)
    {
        if (t == AllDeals && ctrl)
            ctrl->clearDealSelection();
        else if (t == MyDeals && mine)
            mine->clearSelection();
        else if (t == DealLists && lists)
            lists->clearSelection();
    }

    void setSelectionOf(int t, const QList<qint64>& ids)
    {
        if (t == AllDeals && ctrl)
            ctrl->selectedDealIds.assign(ids);
        else if (t == MyDeals && mine)
            mine->selectedDealIds.assign(ids);
        else if (t == DealLists && lists)
            lists->selectedListIds.assign(ids);
    }

    void toggleOf(int t, qint64 id)
    {
        if (t == AllDeals && ctrl)
            ctrl->toggleDealSelection(id);
        else if (t == MyDeals && mine)
            mine->toggleDealSelection(id);
        else if (t == DealLists && lists)
            lists->toggleListSelection(id);
    }

    int totalPages() const { return dt_paging::pageCount(totalOf(tab), pageSizeOf(tab)); }

    DealsTableModel::Labels labels() const
    {
        if (!ctrl)
            return {};
        QPointer<DealsController> c(ctrl);
        const auto by = [c](QString (DealsController::*f)(const QString&) const) {
            return [c, f](const QString& v) { return c ? (c.data()->*f)(v) : v; };
        };
        return { by(&DealsController::getDealStageLabel), by(&DealsController::getPriorityLabel),
            by(&DealsController::getDealTypeLabel), by(&DealsController::getReferralSourceLabel),
            by(&DealsController::getPipelineLabel) };
    }

    void showError(const QString& text)
    {
        errorText->setText(text);
        body->setCurrentIndex(int(DealBodyPage::Error));
    }

    void updateBody()
    {
        if (busy) {
            scaffold->showLoading(pageSizeOf(tab));
            return;
        }
        if (tab == DealLists) {
            const QList<LeadList> all = lists ? lists->dealLists.peek() : QList<LeadList>();
            if (loadingOf(tab) && all.isEmpty()) {
                scaffold->showLoading(pageSizeOf(tab));
                return;
            }
            if (all.isEmpty()) {
                const QString error = errorOf(tab);
                if (!error.isEmpty())
                    showError(error);
                else
                    body->setCurrentIndex(int(DealBodyPage::EmptyLists));
                return;
            }
            listsModel->setRows(DealListTableModel::sorted(all, sort.key, sort.ascending));
            listsModel->setSelection(selectionOf(tab));
            listsShell->setSortState(DealListTableModel::columnOf(sort.key), sort.ascending);
            body->setCurrentIndex(int(DealBodyPage::Lists));
            return;
        }
        const QList<DealModel> rows = dealRowsOf(tab);
        if (loadingOf(tab) && rows.isEmpty()) {
            scaffold->showLoading(pageSizeOf(tab));
            return;
        }
        if (rows.isEmpty()) {
            const QString error = errorOf(tab);
            if (!error.isEmpty())
                showError(error);
            else
                body->setCurrentIndex(int(tab == AllDeals ? DealBodyPage::EmptyAll : DealBodyPage::EmptyMine));
            return;
        }
        const DealsTableModel::Labels l = labels();
        model->setRows(DealsTableModel::sorted(rows, sort.key, sort.ascending, l), l);
        model->setSelection(selectionOf(tab));
        table->setSortState(DealsTableModel::columnOf(sort.key), sort.ascending);
        body->setCurrentIndex(int(DealBodyPage::Deals));
    }

    void updateSelection()
    {
        const QList<qint64> ids = selectionOf(tab);
        selection->setCount(int(ids.size()));
        selection->setVisible(!ids.isEmpty());
        if (tab == DealLists)
            listsModel->setSelection(ids);
        else
            model->setSelection(ids);
    }

    void updateFooter()
    {
        footer->setTotal(totalOf(tab));
        footer->setPageSize(pageSizeOf(tab));
        footer->setCurrentPage(page[tab]);
    }

    void updateToolbars()
    {
        for (int t = 0; t < 3; ++t)
            toolbars[t]->setVisible(t == tab);
        // Moving the bar re-parents it, which hides it: only on a tab change.
        if (selectionAnchor != tab) {
            selectionAnchor = tab;
            selection->floatOver(toolbars[tab]);
            updateSelection();
        }
        chipsBar->setVisible(tab == AllDeals && !chips.peek().isEmpty());
    }

    void updateAll()
    {
        updateToolbars();
        updateBody();
        updateSelection();
        updateFooter();
    }

    void updateOptions()
    {
        if (!ctrl)
            return;
        stageChip->setOptions(DtChipOption::fromOptions(ctrl->dealStages.peek()));
        priorityChip->setOptions(DtChipOption::fromOptions(ctrl->priorities.peek()));
        if (tab != DealLists)
            updateBody();
    }

    // Clears the tab's selection and rows and loads page `p` into them: the
    // controller's counter goes to p − 1 and its next page is fetched.
    QCoro::Task<> loadPageOf(int t, int p)
    {
        if (t == AllDeals && ctrl) {
            QPointer<DealsController> c(ctrl);
            c->clearDealSelection();
            c->deals.clear();
            c->page = p - 1;
            c->hasMore = true;
            co_await c->fetchDeals(false, true);
        } else if (t == MyDeals && mine) {
            QPointer<MyDealsController> c(mine);
            c->clearSelection();
            c->deals.clear();
            c->page = p - 1;
            c->hasMore = true;
            co_await c->fetchMyDeals(true);
        } else if (t == DealLists && lists) {
            QPointer<DealListController> c(lists);
            c->clearSelection();
            c->dealLists.clear();
            c->listPage = p - 1;
            c->hasMoreLists = true;
            co_await c->fetchDealLists(true);
        }
    }

    // The first page again, as a tab switch and a refresh load it.
    QCoro::Task<> reloadFirstPage(int t)
    {
        if (t == AllDeals && ctrl) {
            ctrl->clearDealSelection();
            co_await ctrl->fetchDeals(true);
        } else if (t == MyDeals && mine) {
            mine->clearSelection();
            mine->isLoading = false;
            mine->isLoadingMore = false;
            co_await mine->fetchMyDeals();
        } else if (t == DealLists && lists) {
            lists->clearSelection();
            lists->isLoadingLists = false;
            lists->isLoadingMoreLists = false;
            co_await lists->fetchDealLists();
        }
    }

    // "2 deleted, 1 failed" from the ids left selected, else the success text.
    static void deleteOutcomeToast(qsizetype asked, qsizetype failed, bool any, const QString& one, const QString& many)
    {
        if (failed > 0)
            customSnackBar(QStringLiteral("%1 deleted, %2 failed").arg(asked - failed).arg(failed), ToastType::failed);
        else if (any)
            customSnackBar(asked == 1 ? one : many);
    }

    void runDelete(int forTab)
    {
        const qsizetype asked = selectionOf(forTab).size();
        if (asked == 0)
            return;
        QPointer<DealsScreenDesktop> guard(q);
        const auto report = [guard, forTab, asked](bool any) {
            if (!guard)
                return;
            const qsizetype failed = guard->d->selectionOf(forTab).size();
            if (forTab == DealLists)
                deleteOutcomeToast(asked, failed, any, QStringLiteral("Deal list deleted successfully"),
                    QStringLiteral("Deal lists deleted successfully"));
            else
                deleteOutcomeToast(asked, failed, any, QStringLiteral("Deal deleted successfully"),
                    QStringLiteral("Deals deleted successfully"));
        };
        if (forTab == AllDeals && ctrl)
            QCoro::connect(ctrl->deleteSelectedDeals(), q, report);
        else if (forTab == MyDeals && mine)
            QCoro::connect(mine->deleteSelectedDeals(), q, report);
        else if (forTab == DealLists && lists)
            QCoro::connect(lists->deleteSelectedLists(), q, report);
    }

    void deleteSelected()
    {
        const int count = int(selectionOf(tab).size());
        if (count == 0)
            return;
        const int forTab = tab;
        QPointer<DealsScreenDesktop> guard(q);
        const bool isList = forTab == DealLists;
        QCoro::connect(dtConfirmBulkDelete(q, count, isList ? QStringLiteral("deal lists") : QStringLiteral("deals"),
                           isList ? QStringLiteral("deal list") : QStringLiteral("deal")),
            q, [guard, forTab](bool confirmed) {
                if (guard && confirmed)
                    guard->d->runDelete(forTab);
            });
    }

    // A row's own delete acts on that record alone; cancelling leaves nothing selected.
    void deleteOne(qint64 id)
    {
        const int forTab = tab;
        setSelectionOf(forTab, { id });
        QPointer<DealsScreenDesktop> guard(q);
        DtConfirmDialog::Options o;
        if (forTab == DealLists) {
            o.title = QStringLiteral("Delete deal list");
            o.message = QStringLiteral("Are you sure you want to delete this deal list?");
        } else {
            o.title = QStringLiteral("Delete deal");
            o.message = QStringLiteral("Are you sure you want to delete this deal?");
        }
        o.confirmColor = tokens::kDangerRed;
        QCoro::connect(DtConfirmDialog::ask(o), q, [guard, forTab](bool confirmed) {
            if (!guard)
                return;
            if (confirmed)
                guard->d->runDelete(forTab);
            else
                guard->d->clearSelectionOf(forTab);
        });
    }

    void onChipChosen(const QPersistentModelIndex& i, const char* field, const QString& value)
    {
        if (!i.isValid() || tab == DealLists)
            return;
        const qint64 id = model->dealAt(i.row()).id;
        json::Object fields;
        fields[field] = json::fromQString(value);
        if (tab == AllDeals && ctrl)
            QCoro::connect(ctrl->updateDeal(id, std::move(fields)), q, [](bool) {});
        else if (tab == MyDeals && mine)
            QCoro::connect(mine->updateDeal(id, std::move(fields)), q, [](bool) {});
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(24, 20, 24, 0);
        row->setSpacing(10);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Deals Management"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Track, manage and close your deals"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles);
        row->addStretch(1);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add Deal"),
            [] { contact_links::openPage(QStringLiteral("AddDealScreenDesktop"), QStringLiteral("Create New Deal")); },
            40, header);
        add->setObjectName(QStringLiteral("addDealButton"));
        row->addWidget(add);
        return header;
    }

    void buildDealsTable()
    {
        model = new DealsTableModel(q);
        table = new DtFrozenTableShell(body);
        table->setObjectName(QStringLiteral("dealsTable"));
        table->setFrozenWidth(DealsTableModel::kFrozenWidth);
        table->setScrollMinWidth(DealsTableModel::kScrollWidth);
        table->setRowHeight(DealsTableModel::kRowHeight);
        table->setLocalSort(false);
        table->setModel(model, DealsTableModel::kFrozenColumns);
        table->setColumnDelegate(DealsTableModel::Select, new DtCheckBoxDelegate(table));
        table->setColumnDelegate(DealsTableModel::Name, new DtAvatarDelegate(28, table));
        DtOptionChipConfig stage;
        stage.placeholder = QStringLiteral("Stage");
        stage.tooltip = QStringLiteral("Change stage");
        stageChip = new DtOptionChipDelegate(stage, table);
        DtOptionChipConfig priority;
        priority.placeholder = QStringLiteral("Priority");
        priority.tooltip = QStringLiteral("Change priority");
        priorityChip = new DtOptionChipDelegate(priority, table);
        table->setColumnDelegate(DealsTableModel::Stage, stageChip);
        table->setColumnDelegate(DealsTableModel::Priority, priorityChip);
        QObject::connect(stageChip, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { onChipChosen(i, "deal_stage", v); });
        QObject::connect(priorityChip, &DtOptionChipDelegate::valueChosen, q,
            [this](const QPersistentModelIndex& i, const QString& v) { onChipChosen(i, "priority", v); });
        auto* actions = new DtHoverActionsDelegate(
            { { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
                { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") },
                { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                    dt::c(tokens::kDestructiveRed) } },
            table);
        table->setColumnDelegate(DealsTableModel::Actions, actions);
        model->onToggle = [this](qint64 id) { toggleOf(tab, id); };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (!i.isValid())
                    return;
                const DealModel deal = model->dealAt(i.row());
                if (key == u"delete")
                    deleteOne(deal.id);
                else
                    deal_links::openDealProfile(deal.id, dealProfileTitle(deal), key == u"edit");
            });
        QObject::connect(table->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != DealsTableModel::Name)
                return;
            const DealModel& deal = model->dealAt(i.row());
            deal_links::openDealProfile(deal.id, dealProfileTitle(deal));
        });
        QObject::connect(table, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(DealsTableModel::sortKey(column)); });
    }

    void buildListsTable()
    {
        listsModel = new DealListTableModel(q);
        listsShell = new DtFrozenTableShell(body);
        listsShell->setObjectName(QStringLiteral("dealListsTable"));
        listsShell->setFrozenWidth(DealListTableModel::kFrozenWidth);
        listsShell->setScrollMinWidth(DealListTableModel::kScrollWidth);
        listsShell->setRowHeight(DealsTableModel::kRowHeight);
        listsShell->setLocalSort(false);
        listsShell->setModel(listsModel, DealListTableModel::kFrozenColumns);
        listsShell->setColumnDelegate(DealListTableModel::Select, new DtCheckBoxDelegate(listsShell));
        auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                       QStringLiteral("Delete"), dt::c(tokens::kDestructiveRed) } },
            listsShell);
        listsShell->setColumnDelegate(DealListTableModel::Actions, actions);
        listsModel->onToggle = [this](qint64 id) { toggleOf(DealLists, id); };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (key == u"delete" && i.isValid())
                    deleteOne(listsModel->listAt(i.row()).id);
            });
        QObject::connect(listsShell->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != DealListTableModel::Name)
                return;
            const LeadList& l = listsModel->listAt(i.row());
            deal_links::openListDetail(l.id, l.name.isEmpty() ? QStringLiteral("List Records") : l.name);
        });
        QObject::connect(listsShell, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(DealListTableModel::sortKey(column)); });
    }

    void buildErrorPage()
    {
        errorPage = new QWidget(body);
        errorPage->setObjectName(QStringLiteral("dealsErrorPage"));
        auto* v = new QVBoxLayout(errorPage);
        v->addStretch(1);
        errorText = dt::label(QString(), 14, 500, tokens::kTextOnSurface, errorPage);
        errorText->setObjectName(QStringLiteral("dealsErrorText"));
        errorText->setTextFormat(Qt::PlainText);
        errorText->setAlignment(Qt::AlignHCenter);
        errorText->setWordWrap(true);
        v->addWidget(errorText);
        QPointer<DealsScreenDesktop> guard(q);
        auto* refresh = new DtSecondaryButton(
            QStringLiteral("refresh"), QStringLiteral("Refresh"),
            [guard] {
                if (guard)
                    QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
            },
            38, errorPage);
        refresh->setObjectName(QStringLiteral("dealsErrorRefresh"));
        errorRefresh = refresh;
        v->addWidget(refresh, 0, Qt::AlignHCenter);
        v->addStretch(1);
    }

    DtSearchToolbar* buildToolbar(int t, const QString& hint, QWidget* card)
    {
        QPointer<DealsScreenDesktop> guard(q);
        auto* bar = new DtSearchToolbar({ &search[t],
                                            [guard, t](const QString& text) {
                                                if (guard)
                                                    guard->d->onSearch(t, text);
                                            },
                                            hint, {},
                                            [guard] {
                                                if (guard)
                                                    QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
                                            } },
            card);
        bar->setObjectName(QStringLiteral("dealsSearch%1").arg(t));
        // Deals have no filter drawer here; their chips come from the filter of DealListController.
        bar->filterButton()->hide();
        return bar;
    }

    void onSearch(int t, const QString& text)
    {
        if (t == AllDeals && ctrl)
            ctrl->onSearchChanged(text);
        else if (t == MyDeals && mine)
            mine->onSearchChanged(text);
        else if (t == DealLists && lists)
            lists->onSearchChanged(text);
        // The search's answer is its first page.
        page[t] = 1;
        if (t == tab)
            updateFooter();
    }

    void build()
    {
        q->setObjectName(QStringLiteral("dealsScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = new QVBoxLayout(cardHost);
        cardMargins->setContentsMargins(24, 0, 24, 28);
        auto* card = new DtPageCard(cardHost);
        card->setObjectName(QStringLiteral("dealsCard"));
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);

        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        tabs = new DtTabStrip(
            { { QStringLiteral("All Deals"), std::nullopt }, { QStringLiteral("My Deals"), std::nullopt },
                { QStringLiteral("Deal List"), std::nullopt } },
            0, [this](int i) { q->onTabChanged(i); }, card);
        col->addWidget(tabs);
        toolbars[AllDeals] = buildToolbar(AllDeals, QStringLiteral("Search deals by name, owner, pipeline…"), card);
        toolbars[MyDeals] = buildToolbar(MyDeals, QStringLiteral("Search my deals…"), card);
        toolbars[DealLists]
            = buildToolbar(DealLists, QStringLiteral("Search by name, email, phone, designation"), card);
        for (DtSearchToolbar* bar : toolbars)
            col->addWidget(bar);
        QPointer<DealsScreenDesktop> guard(q);
        chipsBar = new DtAppliedFiltersBar(
            &chips,
            [guard](const QString& key, const QVariant&) {
                if (!guard || !guard->d->lists)
                    return;
                // The chip's value is the held one, not its display text.
                std::optional<json::Value> value;
                for (const DealFilterChip& c : guard->d->lists->appliedFilters.peek())
                    if (c.key == key)
                        value = c.value;
                QCoro::connect(guard->d->lists->removeAppliedFilter(key, value), guard.data(), [] {});
            },
            [guard] {
                if (guard && guard->d->lists)
                    QCoro::connect(guard->d->lists->clearDealFilterAndReload(), guard.data(), [] {});
            },
            QMargins(16, 10, 16, 10), card);
        chipsBar->setObjectName(QStringLiteral("dealFilterChips"));
        col->addWidget(chipsBar);

        selection = new DtSelectionBar(
            0, [this] { clearSelectionOf(tab); }, [this] { deleteSelected(); }, card);
        selection->floatOver(toolbars[AllDeals]);
        selection->hide();

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, pageSizeOf(AllDeals), 1,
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
        body->setObjectName(QStringLiteral("dealsBody"));
        footer = scaffold->footer();
        buildErrorPage();
        scaffold->addPage(errorPage);
        scaffold->addNotice(QStringLiteral("No deals found"));
        scaffold->addNotice(QStringLiteral("No deals assigned to you"));
        buildDealsTable();
        scaffold->addPage(table);
        scaffold->addNotice(QStringLiteral("No deal lists found"));
        buildListsTable();
        scaffold->addPage(listsShell);
        col->addWidget(scaffold, 1);
    }

    void watch()
    {
        auto onRows = [this](int forTab) {
            return [this, forTab] {
                if (tab != forTab)
                    return;
                updateBody();
                updateFooter();
            };
        };
        auto onSelection = [this](int forTab) {
            return [this, forTab] {
                if (tab == forTab)
                    updateSelection();
            };
        };
        if (ctrl) {
            for (core::RxNotifier* n : { ctrl->deals.notifier(), ctrl->isLoading.notifier(),
                     ctrl->totalCount.notifier(), ctrl->errorMessage.notifier(), ctrl->pageSize.notifier() })
                core::onChange(n, lifetime, onRows(AllDeals));
            core::onChange(ctrl->selectedDealIds.notifier(), lifetime, onSelection(AllDeals));
            core::onChange(ctrl->dealStages.notifier(), lifetime, [this] { updateOptions(); });
            core::onChange(ctrl->priorities.notifier(), lifetime, [this] { updateOptions(); });
            for (core::RxNotifier* n :
                { ctrl->dealTypes.notifier(), ctrl->pipelines.notifier(), ctrl->referralSources.notifier() })
                core::onChange(n, lifetime, onRows(AllDeals));
            updateOptions();
        }
        if (mine) {
            for (core::RxNotifier* n : { mine->deals.notifier(), mine->isLoading.notifier(),
                     mine->totalCount.notifier(), mine->errorMessage.notifier(), mine->pageSize.notifier() })
                core::onChange(n, lifetime, onRows(MyDeals));
            core::onChange(mine->selectedDealIds.notifier(), lifetime, onSelection(MyDeals));
        }
        if (lists) {
            for (core::RxNotifier* n : { lists->dealLists.notifier(), lists->isLoadingLists.notifier(),
                     lists->totalLists.notifier(), lists->listsError.notifier(), lists->listPageSize.notifier() })
                core::onChange(n, lifetime, onRows(DealLists));
            core::onChange(lists->selectedListIds.notifier(), lifetime, onSelection(DealLists));
            chips.assign(dealChipsAsApplied(lists->appliedFilters.peek()));
            core::onChange(lists->appliedFilters.notifier(), lifetime, [this] {
                chips.assign(dealChipsAsApplied(lists->appliedFilters.peek()));
                // Other chips are another list: it starts at page 1.
                page[AllDeals] = 1;
                updateToolbars();
                if (tab == AllDeals)
                    updateFooter();
            });
        }
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

DealsScreenDesktop::DealsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<MyDealsController>())
        locator.lazyPut<MyDealsController>();
    if (!locator.isRegistered<DealListController>())
        locator.lazyPut<DealListController>();
    d->ctrl = core::isRegistered<DealsController>() ? core::find<DealsController>() : nullptr;
    d->mine = core::find<MyDealsController>();
    d->lists = core::find<DealListController>();
    d->build();
    if (d->ctrl)
        d->search[AllDeals].setText(d->ctrl->searchQuery.peek());
    if (d->mine)
        d->search[MyDeals].setText(d->mine->searchQuery.peek());
    if (d->lists)
        d->search[DealLists].setText(d->lists->listSearchQuery.peek());
    d->watch();
    d->updateAll();
}

DealsScreenDesktop::~DealsScreenDesktop() = default;

void DealsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int DealsScreenDesktop::activeTab() const
{
    return d->tab;
}
int DealsScreenDesktop::currentPage() const
{
    return d->page[d->tab];
}
int DealsScreenDesktop::totalPages() const
{
    return d->totalPages();
}
bool DealsScreenDesktop::isBusy() const
{
    return d->busy;
}
QString DealsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool DealsScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtTabStrip* DealsScreenDesktop::tabStrip() const
{
    return d->tabs;
}
DtSearchToolbar* DealsScreenDesktop::searchToolbar(int tab) const
{
    return d->toolbars[std::clamp(tab, 0, 2)];
}
DtSelectionBar* DealsScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtAppliedFiltersBar* DealsScreenDesktop::appliedFiltersBar() const
{
    return d->chipsBar;
}
QStackedWidget* DealsScreenDesktop::body() const
{
    return d->body;
}
DtFrozenTableShell* DealsScreenDesktop::dealsTable() const
{
    return d->table;
}
DealsTableModel* DealsScreenDesktop::dealsModel() const
{
    return d->model;
}
DtOptionChipDelegate* DealsScreenDesktop::stageDelegate() const
{
    return d->stageChip;
}
DtOptionChipDelegate* DealsScreenDesktop::priorityDelegate() const
{
    return d->priorityChip;
}
DtFrozenTableShell* DealsScreenDesktop::listsTable() const
{
    return d->listsShell;
}
SavedListTableModel<LeadList>* DealsScreenDesktop::listsModel() const
{
    return d->listsModel;
}
DtTableFooter* DealsScreenDesktop::footer() const
{
    return d->footer;
}
QLabel* DealsScreenDesktop::errorLabel() const
{
    return d->errorText;
}
QWidget* DealsScreenDesktop::errorRefreshButton() const
{
    return d->errorRefresh;
}

void DealsScreenDesktop::onTabChanged(int index)
{
    if (index == d->tab || index < 0 || index > 2)
        return;
    d->tab = index;
    d->page[index] = 1;
    d->tabs->setSelectedIndex(index);
    QCoro::connect(d->reloadFirstPage(index), this, [] {});
    d->updateAll();
}

void DealsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> DealsScreenDesktop::refreshActiveTab()
{
    if (d->busy)
        co_return;
    QPointer<DealsScreenDesktop> self(this);
    const int t = d->tab;
    d->page[t] = 1;
    d->busy = true;
    d->updateAll();
    co_await d->reloadFirstPage(t);
    if (self) {
        d->busy = false;
        d->updateAll();
    }
}

QCoro::Task<> DealsScreenDesktop::goToPage(int p)
{
    const int t = d->tab;
    if (p < 1 || p > d->totalPages() || p == d->page[t] || d->busy)
        co_return;
    QPointer<DealsScreenDesktop> self(this);
    d->page[t] = p;
    d->busy = true;
    d->updateAll();
    co_await d->loadPageOf(t, p);
    if (self) {
        d->busy = false;
        d->updateAll();
    }
}

QCoro::Task<> DealsScreenDesktop::changePageSize(int size)
{
    const int t = d->tab;
    const int old = d->pageSizeOf(t);
    if (size == old || size <= 0 || d->busy)
        co_return;
    QPointer<DealsScreenDesktop> self(this);
    const int next = dt_paging::pageAfterSizeChange(d->page[t], old, size, d->totalOf(t));
    d->busy = true;
    d->page[t] = next;
    if (t == AllDeals && d->ctrl)
        d->ctrl->pageSize = size;
    else if (t == MyDeals && d->mine)
        d->mine->pageSize = size;
    else if (t == DealLists && d->lists)
        d->lists->listPageSize = size;
    d->updateAll();
    co_await d->loadPageOf(t, next);
    if (self) {
        d->busy = false;
        d->updateAll();
    }
}

QWidget* createDealsScreenDesktop()
{
    return new DealsScreenDesktop;
}

namespace {
// The home area shows this screen under its "deals" tab.
const bool kDealsScreenRegistered = [] {
    hometabs::registerScreen(QStringLiteral("deals"), [] { return createDealsScreenDesktop(); });
    return true;
}();
} // namespace
