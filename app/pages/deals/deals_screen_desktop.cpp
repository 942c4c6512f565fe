/*
 * Builds a page of three tabs on the shared workspace page, with one table for both kinds of deal
 * tab and another for the saved lists. Rows flow from a controller's list through a sorted copy
 * into a table model, while chip edits, deletes and filter changes flow back to a controller,
 * which the callbacks hold weakly and test before use. Changed option lists refill the rows,
 * because the cell texts are made from them. A static initialiser at the end registers the page's
 * factory, so the home area can make the page without naming its class.
 */
#include "pages/deals/deals_screen_desktop.h"

#include "common_model/applied_filter.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/list/bulk_action.h"
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "core/service_locator.h"
#include "pages/deals/deal_page_links.h"
#include "pages/deals/deals_table_model.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shared/records/record_workspace.h"
#include "pages/shell/home_tabs.h"

#include <QPointer>

namespace {

// Read through a static member, so no controller has to exist yet when static initialisation runs
// this.
const BulkTexts kDealDeleteTexts = DealsController::dealDeleteTexts();
const BulkTexts kDealListsDeleted { QStringLiteral("deleted"), QStringLiteral("Deal list deleted successfully"),
    QStringLiteral("Deal lists deleted successfully"), QStringLiteral("Failed to delete deal lists") };

// "Delete deals" for any number; a row's own delete asks about "this deal".
DtConfirmDialog::Options deleteQuestion(const QString& noun, int count, bool one)
{
    const QString thisOne = QStringLiteral("Are you sure you want to delete this %1?").arg(noun);
    if (one)
        return { QStringLiteral("Delete %1").arg(noun), thisOne };
    // With the noun "deal", a count of 3 asks about "3 deals", while a count of 1 keeps the plural
    // title but asks about "this deal". The plural is a plain added "s", so a noun must form it
    // that way.
    return { QStringLiteral("Delete %1s").arg(noun),
        count == 1 ? thisOne : QStringLiteral("Are you sure you want to delete %1 %2s?").arg(count).arg(noun) };
}

QList<AppliedFilter> dealChipsAsApplied(const QList<DealFilterChip>& chips)
{
    QList<AppliedFilter> out;
    out.reserve(chips.size());
    // A chip without a value gets an invalid QVariant. Its text is empty, which is what the
    // comparison in removeChip expects for such a chip.
    for (const DealFilterChip& c : chips)
        out.append({ c.key, c.label, c.value ? QVariant(json::displayText(*c.value)) : QVariant() });
    return out;
}

// Used by the row click and the row actions alike, so a deal opens under the same title either
// way.
QString dealProfileTitle(const DealModel& deal)
{
    return deal.dealName.isEmpty() ? QStringLiteral("Deal Profile") : deal.dealName;
}

} // namespace

struct DealsScreenDesktop::Private {
    QPointer<DealsController> all;
    QPointer<MyDealsController> mine;
    QPointer<DealListController> lists;
    // The deal filter's chips as the kit's bar reads them.
    core::RxList<AppliedFilter> chips;

    DealsTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    DtOptionChipDelegate* stageChip = nullptr;
    DtOptionChipDelegate* priorityChip = nullptr;
    DealListTableModel* listsModel = nullptr;
    DtFrozenTableShell* listsTable = nullptr;

    // The option labels the deal cells show and sort by.
    DealsTableModel::Labels labels() const
    {
        QPointer<DealsController> c(all);
        // With no controller the functions stay empty, which the table model takes as showing and
        // sorting by the raw values.
        if (!c)
            return {};
        // Turns a label method of the controller into a plain function. It tests the controller at
        // each call, so once that has gone the value comes back unlabelled.
        const auto by = [c](QString (DealsController::*f)(const QString&) const) {
            return [c, f](const QString& v) { return c ? (c.data()->*f)(v) : v; };
        };
        return { by(&DealsController::getDealStageLabel), by(&DealsController::getPriorityLabel),
            by(&DealsController::getDealTypeLabel), by(&DealsController::getReferralSourceLabel),
            by(&DealsController::getPipelineLabel) };
    }

    std::function<void(qsizetype, qsizetype, const DtSortState&)> fillFrom(const core::ListState<DealModel>& state)
    {
        // The state is captured by reference and read at each call, so new rows are seen without
        // binding again. It must outlive the returned function.
        return [this, &state](qsizetype first, qsizetype count, const DtSortState& sort) {
            const DealsTableModel::Labels l = labels();
            // The whole list is sorted before it is cut, so a second page carries on in the order
            // of the first. With 25 rows, first 20 and count 20 give mid(20, 20), the last 5 rows.
            QList<DealModel> rows = DealsTableModel::sorted(state.rows.peek(), sort.key, sort.ascending, l);
            model->setRows(first == 0 && count >= rows.size() ? std::move(rows) : rows.mid(first, count), l);
        };
    }

    // `tab` shows `c`'s `list`, searches through `c` and tells a delete in
    // the deals' words.
    template <class Controller, class List> void bind(DtWorkspacePage::Tab& tab, QPointer<Controller> c, List& list)
    {
        // The tab keeps the address of the list, so the list has to outlive the tab.
        tab.list = &list;
        tab.fill = fillFrom(list.state);
        held_rows::bindSearchAndDelete(tab, c, &Controller::deleteRows, kDealDeleteTexts);
    }

    // Declared last and so destroyed first: the subscriptions end while the members their
    // callbacks use still exist.
    core::Lifetime lifetime;
};

// The order here matters. Tables and chip delegates come before the tabs that point to them, tabs
// are added in the order of TabIndex because activeTab() is compared with its values, and start()
// follows the last addTab().
DealsScreenDesktop::DealsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("dealsScreenDesktop"), QStringLiteral("Deals Management"),
                          QStringLiteral("Track, manage and close your deals"), QStringLiteral("dealsCard"),
                          QStringLiteral("dealsBody"), 20, true, false, /* loadsWhenShown */ true },
        parent)
    , d(std::make_unique<Private>())
{
    auto& locator = core::ServiceLocator::instance();
    locator.lazyPut<MyDealsController>();
    locator.lazyPut<DealListController>();
    // The other two controllers are registered above on demand, but this one is taken only if it
    // is already registered. Without it All Deals gets no list, fill function or chip options.
    d->all = core::isRegistered<DealsController>() ? core::find<DealsController>() : nullptr;
    d->mine = core::find<MyDealsController>();
    d->lists = core::find<DealListController>();

    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add Deal"),
        [] { contact_links::openPage(QStringLiteral("AddDealScreenDesktop"), QStringLiteral("Create New Deal")); }, 40);
    add->setObjectName(QStringLiteral("addDealButton"));
    addHeaderAction(add);

    // The deals table, shared by All Deals and My Deals.
    d->model = new DealsTableModel(this);
    d->table = record_workspace::addRecordTable(this, d->model, QStringLiteral("dealsTable"));
    // A chosen stage or priority is saved by the controller of the tab shown.
    auto send = [this](int row, json::Object fields) {
        // The id is read at once, because after a refill the same row number can stand for another
        // deal.
        const qint64 id = d->model->dealAt(row).id;
        // The update's result is not used here. On the Deal List tab, or when the tab's controller
        // has gone, nothing is sent.
        if (activeTab() == AllDeals && d->all)
            QCoro::connect(d->all->updateDeal(id, std::move(fields)), this, [](bool) {});
        else if (activeTab() == MyDeals && d->mine)
            QCoro::connect(d->mine->updateDeal(id, std::move(fields)), this, [](bool) {});
    };
    // The delegates are kept because their options are set later, again each time the controller's
    // option lists change.
    d->stageChip = record_workspace::addOptionChip(this, d->table, DealsTableModel::Stage, QStringLiteral("Stage"),
        QStringLiteral("Change stage"), false, "deal_stage", send);
    d->priorityChip = record_workspace::addOptionChip(this, d->table, DealsTableModel::Priority,
        QStringLiteral("Priority"), QStringLiteral("Change priority"), false, "priority", send);
    record_workspace::addRowActions(
        this, d->table, DealsTableModel::Actions, dt::c(tokens::kDestructiveRed), [this](const QString& key, int row) {
            // A copy rather than a reference, since handling the action may refill the model and
            // take the row away.
            const DealModel deal = d->model->dealAt(row);
            // A key other than "delete" opens the profile, and "edit" opens it with the editor as
            // well.
            if (key == u"delete")
                deleteRow(deal.id);
            else
                deal_links::openDealProfile(deal.id, dealProfileTitle(deal), key == u"edit");
        });

    d->listsModel = new DealListTableModel(this);
    d->listsTable = record_workspace::addListsTable(this, d->listsModel, QStringLiteral("dealListsTable"),
        DealsTableModel::kRowHeight, dt::c(tokens::kDestructiveRed));

    auto openDeal = [this](int row) {
        const DealModel& deal = d->model->dealAt(row);
        deal_links::openDealProfile(deal.id, dealProfileTitle(deal));
    };
    auto dealQuestion = [](int count, bool one) { return deleteQuestion(QStringLiteral("deal"), count, one); };

    // Both deal tabs start as copies of this one, so they share the table, model, row opening and
    // delete question. They differ in texts, list and loading.
    const Tab shared = record_workspace::tabOver(d->table, d->model, openDeal, dealQuestion);

    Tab allTab = shared;
    allTab.title = QStringLiteral("All Deals");
    allTab.emptyText = QStringLiteral("No deals found");
    allTab.searchHint = QStringLiteral("Search deals by name, owner, pipeline…");
    if (QPointer<DealsController> c = d->all) {
        d->bind(allTab, c, c->all);
        // Chosen again, the tab shows its first page afresh.
        allTab.opened = [c] {
            if (c)
                QCoro::connect(c->fetchDeals(true), c.data(), [] {});
        };
        auto options = [this, c] {
            if (!c)
                return;
            d->stageChip->setOptions(DtChipOption::fromOptions(c->dealStages.peek()));
            d->priorityChip->setOptions(DtChipOption::fromOptions(c->priorities.peek()));
            // The cells' labels follow the options.
            refillRows();
        };
        // Types, pipelines and sources have no chip here, but their labels are written into the
        // cell texts when rows are set, so a change in them needs a refill too.
        for (core::RxNotifier* n : { c->dealStages.notifier(), c->priorities.notifier(), c->dealTypes.notifier(),
                 c->pipelines.notifier(), c->referralSources.notifier() })
            core::onChange(n, d->lifetime, options);
        // Applies the options that were loaded before the page subscribed.
        options();
    }
    if (QPointer<DealListController> f = d->lists) {
        // The deal filter's chips; no screen edits the filter itself.
        allTab.chips = &d->chips;
        allTab.chipsName = QStringLiteral("dealFilterChips");
        allTab.removeChip = [f](const QString& key, const QVariant& shown) {
            if (!f)
                return;
            // The chip's held value, not its display text.
            std::optional<json::Value> value;
            // Several chips can share a key, so key and shown text must both match, and the first
            // match is taken. If none matches, the value stays empty and the call goes out with
            // the key alone.
            for (const DealFilterChip& chip : f->appliedFilters.peek())
                if (chip.key == key && (chip.value ? json::displayText(*chip.value) : QString()) == shown.toString()) {
                    value = chip.value;
                    break;
                }
            QCoro::connect(f->removeAppliedFilter(key, value), f.data(), [] {});
        };
        allTab.clearChips = [f] {
            if (f)
                QCoro::connect(f->clearDealFilterAndReload(), f.data(), [] {});
        };
        // Shows the chips already held; the subscription after it follows later changes.
        d->chips.assign(dealChipsAsApplied(f->appliedFilters.peek()));
        f->appliedFilters.changes(
            d->lifetime, [this](const QList<DealFilterChip>& chips) { d->chips.assign(dealChipsAsApplied(chips)); });
    }
    addTab(std::move(allTab));

    Tab mineTab = shared;
    mineTab.title = QStringLiteral("My Deals");
    mineTab.emptyText = QStringLiteral("No deals assigned to you");
    mineTab.searchHint = QStringLiteral("Search my deals…");
    if (QPointer<MyDealsController> c = d->mine) {
        d->bind(mineTab, c, c->list);
        // My Deals loads when it is chosen.
        record_workspace::loadWhenOpened(mineTab, c, &MyDealsController::fetchMyDeals);
    }
    addTab(std::move(mineTab));

    // Made afresh rather than from the shared tab, as it has its own table, model and way of
    // opening a row.
    Tab listsTab;
    listsTab.title = QStringLiteral("Deal List");
    listsTab.table = d->listsTable;
    listsTab.model = d->listsModel;
    listsTab.emptyText = QStringLiteral("No deal lists found");
    listsTab.searchHint = QStringLiteral("Search by name, email, phone, designation");
    listsTab.deleteQuestion = [](int count, bool one) { return deleteQuestion(QStringLiteral("list"), count, one); };
    listsTab.openRow = [this](int row) {
        const LeadList& l = d->listsModel->listAt(row);
        deal_links::openListDetail(l.id, saved_lists::pageTitle(l.name));
    };
    if (QPointer<DealListController> c = d->lists)
        saved_lists::bindTab(listsTab, c, d->listsModel, kDealListsDeleted, true);
    addTab(std::move(listsTab));
    start();
}

// Defined here because unique_ptr needs the complete Private to delete it.
DealsScreenDesktop::~DealsScreenDesktop() = default;

// The option lists may arrive after the rows. The subscriptions made in the constructor then
// refill the table, which gives the cells their labels.
void DealsScreenDesktop::loadAhead()
{
    DtWorkspacePage::loadAhead();
    if (d->all)
        d->all->loadOptionListsOnce();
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
    return d->listsTable;
}
DealListTableModel* DealsScreenDesktop::listsModel() const
{
    return d->listsModel;
}

QWidget* createDealsScreenDesktop(QWidget* parent)
{
    return new DealsScreenDesktop(parent);
}

namespace {
// The home area shows this screen under its "deals" tab.
const bool kDealsScreenRegistered = [] {
    // Runs during static initialisation. The bool exists to give the lambda something to
    // initialise.
    hometabs::registerScreen(QStringLiteral("deals"), [](QWidget* parent) { return createDealsScreenDesktop(parent); });
    return true;
}();
} // namespace
