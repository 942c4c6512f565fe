/*
 * Fills the three tabs of the companies screen: all companies, the user's own, and the saved
 * lists. Each tab wraps one controller in a shared list frame, adds its parts from top to bottom,
 * and subscribes to the controller's state. A change queues a sync, which sets what is visible and
 * then redraws the rows if they differ from those drawn. Taps and buttons go back to the
 * controller, whose changed state returns by the same path. Both company tabs share the card
 * drawing, the "Add to List" picker and the delete texts. Controllers can go away before a
 * callback runs, so they are held in QPointers.
 */
#include "pages/companies/compact/company_tab_contents.h"

#include "pages/companies/compact/add_new_company.h"
#include "pages/shared/companies/company_list_card.h"
#include "pages/shared/companies/company_list_frame.h"
#include "pages/shared/lists/compact_delete_flow.h"

#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/access/access_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/home_contacts.h"
#include "controller/list/bulk_action.h"
#include "controller/my_companies_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/service_locator.h"
#include "pages/shared/companies/company_common_list.h"
#include "pages/companies/compact/company_filter_sheet.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/conversions.h"
#include "utils/toast.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace compact_company {

// Handed to the delete flow as a function, which supplies the number: 3 gives "Are you sure you
// want to delete 3 company(ies)?".
QString deleteCompaniesText(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count)
        + QStringLiteral(" company(ies)?");
}

QString deleteListsText(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QStringLiteral(" list(s)?");
}

// An empty list shows its bare name: "Prospects" with 12 records reads "Prospects (12 companies)",
// with 0 just "Prospects".
QString addToListLabel(const QString& name, qint64 records)
{
    if (records >= 1)
        return name + QStringLiteral(" (") + QString::number(records) + QStringLiteral(" companies)");
    return name;
}

} // namespace compact_company

namespace compact_company_tabs {

// Runs as the save step of the create-list sheet. False, also given when there is no HomeContacts,
// keeps the callers from reloading or reporting success.
QCoro::Task<bool> createCompanyList(QString description, QString name, QString source)
{
    HomeContacts* home = HomeContacts::find();
    if (!home)
        co_return false;
    co_return co_await home->createList(std::move(description), std::move(name), std::move(source));
}

// The "Add to List" picker over the saved company lists; "Add List" creates
// one and opens the picker again so that it can be chosen.
template <class C> QCoro::Task<> showAddToList(QPointer<C> c)
{
    // The pointer is taken by value because the coroutine stays suspended while the picker is
    // open, and the controller may be gone when it resumes.
    if (!c)
        co_return;
    // Shared between this coroutine and the button's callbacks, which can finish after the picker
    // has closed; a plain local captured by reference could be gone by then.
    auto reopen = std::make_shared<bool>(false);
    UnifiedPickerOptions<CompanyList> o;
    o.searchHint = QStringLiteral("Search lists...");
    o.customActionText = QStringLiteral("Add List");
    o.onCustomAction = [reopen] {
        // The picker is the top layer while its own button is pressed.
        QPointer<OverlayLayer> picker = OverlayHost::instance() ? OverlayHost::instance()->topLayer() : nullptr;
        // The application is the context, so the result is still handled if the picker or the tab
        // has closed meanwhile. `picker` is a QPointer for the same reason.
        QCoro::connect(CreateListBottomSheet::show(&createCompanyList, QStringLiteral("lead.Company")),
            QCoreApplication::instance(), [reopen, picker](std::optional<bool> created) {
                // A cancelled or failed creation leaves the picker open and `reopen` false, so the
                // user can still choose an existing list.
                if (!created || !*created)
                    return;
                customSnackBar(QStringLiteral("List created successfully"), ToastType::success);
                *reopen = true;
                // The flag is set before closing, because closing ends the awaited picker below
                // and the flag is read right after it.
                if (picker)
                    picker->close();
            });
    };
    // Loads one page of lists for the given search text. A vanished controller yields an empty
    // page, while a failed request yields a failed page that carries its error, so the picker can
    // tell the two apart.
    auto fetch = [c](qint64 page, QString search) -> QCoro::Task<PickerPage<CompanyList>> {
        PickerPage<CompanyList> out;
        if (!c)
            co_return out;
        const Result<QList<json::Object>> maps = co_await c->fetchCompanyLists(int(page), std::move(search));
        if (!maps.ok())
            co_return PickerPage<CompanyList>::failed(maps.error);
        for (const json::Object& m : *maps.value)
            out.rows.append(CompanyList::fromJson(m));
        co_return out;
    };
    // Adds the selected companies to the chosen list; only the first id is used. Every path
    // returns std::nullopt, so success and failure reach the user through the toasts alone.
    auto confirm = [c](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
        if (ids.isEmpty() || !c)
            co_return std::nullopt;
        const bool added = co_await c->addCompaniesToList(ids.first());
        // Checked a second time because the controller can be destroyed while the request is
        // pending, and the code below reads its state.
        if (!c)
            co_return std::nullopt;
        if (added) {
            customSnackBar(QStringLiteral("Companies added to list successfully"), ToastType::success);
            // The two controllers name their list differently: MyCompaniesController has
            // `list.state`, CompaniesController has `all.state`. The choice is made at compile
            // time, so each instantiation contains only the member that exists.
            if constexpr (requires { c->list.state; })
                c->list.state.clearSelection();
            else
                c->all.state.clearSelection();
        } else {
            QString error;
            // Uses the controller's own message where its type has one; an empty message falls
            // back to the general text. The selection is kept on failure, so the user can try
            // again.
            if constexpr (requires { c->errorMessage; })
                error = c->errorMessage.peek();
            customSnackBar(
                error.isEmpty() ? QStringLiteral("Failed to add companies to list") : error, ToastType::failed);
        }
        co_return std::nullopt;
    };
    co_await UnifiedPickerBottomSheet::show<CompanyList>(
        [](const CompanyList& l) { return compact_company::addToListLabel(l.name, l.recordCount); }, fetch,
        [](const CompanyList& l) { return l.id; }, false, confirm, QStringLiteral("Add to List"), o);
    // Starts over with a fresh picker, which fetches the lists again and so can offer the new one.
    // The new call has its own `reopen`, so this repeats only if another list is created.
    if (*reopen && c)
        co_await showAddToList(c);
}

// Turns a record into a card whose look is fixed at creation: selection mode and tick are passed
// in as options, so a change in either means a new card. An invalid creation date gives an empty
// second detail.
CompanyCommonList* companyCard(const CompanyData& company, bool selectionMode, bool selected,
    std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent)
{
    CompanyCommonList::Options o;
    o.name = company.companyName;
    o.subtitle = company.industry;
    o.firstDetail = RevenueFormatter::toShownRevenue(company.annualRevenue);
    o.secondDetail = company.createdOn.isValid() ? DateFormatting::toReadableDateFormat(company.createdOn) : QString();
    o.logoUrl = WebsiteUtils::faviconUrl(company.website);
    o.selectionMode = selectionMode;
    o.selected = selected;
    // Copied so that the callback does not refer to `company`, which may be gone when the button
    // is pressed.
    const QString website = company.website;
    // Without a web address there is nothing to visit: the card shows no "Visit".
    if (!website.trimmed().isEmpty())
        o.onVisit = [website] { CompaniesController::launchURL(website); };
    o.onTap = std::move(onTap);
    o.onLongPress = std::move(onLongPress);
    auto* card = new CompanyCommonList(o, parent);
    card->setProperty("companyId", company.id);
    return card;
}

// Brings the cards in line with the state, either by adding the new ones at the end or by building
// all of them again. `holder` must be the object that owns `state`, since the callbacks use its
// lifetime to tell whether `state` may still be read.
void fillCompanyRows(
    compact_list::Frame& f, QObject* holder, core::ListState<CompanyData>* state, DrawnCompanies& drawn)
{
    const QPointer<QObject> owner(holder);
    const bool selecting = state->selectionMode.peek();
    const QList<qint64> chosen = state->selectedIds.peek();
    const QList<CompanyData>& records = state->rows.peek();
    // Drawn again only when what they show changed: a press in progress keeps its row.
    if (!f.changedRows(records, selecting, chosen))
        return;
    // A next page leaves the drawn records as they were, in front: only the
    // new ones get cards (a long list would otherwise be built anew at
    // every page).
    const bool grew = drawn.selecting == selecting && drawn.chosen == chosen && drawn.records.size() <= records.size()
        && f.rowsLayout->count() == drawn.records.size()
        && std::equal(drawn.records.cbegin(), drawn.records.cend(), records.cbegin());
    // With 20 cards drawn and 40 records whose first 20 are equal, `from` is 20 and only 20 cards
    // are built. If one of the first 20 was edited, or the selection changed, `grew` is false and
    // all 40 are built from 0. The size test comes before std::equal, which would otherwise read
    // past the end of a shorter list.
    const qsizetype from = grew ? drawn.records.size() : 0;
    if (!grew)
        f.clearRows();
    // Replaced only after `from` is worked out: earlier, the drawn size would already be the new
    // one and no card would be added.
    drawn = DrawnCompanies { records, selecting, chosen };
    for (qsizetype i = from; i < records.size(); ++i) {
        const CompanyData& company = records[i];
        // The callbacks capture the id rather than the record, because the rows they came from can
        // be replaced before a press.
        const qint64 id = company.id;
        f.rowsLayout->addWidget(companyCard(
            company, selecting, chosen.contains(id),
            [owner, state, id] {
                if (!owner)
                    return;
                // Reads the mode at the time of the press: a tap ticks the card while selecting
                // and opens the profile otherwise. A long press toggles the record in either mode.
                if (state->selectionMode.peek())
                    state->toggle(id);
                else
                    openProfile(id);
            },
            [owner, state, id] {
                if (owner)
                    state->toggle(id);
            },
            f.rows));
    }
}

// Gives the widgets the object names they can be found by. The scroll child and the column must
// exist already; the selection bar, search, empty state and rows are optional and skipped when
// null.
void nameFrame(compact_list::Frame& f)
{
    f.smart->child()->setObjectName(QStringLiteral("companyTabScroll"));
    // Leaves space after the last row so that the floating add button does not cover it.
    f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    f.column->setObjectName(QStringLiteral("companyTabColumn"));
    if (f.selection)
        f.selection->setObjectName(QStringLiteral("companySelectionBar"));
    if (f.search)
        f.search->setObjectName(QStringLiteral("companySearch"));
    if (f.empty)
        f.empty->setObjectName(QStringLiteral("companyTabEmpty"));
    if (f.rows)
        f.rows->setObjectName(QStringLiteral("companyTabRows"));
}

void openProfile(qint64 id)
{
    core::Navigator::instance().to(QStringLiteral("/company-profile"), QVariantMap { { QStringLiteral("id"), id } });
}

} // namespace compact_company_tabs

namespace {

// Shared by both company tabs; the saved lists pass texts of their own.
const BulkTexts kCompanyCardsDeleted { QStringLiteral("deleted"), QStringLiteral("Companies deleted successfully"),
    QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") };

// The selection bar of a companies tab: "Cancel" clears `state`'s choice,
// and "+  Add To List" shows where the user may add companies to a list.
void addCompanySelection(compact_list::Frame& f, core::ListStateBase* state, std::function<void()> onDelete,
    std::function<void()> onAddToList)
{
    // The permission is read once, when the tab is built. Without an access controller it counts
    // as refused; the bar then has no add button, hence the null check before connecting it.
    auto* access = core::find<AccessController>();
    f.addSelectionBar(access && access->canAddCompanyToList(), state);
    QObject::connect(f.selection->deleteButton, &QPushButton::clicked, f.owner, std::move(onDelete));
    if (f.selection->addToList)
        QObject::connect(f.selection->addToList, &QPushButton::clicked, f.owner, std::move(onAddToList));
}

// Shared by both company tabs. Its button opens the same form as the screen's add button, which is
// hidden while the tab has no rows.
void addCompaniesEmpty(compact_list::Frame& f)
{
    f.empty = f.makeEmpty(QStringLiteral(":/assets/svg/company_list.svg"), QStringLiteral("No companies yet"),
        QStringLiteral("Add companies to start managing your records"), QStringLiteral("Create Company"),
        [] { AddNewCompany::openToCreate(); });
    f.layout->addWidget(f.empty);
}

} // namespace

// ---- All companies -----------------------------------------------------------

struct CompaniesTabContent::Private {
    QPointer<CompaniesController> c;
    compact_list::Frame f;
    compact_company_tabs::DrawnCompanies drawn;
    AppliedFiltersList* chips = nullptr;
    QWidget* filtering = nullptr;
    core::Lifetime lifetime;

    // Sets the visibility of every part from the current state, then updates the rows. It can run
    // again at any time, because it reads everything afresh and keeps nothing but the drawn rows.
    void sync()
    {
        if (!c)
            return;
        const core::ListState<CompanyData>& s = c->all.state;
        const bool selecting = s.selectionMode.peek();
        const bool filteringNow = c->isFiltering.peek();
        const bool any = s.rowCount() > 0;
        // Goes first so that the lines below have the last word: they narrow the general loading,
        // empty and failure display for selection and filtering.
        f.showState(s);
        // The field stays while a search is set, so that it can be cleared.
        f.search->setVisible(!selecting && (any || !s.searchText.peek().isEmpty()));
        chips->setVisible(!selecting && !c->appliedFilters.isEmpty());
        filtering->setVisible(filteringNow);
        // While a filter is being applied the small spinner stands alone: placeholder, empty
        // state, failure, count and rows are all hidden, so results of the old filter are not
        // taken for the new ones.
        if (filteringNow) {
            f.shimmer->hide();
            f.empty->hide();
            f.failure->hide();
        }
        f.count->setVisible(any && !s.isLoading.peek() && !selecting && !filteringNow);
        f.rows->setVisible(!filteringNow);
        fillRows();
    }

    // Reads through `c` without a check, so it may be called only once `c` is known to be alive,
    // as sync() does.
    void fillRows() { compact_company_tabs::fillCompanyRows(f, c, &c->all.state, drawn); }

    // Not a coroutine itself: it hands back the task, and the caller starts it on `lifetime`. The
    // controller, the selected ids, the text builder and the delete method are passed in, so one
    // flow serves all three tabs.
    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(c, QStringLiteral("Delete Companies"), &c->all.state.selectedIds,
            &compact_company::deleteCompaniesText, &CompaniesController::deleteRows, kCompanyCardsDeleted);
    }
};

// `controller` must not be null, since its state is used during construction. The order of the
// calls sets the order on screen: selection bar, search, chips, spinner, placeholder, empty state,
// failure, then count and rows.
CompaniesTabContent::CompaniesTabContent(CompaniesController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companiesTabContent"));
    d->c = controller;
    QPointer<CompaniesController> c(controller);
    Private* p = d.get();
    // Set before the frame is built, so the frame has its redraw function from the start. The raw
    // pointer `p` is used because the frame is itself a member of Private.
    d->f.sync = [p] { p->sync(); };
    // The shared frame knows no controller methods, so each tab passes its own: here a refresh and
    // a fetch of the next page. The generic `auto&` parameter lets one template serve three
    // controller types.
    compact_company_tabs::buildFrame(
        d->f, this, c, [](auto& ctl) { return ctl.refreshCompanies(); },
        [](auto& ctl) { return ctl.fetchCompanies(true); });
    addCompanySelection(
        d->f, &controller->all.state, [p] { p->lifetime.start(p->deleteFlow()); },
        [p, c] { p->lifetime.start(compact_company_tabs::showAddToList<CompaniesController>(c)); });
    compact_company_tabs::addSearch(d->f, controller, [] { openFilterSheet(); });
    // The first callback removes a single filter by key and value; the second clears them all.
    d->chips = new AppliedFiltersList(
        &controller->appliedFilters,
        [c](const QString& key, const QVariant& value) {
            if (c)
                c->removeAppliedFilter(key, value);
        },
        [p, c] {
            if (!c)
                return;
            // The form is cleared before the fetch, so that the reload starts without the old
            // filters.
            c->clearFilterForm();
            p->lifetime.start(c->fetchCompanies());
        },
        d->f.column);
    d->chips->setObjectName(QStringLiteral("companyChips"));
    d->f.layout->addWidget(d->chips);
    d->filtering = new CircularProgress(20, QColor::fromRgba(tokens::kBrandBlue), d->f.column);
    d->filtering->setObjectName(QStringLiteral("companyFiltering"));
    d->f.layout->addWidget(d->filtering, 0, Qt::AlignHCenter);
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    addCompaniesEmpty(d->f);
    d->f.addFailure([p, c] {
        if (c)
            p->lifetime.start(c->fetchCompanies());
    });
    // The count is taken from `total` and not from the loaded rows, which may be only the first
    // pages.
    compact_company_tabs::addCountAndRows(
        d->f, c, [](auto& ctl) { return ctl.all.state.total.peek(); }, QStringLiteral("Companies"));

    // Queues a sync instead of running it inside each notification, since one action can change
    // several of these values in turn.
    const auto onChange = [p](const auto&) { p->f.queue(); };
    const core::ListState<CompanyData>& state = controller->all.state;
    d->f.watch(state, d->lifetime);
    // sync() also reads these three values, so they are watched besides the list state; without
    // this, a chip or the spinner could stay on screen after its reason had gone.
    core::onAnyChange(d->lifetime, onChange, controller->isFiltering, state.searchText, controller->appliedFilters);
    // The controller is the context, so its raw pointer in the callback is not used after its
    // destruction. The cast relies on the frame's scrolling child being a QScrollArea.
    scroll_end::onReached(static_cast<QScrollArea*>(d->f.smart->child())->verticalScrollBar(), controller,
        [controller] { controller->loadMoreIfAny(); });
    // Draws what the controller already holds; rows loaded before the tab was made would bring no
    // change to react to.
    d->sync();
}

CompaniesTabContent::~CompaniesTabContent() = default;

// Points into this tab's frame, so it is valid only as long as the tab. A const method can return
// it because constness does not pass through the unique_ptr.
RefreshController* CompaniesTabContent::refreshController() const
{
    return &d->f.refresh;
}

void CompaniesTabContent::openFilterSheet()
{
    CompanyFilter::show();
}

// ---- My companies ------------------------------------------------------------

struct MyCompaniesTabContent::Private {
    QPointer<MyCompaniesController> c;
    compact_list::Frame f;
    compact_company_tabs::DrawnCompanies drawn;
    core::Lifetime lifetime;

    // Follows the all-companies tab without chips or a filtering spinner. The search field stays
    // while its text is set, even with no matches.
    void sync()
    {
        if (!c)
            return;
        const core::ListState<CompanyData>& s = c->list.state;
        const bool selecting = s.selectionMode.peek();
        const bool any = s.rowCount() > 0;
        f.showState(s);
        f.search->setVisible(!selecting && (any || !s.searchText.peek().isEmpty()));
        f.count->setVisible(any && !s.isLoading.peek() && !selecting);
        fillRows();
    }

    void fillRows() { compact_company_tabs::fillCompanyRows(f, c, &c->list.state, drawn); }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(c, QStringLiteral("Delete Companies"), &c->list.state.selectedIds,
            &compact_company::deleteCompaniesText, &MyCompaniesController::deleteRows, kCompanyCardsDeleted);
    }
};

// Built like the all-companies tab, but on `list.state` and with this controller's own refresh and
// paging methods. It shares the cards, the empty state and the delete texts with that tab.
MyCompaniesTabContent::MyCompaniesTabContent(MyCompaniesController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("myCompaniesTabContent"));
    d->c = controller;
    QPointer<MyCompaniesController> c(controller);
    Private* p = d.get();
    d->f.sync = [p] { p->sync(); };
    compact_company_tabs::buildFrame(
        d->f, this, c, [](auto& ctl) { return ctl.refreshMyCompanies(); },
        [](auto& ctl) { return ctl.loadMoreCompanies(); });
    addCompanySelection(
        d->f, &controller->list.state, [p] { p->lifetime.start(p->deleteFlow()); },
        [p, c] { p->lifetime.start(compact_company_tabs::showAddToList<MyCompaniesController>(c)); });
    // Its filter sheet belongs to the all-companies tab: no icon here.
    compact_company_tabs::addSearch(d->f, controller, {});
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    addCompaniesEmpty(d->f);
    // Retrying after a failure uses the same refresh method that was handed to the frame above.
    d->f.addFailure([p, c] {
        if (c)
            p->lifetime.start(c->refreshMyCompanies());
    });
    compact_company_tabs::addCountAndRows(
        d->f, c, [](auto& ctl) { return ctl.list.state.total.peek(); }, QStringLiteral("Companies"));

    const auto onChange = [p](const auto&) { p->f.queue(); };
    const core::ListState<CompanyData>& state = controller->list.state;
    d->f.watch(state, d->lifetime);
    // Watched separately because the search field's visibility depends on the text as well as on
    // the rows.
    state.searchText.changes(d->lifetime, onChange);
    d->sync();
}

MyCompaniesTabContent::~MyCompaniesTabContent() = default;

RefreshController* MyCompaniesTabContent::refreshController() const
{
    return &d->f.refresh;
}

// ---- Saved company lists -----------------------------------------------------

struct CompanyListTabContent::Private {
    QPointer<CompanyListController> c;
    compact_list::Frame f;
    core::Lifetime lifetime;

    void sync()
    {
        if (!c)
            return;
        const core::ListState<CompanyList>& s = c->lists.state;
        const bool selecting = s.selectionMode.peek();
        const bool any = s.rowCount() > 0;
        f.showState(s);
        f.search->setVisible(!selecting && (any || !s.searchText.peek().isEmpty()));
        // The count stays at "0 Company Lists" under the empty state.
        f.count->setVisible(!s.isLoading.peek() && !selecting && s.error.peek().isEmpty());
        fillRows();
    }

    // Builds all rows again whenever the records or the selection changed; unlike the company
    // cards, it does not keep the rows of earlier pages. sync() has checked `c` before calling.
    void fillRows()
    {
        const bool selecting = c->lists.state.selectionMode.peek();
        const QList<qint64> chosen = c->lists.state.selectedIds.peek();
        if (!f.changedRows(c->lists.state.rows.peek(), selecting, chosen))
            return;
        f.clearRows();
        QPointer<CompanyListController> guard(c);
        for (const CompanyList& list : c->lists.state.rows.peek()) {
            const qint64 id = list.id;
            CommonListItemOptions o;
            o.title = list.name;
            o.countText = QString::number(list.recordCount);
            o.countLabel = QStringLiteral("Companies");
            // A missing description and one made only of spaces both become an empty text.
            o.description = list.description.value_or(QString()).trimmed();
            o.iconAsset = QStringLiteral("assets/svg/company_list.svg");
            o.isSelectionMode = selecting;
            o.isSelected = chosen.contains(id);
            o.onSelectTap = [guard, id] {
                if (guard)
                    guard->lists.state.toggle(id);
            };
            // Needs no guard: it captures only the id and goes through the navigator, whereas the
            // selection callbacks write to the controller's state.
            o.onTap = [id] {
                core::Navigator::instance().to(
                    QStringLiteral("/company-list-detail"), QVariantMap { { QStringLiteral("id"), id } });
            };
            o.onLongPress = [guard, id] {
                if (!guard)
                    return;
                guard->lists.state.toggle(id);
            };
            auto* item = new CommonListItem(o, f.rows);
            item->setObjectName(QStringLiteral("companyListRow"));
            item->setProperty("listId", id);
            f.rowsLayout->addWidget(item);
        }
    }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(c, QStringLiteral("Delete Lists"), &c->lists.state.selectedIds,
            &compact_company::deleteListsText, &CompanyListController::deleteRows,
            { QStringLiteral("deleted"), QStringLiteral("Lists deleted successfully"),
                QStringLiteral("Lists deleted successfully"), QStringLiteral("Failed to delete lists") });
    }

    // Creates a list from the empty state's button. After the sheet closes it uses only the local
    // guard, and a cancelled sheet, a failed creation or a vanished controller ends it without a
    // message.
    QCoro::Task<> createFirst()
    {
        QPointer<CompanyListController> guard(c);
        const std::optional<bool> created = co_await CreateListBottomSheet::show(
            &compact_company_tabs::createCompanyList, QStringLiteral("lead.Company"));
        if (!created || !*created || !guard)
            co_return;
        // Awaited before the toast, so the message appears only after the reload has finished.
        co_await guard->fetchCompanyLists();
        customSnackBar(QStringLiteral("List created successfully"), ToastType::success);
    }
};

// Built like the company tabs, with rows that stand for lists and a create button that opens the
// list sheet.
CompanyListTabContent::CompanyListTabContent(CompanyListController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyListTabContent"));
    d->c = controller;
    QPointer<CompanyListController> c(controller);
    Private* p = d.get();
    d->f.sync = [p] { p->sync(); };
    compact_company_tabs::buildFrame(
        d->f, this, c, [](auto& ctl) { return ctl.refreshCompanyLists(); },
        [](auto& ctl) { return ctl.loadMoreLists(); });
    // `false` leaves out the "Add To List" button, as the rows here are lists themselves; only the
    // delete button is connected.
    d->f.addSelectionBar(false, &controller->lists.state);
    connect(d->f.selection->deleteButton, &QPushButton::clicked, this, [p] { p->lifetime.start(p->deleteFlow()); });
    // A filter icon without an action is not offered.
    compact_company_tabs::addSearch(d->f, controller, {});
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    d->f.empty = d->f.makeEmpty(QStringLiteral(":/assets/svg/company_list.svg"), QStringLiteral("No Lists Yet"),
        QStringLiteral("Create lists to organize your companies"), QStringLiteral("Create Company List"),
        [p] { p->lifetime.start(p->createFirst()); });
    d->f.layout->addWidget(d->f.empty);
    // The guard is checked at each press, because the failure view can outlive the controller.
    d->f.addFailure([p, c] {
        if (c)
            p->lifetime.start(c->fetchCompanyLists());
    });
    compact_company_tabs::addCountAndRows(
        d->f, c, [](auto& ctl) { return ctl.lists.state.total.peek(); }, QStringLiteral("Company Lists"));

    const auto onChange = [p](const auto&) { p->f.queue(); };
    const core::ListState<CompanyList>& state = controller->lists.state;
    d->f.watch(state, d->lifetime);
    state.searchText.changes(d->lifetime, onChange);
    d->sync();
}

CompanyListTabContent::~CompanyListTabContent() = default;

RefreshController* CompanyListTabContent::refreshController() const
{
    return &d->f.refresh;
}
