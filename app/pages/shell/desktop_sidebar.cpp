/*
 * Builds the sidebar from one static table, `kEntries`, and keeps its visibility and selection in
 * step with the role, the home tab and the active route. A click reaches `Private::act`, which
 * switches the tab, replaces the root of the page stack, opens a phone-layout route or asks about
 * deleting data; the Workflow entry has callbacks of its own. These paths set or clear
 * `activeRoute`, and `refresh`, run by a watch, redraws the selection from it. Items and their
 * table rows are kept in two parallel lists, so the table's order matters throughout.
 */
#include "pages/shell/desktop_sidebar.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_ruled_panel.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/bottom_nav_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/compact_route_pages.h"
#include "pages/shell/delete_account_dialog.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/home_tabs.h"
#include "pages/shell/sidebar_item.h"
#include "pages/shell/sidebar_section.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/svg_gen_image.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Gate = bool (*)(const AccessController&);

// A Route entry opens a screen that has only its phone layout: its route,
// shown on the page stack (pages/shell/compact_route_pages.h).
enum class Kind { Tab, Page, Route, Workflow, DeleteData };

// One row of the sidebar. The buttons keep pointers to their rows, so rows must live as long as
// the program, as those of `kEntries` do. `key` is what `activeRoute` or the tab list is compared
// with; `screen` names what to open, so two rows may share a screen and still be selected
// separately, as "companies1" and "companies2" do.
struct EntrySpec {
    Kind kind;
    const char* section; // nullptr: above the sections
    const char* label;
    const char* icon;
    Gate shown;
    const char* key = ""; // tab key or route key
    const char* screen = ""; // page entries; the route of route entries
    const char* title = "";
};

// `refresh` compares a row's gate with this function's address to find the entries that need no
// role. Another gate that merely returned true would stay hidden until the profile is known.
bool always(const AccessController&)
{
    return true;
}
bool masterOrAdmin(const AccessController& a)
{
    return a.isMasterAdmin() || a.isAdmin();
}
bool masterOnly(const AccessController& a)
{
    return a.isMasterAdmin();
}
bool taskEntry(const AccessController& a)
{
    return a.isMasterAdmin() || a.isAdmin() || a.isPartner();
}
bool neitherMasterNorAdmin(const AccessController& a)
{
    return !(a.isMasterAdmin() || a.isAdmin());
}
bool staff(const AccessController& a)
{
    return a.isMasterAdmin() || a.isAdmin() || a.isSubAdmin();
}
bool viewsDashboard(const AccessController& a)
{
    return a.canViewDashboard();
}
bool managesTeams(const AccessController& a)
{
    return a.canManageTeams();
}
bool invites(const AccessController& a)
{
    return a.isPartner() || a.canManageTeams();
}

// The entries in the order shown.
const EntrySpec kEntries[] = {
    { Kind::Tab, nullptr, "Dashboard", "dashboard.svg", masterOrAdmin, "dashboard" },
    { Kind::Page, "AGENTS", "Brain", "brain.svg", always, "brain", "BrainScreenDesktop", "Brain" },
    { Kind::Page, "AGENTS", "LinkedIn", "linkedin.svg", always, "linkedin", "LinkedinStatScreenDesktop", "LinkedIn" },
    { Kind::Workflow, "AGENTS", "Workflow", "flow-chart.svg", masterOnly },
    { Kind::Route, "AGENTS", "Find Leads", "search.svg", always, "find_leads", "/find-leads", "Find Leads" },
    { Kind::Route, "AGENTS", "Email Agent", "mail.svg", viewsDashboard, "email_agent", "/email-stat", "Email Agent" },
    { Kind::Route, "AGENTS", "Outreach Agent", "campaign_more.svg", viewsDashboard, "outreach_agent", "/vendarov2",
        "Outreach Agent" },
    { Kind::Tab, "CRM", "Contacts", "contact_tab.svg", always, "contacts" },
    { Kind::Tab, "CRM", "Leads", "lead_tab.svg", always, "leads" },
    { Kind::Tab, "CRM", "Deals", "deal_tab.svg", always, "deals" },
    { Kind::Tab, "CRM", "Task", "task.svg", taskEntry, "tasks" },
    { Kind::Page, "CRM", "Companies", "company.svg", neitherMasterNorAdmin, "companies1", "CompanyScreenDesktop",
        "Companies" },
    { Kind::Page, "CRM", "Companies", "company_border.svg", staff, "companies2", "CompanyScreenDesktop", "Companies" },
    { Kind::Route, "CRM", "Invoices", "company_list.svg", masterOrAdmin, "invoices", "/invoices", "Invoices" },
    { Kind::Page, "Marketing", "Campaigns", "campaign_more.svg", viewsDashboard, "campaigns", "CampaignsScreenDesktop",
        "Campaigns" },
    { Kind::Page, "Marketing", "Templates", "template_more.svg", viewsDashboard, "templates", "TemplatesScreenDesktop",
        "Templates" },
    { Kind::Page, "Marketing", "Forms", "forms_more.svg", viewsDashboard, "forms", "FormsScreenDesktop", "Forms" },
    { Kind::Page, "Marketing", "Meetings", "meeting.svg", always, "meetings", "MeetingsScreenDesktop", "Meetings" },
    { Kind::Page, "Users", "Teams", "teams_more.svg", viewsDashboard, "teams", "TeamsScreenDesktop", "Teams" },
    { Kind::Page, "Users", "Partners", "partners_more.svg", managesTeams, "partners", "PartnersScreenDesktop",
        "Partners" },
    { Kind::Page, "Users", "Business", "company_border.svg", masterOnly, "business", "BusinessScreenDesktop",
        "Business" },
    { Kind::Page, "Users", "Invites", "invites.svg", invites, "invites", "InvitesScreenDesktop", "Invites" },
    { Kind::Page, "Data", "Master Companies", "master_company.svg", masterOnly, "master_companies",
        "MasterCompaniesScreenDesktop", "Master Companies" },
    { Kind::Page, "Data", "Master Contacts", "contact_tab.svg", masterOnly, "master_contacts",
        "MasterContactsScreenDesktop", "Master Contacts" },
    { Kind::Page, "Data", "Unsubscribe List", "email.svg", masterOnly, "unsubscribe", "UnsubscribeListScreenDesktop",
        "Unsubscribe List" },
    { Kind::Page, "Add Ons", "Integration", "integration.svg", always, "integration", "IntegrationScreenDesktop",
        "Integration" },
    { Kind::Route, "Add Ons", "Meta Ads", "facebook.svg", always, "meta_ads", "/meta-ads", "Meta Ads" },
    { Kind::Page, "Add Ons", "Academy", "academy.svg", always, "academy", "AcademyScreenDesktop", "Academy" },
    { Kind::Page, "Add Ons", "Customization", "customization.svg", masterOrAdmin, "customization",
        "CustomizationScreenDesktop", "Customization" },
    { Kind::DeleteData, "Add Ons", "Delete Data", "delete.svg", always },
};

QString asset(const char* icon)
{
    return QStringLiteral("assets/svg/") + QLatin1String(icon);
}

const QString kLogo = QStringLiteral("assets/svg/kestrum_CRM_Logo_Dark.svg");
constexpr int kLogoWidth = 110;
constexpr int kLogoHeight = 22;

QWidget* createLogo(QWidget* parent)
{
    auto* block = new DtRuledPanel(Qt::transparent, Qt::BottomEdge, dt::c(tokens::kBorderGrey), parent);
    block->setObjectName(QStringLiteral("sidebarLogo"));
    block->setFixedHeight(56);
    auto* row = box::row(block, QMargins(20, 0, 12, 0));
    row->addWidget(SvgGenImage(kLogo).svg(std::nullopt, kLogoWidth, kLogoHeight, block));
    row->addStretch(1);
    return block;
}

} // namespace

// The sidebar's state and actions. The widgets' callbacks hold a plain pointer to this object,
// whose address stays the same because `d` is set once, in the constructor.
struct DesktopSidebar::Private {
    DesktopSidebar* q = nullptr;
    QWidget* list = nullptr;
    QLabel* profileLoading = nullptr;
    QList<SidebarItem*> items; // in the order of kEntries, without Workflow
    QList<const EntrySpec*> itemSpecs; // beside items
    QList<SidebarSection*> sections;
    WorkflowAgentExpandable* workflow = nullptr;
    // Last: the watcher stops before anything it reads goes.
    core::Lifetime lifetime;

    static DesktopNavController* navCtrl() { return core::find<DesktopNavController>(); }

    void clearRoute() { q->activeRoute = QString(); }

    // Opens `page` as the root of the stack, not on top of it, and marks `key` as selected. With
    // no navigation controller there is no stack to take the page, so it is discarded here
    // together with what it owns.
    void pushWidget(const QString& key, QWidget* page, const QString& title)
    {
        q->activeRoute = key;
        if (auto* nav = navCtrl())
            nav->replace(page, title);
        else
            DesktopNavController::discardPage(page);
    }

    // The route is cleared and the page closed before the tab is looked up, so the home tabs come
    // back into view even when `key` is not among this role's tabs. The index passed on is the
    // position in the enabled list, which depends on dashboard access: the same key can have a
    // different index for another role.
    void navigateToTab(const QString& key)
    {
        clearRoute();
        if (auto* nav = navCtrl())
            nav->closePage();
        auto* access = core::find<AccessController>();
        const QStringList keys = hometabs::enabledTabs(access && access->canViewDashboard());
        const qsizetype index = keys.indexOf(key);
        if (index < 0)
            return; // not one of this role's tabs: the selection stays
        if (auto* bottom = core::find<BottomNavController>())
            bottom->changePage(int(index));
    }

    // The page is found or built while the arguments are evaluated, so its binding has run before
    // `activeRoute` changes.
    void openPage(const EntrySpec& spec)
    {
        const QString screen = QLatin1String(spec.screen);
        const QString title = QLatin1String(spec.title);
        pushWidget(QLatin1String(spec.key), desktoppages::constantPage(screen, title), title);
    }

    void openWorkflow(const ActiveWorkflow& workflow)
    {
        // The current home tab's entry stays drawn as selected.
        clearRoute();
        // A workflow without an id is opened with an empty argument.
        const QString id = workflow.id.value_or(QString());
        const QString name = workflow.shownName();
        // A new page each time: choosing a row always starts it afresh.
        QWidget* page = desktoppages::freshPage(QStringLiteral("WorkflowAnalysisScreenDesktop"), id, name);
        page->setObjectName(QStringLiteral("workflow-") + id);
        if (auto* nav = navCtrl())
            nav->replace(page, name);
        else
            DesktopNavController::discardPage(page);
    }

    // Runs a `SidebarItem`'s click. The Workflow case is empty because that row is built as a
    // `WorkflowAgentExpandable` with its own actions, so no item calls this for it.
    void act(const EntrySpec& spec)
    {
        switch (spec.kind) {
        case Kind::Tab:
            navigateToTab(QLatin1String(spec.key));
            break;
        case Kind::Page:
            openPage(spec);
            break;
        case Kind::Route:
            // `openAsRoot` is given the screen's route but not the sidebar key, so the key is
            // recorded here.
            q->activeRoute = QLatin1String(spec.key);
            compact_pages::openAsRoot(QLatin1String(spec.screen));
            break;
        case Kind::DeleteData:
            // `activeRoute` is left as it was: the dialog opens over the current page, whose entry
            // stays selected.
            DeleteAccountDialog::open(core::find<AccountController>());
            break;
        case Kind::Workflow:
            break;
        }
    }

    // Visibility and selection from the role, the selected tab and the route.
    void refresh()
    {
        auto* access = core::find<AccessController>();
        AccessController fallback; // the most restricted role, until one is registered
        // Both arms are objects of the same type, so `role` refers to the registered controller
        // itself and not to a copy of it.
        const AccessController& role = access ? *access : fallback;
        auto* bottom = core::find<BottomNavController>();
        const QStringList keys = hometabs::enabledTabs(role.canViewDashboard());
        // The tab the content area shows (the clamped position).
        const QString currentTab
            = keys.value(hometabs::visiblePosition(bottom ? bottom->selectedIndex.value() : 0, int(keys.size())));
        const QString route = q->activeRoute.value();

        // Until the profile is known no entry of a role shows: only those
        // every role has, under a line saying the profile is loading.
        const bool known = access && access->roleKnown.value();
        profileLoading->setVisible(!known);
        for (int i = 0; i < items.size(); ++i) {
            const EntrySpec& spec = *itemSpecs[i];
            SidebarItem* item = items[i];
            item->setVisible(spec.shown == always || (known && spec.shown(role)));
            const QString key = QLatin1String(spec.key);
            // A non-empty route takes the selection away from the tabs. With route "brain" and
            // current tab "contacts", Brain is active and Contacts is not; once the route is
            // cleared, Contacts is active again. Delete Data matches neither case and is never
            // drawn as selected.
            const bool selected = spec.kind == Kind::Tab
                ? route.isEmpty() && currentTab == key
                : (spec.kind == Kind::Page || spec.kind == Kind::Route) && route == key;
            item->setActive(selected);
        }
        if (workflow) {
            workflow->setVisible(known && masterOnly(role));
            // These two keys are not in `kEntries`; they are the ones the constructor's `openList`
            // and `openChat` actions pass to `pushWidget`, and the strings must match.
            workflow->setFlags(route == QLatin1String("workflow_list"), route == QLatin1String("workflow_chat"));
        }
        // Sections are refreshed last, after their entries have been shown or hidden for this
        // role.
        for (SidebarSection* section : sections)
            section->refreshVisibility();
    }
};

DesktopSidebar::DesktopSidebar(QWidget* parent)
    : DtRuledPanel(Qt::white, Qt::RightEdge, dt::c(tokens::kBorderGrey), parent)
    , d(std::make_unique<Private>())
{
    // Set first, because the private methods reach `activeRoute` through `q`.
    d->q = this;
    setObjectName(QStringLiteral("desktopSidebar"));
    setFixedWidth(tokens::kSidebarWidth);

    // One pixel stays free on the right, the edge on which the panel has its rule.
    auto* column = box::column(this, QMargins(0, 0, 1, 12), 0);
    column->addWidget(createLogo(this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleScrollBars(scroll);
    dt::hoverFollowsScroll(scroll);
    d->list = new QWidget(scroll);
    d->list->setObjectName(QStringLiteral("sidebarEntries"));
    dtFillBackground(d->list, Qt::white);
    auto* entries = box::column(d->list, QMargins(0, 10, 0, 10), 2);
    d->profileLoading = dt::label(QStringLiteral("Loading your profile…"), 12, 500, tokens::kSecondaryGrey, d->list);
    d->profileLoading->setObjectName(QStringLiteral("sidebarProfileLoading"));
    d->profileLoading->setContentsMargins(20, 6, 12, 6);
    d->profileLoading->hide();
    entries->addWidget(d->profileLoading);

    // The current section while walking the table. A new one starts whenever the name differs from
    // the last, so the rows of a section must stand together: a stray "CRM" row further down would
    // make a second CRM section. Rows without a section must come first, since after any section
    // has begun they would be put into that one.
    SidebarSection* section = nullptr;
    for (const EntrySpec& spec : kEntries) {
        QWidget* parentWidget = d->list;
        if (spec.section && (!section || section->title() != QLatin1String(spec.section))) {
            section = new SidebarSection(QLatin1String(spec.section), true, d->list);
            d->sections.append(section);
            entries->addWidget(section);
        }
        if (section)
            parentWidget = section->body();

        QWidget* entry = nullptr;
        if (spec.kind == Kind::Workflow) {
            // The raw pointer is captured instead of `this`, as the actions need the private part
            // alone. Pages are built when an action is called, not while the sidebar is being
            // constructed.
            Private* p = d.get();
            WorkflowAgentExpandable::Actions actions;
            actions.openList = [p] {
                p->pushWidget(QStringLiteral("workflow_list"),
                    desktoppages::constantPage(QStringLiteral("WorkflowListScreenDesktop"), QStringLiteral("Workflow")),
                    QStringLiteral("Workflow"));
            };
            actions.openChat = [p] {
                p->pushWidget(QStringLiteral("workflow_chat"),
                    desktoppages::constantPage(QStringLiteral("ChatWorkflowScreenDesktop"), QStringLiteral("Chat")),
                    QStringLiteral("Chat"));
            };
            actions.openWorkflow = [p](const ActiveWorkflow& w) { p->openWorkflow(w); };
            d->workflow
                = new WorkflowAgentExpandable(core::find<AccountController>(), std::move(actions), parentWidget);
            entry = d->workflow;
        } else {
            Private* p = d.get();
            // Points at the table row itself, which works because the loop variable is a
            // reference. With a copy per iteration, the click handler and `itemSpecs` would keep
            // pointers to a row that is gone.
            const EntrySpec* s = &spec;
            auto* item = new SidebarItem(
                asset(spec.icon), QLatin1String(spec.label), [p, s] { p->act(*s); }, spec.kind == Kind::DeleteData,
                parentWidget);
            // The two lists are appended together, so that `items[i]` belongs to `itemSpecs[i]`;
            // `refresh` and `itemFor` rely on it.
            d->items.append(item);
            d->itemSpecs.append(&spec);
            entry = item;
        }
        if (section)
            section->addEntry(entry);
        else
            entries->addWidget(entry);
    }
    entries->addStretch(1);
    scroll->setWidget(d->list);
    column->addWidget(scroll, 1);

    // Set up last, since `refresh` uses the loading label, the items, the sections and the
    // Workflow entry without waiting for any of them.
    core::watch(d->lifetime, [p = d.get()] { p->refresh(); });
}

// Defined here, where `Private` is a complete type, as `std::unique_ptr` needs in order to delete
// it.
DesktopSidebar::~DesktopSidebar() = default;

QList<SidebarItem*> DesktopSidebar::items() const
{
    return d->items;
}

// Uses `isHidden`, which reports whether the entry itself was hidden, so the labels are right even
// while the sidebar or its window is not on screen.
QStringList DesktopSidebar::visibleLabels() const
{
    QStringList out;
    int item = 0;
    for (const EntrySpec& spec : kEntries) {
        if (spec.kind == Kind::Workflow) {
            if (d->workflow && !d->workflow->isHidden())
                out << QLatin1String(spec.label);
            continue;
        }
        // The index moves only for rows that have a `SidebarItem`. Workflow is row 3 of the table
        // and has none, so Find Leads, row 4, is `items[3]`.
        if (!d->items[item++]->isHidden())
            out << QLatin1String(spec.label);
    }
    return out;
}

QList<SidebarSection*> DesktopSidebar::sections() const
{
    return d->sections;
}

// Looks an entry up by its table key. Delete Data has no key in the table and answers to "delete"
// instead. The Workflow entry is not an item, so "workflow_list" gives null, as does an unknown
// key.
SidebarItem* DesktopSidebar::itemFor(const QString& routeOrTabKey) const
{
    for (int i = 0; i < d->items.size(); ++i)
        if (QLatin1String(d->itemSpecs[i]->key) == routeOrTabKey)
            return d->items[i];
    if (routeOrTabKey == QLatin1String("delete"))
        for (int i = 0; i < d->items.size(); ++i)
            if (d->itemSpecs[i]->kind == Kind::DeleteData)
                return d->items[i];
    return nullptr;
}

WorkflowAgentExpandable* DesktopSidebar::workflowEntry() const
{
    return d->workflow;
}

// Goes through every row whatever its gate, because the role need not be known yet. Sizes and
// colours have to agree with what the widgets paint, or the images drawn here would not be the
// ones asked for later.
void DesktopSidebar::prepareFirstPaint(qreal pixelRatio)
{
    SvgGenImage(kLogo).render(QSize(kLogoWidth, kLogoHeight), std::nullopt, pixelRatio);
    // A default `Look` supplies the icon size and fonts, so no item has to be built to learn them.
    const SidebarItem::Look look;
    const QSize icon(look.iconSize, look.iconSize);
    for (const EntrySpec& spec : kEntries) {
        if (spec.kind == Kind::Workflow)
            continue;
        const SvgGenImage image(asset(spec.icon));
        // Delete Data is drawn in red alone, so the grey image is skipped for it.
        if (spec.kind == Kind::DeleteData) {
            image.render(icon, dt::c(tokens::kDestructiveRed), pixelRatio);
            continue;
        }
        image.render(icon, dt::c(tokens::kSecondaryGrey), pixelRatio);
        if (spec.kind == Kind::Tab) // the selected tab's entry is drawn in blue
            image.render(icon, dt::c(tokens::kBrandBlue), pixelRatio);
    }
    SidebarItem::prepareFonts(look);
    SidebarSection::prepareFonts();
}
