/*
 * Shows the company tabs under a title bar and keeps the select and add buttons in step with the
 * tab in view. The screen registers the home state and the three list controllers first; the tab
 * host then looks them up. A tab switch swaps the page, drops selections and writes the index and
 * the trimmed tab name into the home state. The screen watches both values and the three row sets,
 * and recomputes its buttons from them. The stored name also decides whether the add button
 * creates a list or a company.
 */
#include "pages/companies/compact/company_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/access/access_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/home_contacts.h"
#include "controller/my_companies_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/companies/compact/add_new_company.h"
#include "pages/companies/compact/company_tab_contents.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"
#include "pages/shared/members/compact_member_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace compact_company_screen {

// Returns the registered controller, with whatever state it holds, and makes one only when there
// is none. The service locator takes ownership, so callers hold a plain pointer.
template <class C> C* ensureRegistered()
{
    if (auto* c = core::find<C>())
        return c;
    return core::ServiceLocator::instance().put(std::make_unique<C>());
}

bool isMasterAdmin()
{
    auto* access = core::find<AccessController>();
    return access && access->isMasterAdmin();
}

// Takes its strings by value so that the suspended coroutine holds its own copies. Without a
// HomeContacts it answers false, which createList() treats as nothing created.
QCoro::Task<bool> createCompanyList(QString description, QString name, QString source)
{
    HomeContacts* home = HomeContacts::find();
    if (!home)
        co_return false;
    co_return co_await home->createList(std::move(description), std::move(name), std::move(source));
}

} // namespace compact_company_screen

// ---- Tab host ------------------------------------------------------------------

struct CompanyTab::Private {
    CompanyTab* q = nullptr;
    QPointer<HomeContacts> home;
    QStringList labels;
    // The role the present tabs were built for; the role watcher compares against it before
    // rebuilding.
    bool master = false;
    QPointer<TabController> tabs;
    QStackedWidget* pages = nullptr;
    QVBoxLayout* layout = nullptr;
    QWidget* content = nullptr;
    core::Lifetime lifetime;

    // Builds the tab area anew, at start and after a role change. Pages must be added in the order
    // of the labels because one index serves both: index 1 is My Companies for a master
    // administrator but Company Lists for others.
    void build()
    {
        // A change of role can land once the lists' controllers were put
        // away (the screen on its way out): there is nothing to show then.
        if (!core::find<CompaniesController>() || !core::find<CompanyListController>())
            return;
        if (content) {
            // Hidden at once, since deleteLater() leaves the old tabs alive until control returns
            // to the event loop.
            content->hide();
            content->deleteLater();
        }
        master = compact_company_screen::isMasterAdmin();
        labels = tabLabels(master);
        // The stored index may come from a role with more tabs: a stored 2 with two labels becomes
        // 1. The corrected value is written back so that the home state matches the page shown.
        const int start = clampedIndex(home ? home->companyTabIndex.peek() : 0, int(labels.size()));
        if (home)
            home->companyTabIndex = start;
        content = new QWidget(q);
        auto* v = box::column(content, QMargins(0, 0, 0, 0), 0);
        tabs = new TabController(int(labels.size()), content, start);
        auto* strip = new AppTabBarCommonWidget(labels, {}, tabs, content);
        strip->setObjectName(QStringLiteral("companyTabBar"));
        v->addWidget(strip);
        pages = new QStackedWidget(content);
        pages->setObjectName(QStringLiteral("companyTabPages"));
        pages->addWidget(new CompaniesTabContent(core::find<CompaniesController>(), pages));
        if (master)
            pages->addWidget(new MyCompaniesTabContent(core::find<MyCompaniesController>(), pages));
        pages->addWidget(new CompanyListTabContent(core::find<CompanyListController>(), pages));
        pages->setCurrentIndex(start);
        v->addWidget(pages, 1);
        layout->addWidget(content);
        // Set by hand because the signal is connected only afterwards, so the starting tab would
        // otherwise leave no name.
        setActiveName(start);
        QObject::connect(tabs, &TabController::indexChanged, content, [this](int index) { onTabChanged(index); });
    }

    // Trims because the label "Company Lists " ends in a space while the comparisons use "Company
    // Lists". An index out of range gives an empty name.
    QString nameAt(int index) const
    {
        const QString label = labels.value(index).trimmed();
        return label;
    }

    void setActiveName(int index)
    {
        if (home)
            home->activeCompanyTab = nameAt(index);
    }

    // Clears the selection in all three lists and the search in the two lists now out of view, so
    // that neither is still set when the user returns to them.
    void onTabChanged(int index)
    {
        pages->setCurrentIndex(index);
        auto* all = core::find<CompaniesController>();
        auto* mine = core::find<MyCompaniesController>();
        auto* lists = core::find<CompanyListController>();
        if (all && all->all.state.selectionMode.peek())
            all->all.state.clearSelection();
        if (mine)
            mine->list.state.clearSelection();
        if (lists && lists->lists.state.selectionMode.peek())
            lists->lists.state.clearSelection();
        if (home)
            home->companyTabIndex = index;
        setActiveName(index);
        const QString name = nameAt(index);
        if (name == QLatin1String("Companies")) {
            if (mine)
                mine->clearSearch();
            if (lists)
                lists->clearSearch();
        } else if (name == QLatin1String("My Companies")) {
            if (all)
                all->clearSearch();
            if (lists)
                lists->clearSearch();
            // Loads only when no rows are held and no load is running, so switching back and forth
            // does not repeat the request. An empty list is asked for again at each visit.
            if (mine && !mine->list.state.isLoading.peek() && mine->list.state.rowCount() == 0)
                lifetime.start(mine->fetchMyCompanies());
        } else if (name == QLatin1String("Company Lists")) {
            if (all)
                all->clearSearch();
            if (mine)
                mine->clearSearch();
            if (lists && !lists->lists.state.isLoading.peek() && lists->lists.state.rowCount() == 0)
                lifetime.start(lists->fetchCompanyLists());
        }
    }
};

CompanyTab::CompanyTab(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyTab"));
    d->q = this;
    d->home = HomeContacts::find();
    d->layout = box::column(this, QMargins(0, 0, 0, 0));
    d->build();
    if (auto* access = core::find<AccessController>())
        access->currentRole.changes(d->lifetime, [this](const UserRole&) {
            // Only gaining or losing master rights changes the set of tabs. The rebuild waits for
            // the event loop, outside the role notification, and is dropped if this widget is gone
            // by then.
            if (d->master != compact_company_screen::isMasterAdmin())
                QTimer::singleShot(0, this, [this] { d->build(); });
        });
}

CompanyTab::~CompanyTab() = default;

QStringList CompanyTab::tabLabels(bool masterAdmin)
{
    if (masterAdmin)
        return { QStringLiteral("Companies"), QStringLiteral("My Companies"), QStringLiteral("Company Lists ") };
    return { QStringLiteral("Companies"), QStringLiteral("Company Lists ") };
}

// The max keeps the upper bound from falling below 0, which std::clamp does not allow: a count of
// 0 gives 0. With 3 tabs, -1 gives 0 and 5 gives 2.
int CompanyTab::clampedIndex(int stored, int count)
{
    return std::clamp(stored, 0, std::max(0, count - 1));
}

// Null until tabs are built, and another object after a rebuild, so callers should not hold on to
// it.
TabController* CompanyTab::tabController() const
{
    return d->tabs;
}

QStringList CompanyTab::labels() const
{
    return d->labels;
}

// ---- Screen --------------------------------------------------------------------

struct CompanyScreen::Private {
    CompanyScreen* q = nullptr;
    CompanyTab* tab = nullptr;
    QToolButton* select = nullptr;
    QToolButton* add = nullptr;
    QPointer<HomeContacts> home;
    bool queued = false;
    core::Lifetime lifetime;

    // Both buttons need at least one row in the current tab; an empty tab has a create button of
    // its own. raise() keeps the add button above the tabs it floats over.
    void sync()
    {
        const int rows = home ? home->getCurrentCompanyTabCount() : 0;
        select->setVisible(rows > 0);
        add->setVisible(rows >= 1);
        add->raise();
    }

    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // The screen can close while the sheet is open, hence the QPointer check after the await. The
    // lists are reloaded before the toast, so the message follows the end of that fetch.
    QCoro::Task<> createList()
    {
        QPointer<CompanyScreen> self(q);
        const std::optional<bool> created = co_await CreateListBottomSheet::show(
            &compact_company_screen::createCompanyList, QStringLiteral("lead.Company"));
        if (!created || !*created || !self)
            co_return;
        if (auto* lists = core::find<CompanyListController>())
            co_await lists->fetchCompanyLists();
        customSnackBar(QStringLiteral("List created successfully"), ToastType::success);
    }
};

CompanyScreen::CompanyScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyScreen"));
    d->q = this;
    // ensure() and the three registrations must come before CompanyTab is made: it only looks
    // these objects up, and builds no tabs without the companies and lists controllers.
    d->home = HomeContacts::ensure();
    auto* all = compact_company_screen::ensureRegistered<CompaniesController>();
    auto* mine = compact_company_screen::ensureRegistered<MyCompaniesController>();
    auto* lists = compact_company_screen::ensureRegistered<CompanyListController>();

    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->select = centredGlyphButton(
        QSize(40, 40),
        [](QWidget* on) -> QWidget* {
            return profile::icon(QStringLiteral("checklist"), 24, tokens::kTextPrimarySlate, on);
        },
        nullptr);
    d->select->setObjectName(QStringLiteral("selectForDelete"));
    d->select->setToolTip(QStringLiteral("Select for delete"));
    connect(d->select, &QToolButton::clicked, this, [] {
        // Every list follows: a missing controller is simply skipped.
        if (auto* c = core::find<CompaniesController>())
            c->toggleSelectionMode();
        if (auto* c = core::find<MyCompaniesController>())
            c->list.state.setSelectionMode(!c->list.state.selectionMode.peek());
        if (auto* c = core::find<CompanyListController>())
            c->toggleSelectionMode();
    });
    v->addWidget(CustomAppBar::secondary(
        QStringLiteral("Companies"), { d->select }, [] { core::Navigator::instance().back(); }, true, this));
    d->tab = new CompanyTab(this);
    v->addWidget(d->tab, 1);

    d->add = compact_member::addFab(this, QStringLiteral("companyAddFab"));
    QPointer<CompanyScreen> self(this);
    connect(d->add, &QToolButton::clicked, this, [this] {
        // Matches the trimmed name stored by the tab host; any other name, even an empty one,
        // opens the company form.
        if (d->home && d->home->activeCompanyTab.peek() == QLatin1String("Company Lists"))
            d->lifetime.start(d->createList());
        else
            AddNewCompany::openToCreate();
    });

    const auto onChange = [this](const auto&) { d->queue(); };
    core::onAnyChange(d->lifetime, onChange, d->home->companyTabIndex, d->home->activeCompanyTab, all->all.state.rows,
        mine->list.state.rows, lists->lists.state.rows);
    if (auto* access = core::find<AccessController>())
        access->currentRole.changes(d->lifetime, onChange);
    d->sync();
}

CompanyScreen::~CompanyScreen() = default;

CompanyTab* CompanyScreen::tabs() const
{
    return d->tab;
}

QAbstractButton* CompanyScreen::selectButton() const
{
    return d->select;
}

QAbstractButton* CompanyScreen::addButton() const
{
    return d->add;
}

void CompanyScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

// The add button floats outside the layout, so it has to be placed again at each new size.
void CompanyScreen::resizeEvent(QResizeEvent*)
{
    compact_member::placeFab(this, d->add);
}
