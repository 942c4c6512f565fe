/*
 * Shows one company's profile, choosing between a loading text, a load failure, a "not found"
 * message and the three columns. Creating the page subscribes it to the controller's record and
 * loading flag and asks for the company; each change and the answer itself lead to rebuild(),
 * which picks the body. The controller holds one record that other profiles can replace, so the
 * page uses it only when the id is its own, and asks again if it is shown without it. A saved edit
 * returns through refresh(), which forces a new load.
 */
#include "pages/companies/profile/company_profile_screen_desktop.h"

#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/companies_controller.h"
#include "pages/shared/profile/profile_folding_column.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/companies/profile/company_edit_drawers_desktop.h"
#include "pages/companies/profile/company_profile_columns.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_column_fold.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shell/desktop_page_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCompanySideWidth = 280;
// The middle column never gets narrower than this, nor than its tabs.
constexpr int kCompanyMiddleWidth = 420;
// The middle card's border and its tab header's side margins.
constexpr int kCompanyTabHeaderSides = 2 * 1 + 2 * 12;

} // namespace

struct CompanyProfileScreenDesktop::Private {
    explicit Private(CompanyProfileScreenDesktop* page)
        : q(page)
    {
    }
    CompanyProfileScreenDesktop* q;
    qint64 companyId = 0;
    bool isMaster = false;
    // The page does not own the controller. This pointer turns null if the controller goes first,
    // which is why it is tested before use.
    QPointer<CompaniesController> ctrl;
    Tab tab = Tab::overview;
    // Our own request is on its way.
    bool asking = false;
    // Our own request was answered without our record.
    bool failed = false;
    profile::RecordBodies<CompanyDetailsModel> bodies;
    QWidget* loadFailed = nullptr; // the record could not be loaded
    // These point into the columns built last, and buildContent replaces them at each build. They
    // are null until a record has been shown.
    DtTabStrip* tabs = nullptr;
    DtDeferredPages* tabBodies = nullptr;
    QWidget* sideColumn = nullptr;
    profile::FoldingColumn rightColumn;
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime { q };

    // Gives null when the controller is gone, holds nothing or holds another company. The pointer
    // leads into the controller's own value, so it must not be kept across a load.
    const CompanyDetailsModel* ownRecord() const
    {
        if (!ctrl)
            return nullptr;
        const auto& held = ctrl->companyDetails.peek();
        return held && held->id == companyId ? &*held : nullptr;
    }

    // A master profile always reads the master catalogue: the record held
    // may be the business's copy of the same id.
    void ask(bool force)
    {
        if (!ctrl)
            return;
        // Both flags are set before the fetch starts, so that a rebuild set off by the fetch
        // itself already sees a load under way and no old failure.
        asking = true;
        failed = false;
        // The answer may come after the controller is gone. The pointer is then null, which counts
        // as not loading, so the page ends up failed and not waiting for ever.
        QPointer<CompaniesController> c(ctrl);
        lifetime.then(ctrl->fetchCompanyById(companyId, force || isMaster, isMaster), [this, c] {
            asking = false;
            // Superseded by another profile's load: that one decides, and
            // this page asks again when it is shown.
            if (!ownRecord() && !(c && c->isLoadingDetails.peek()))
                failed = true;
            rebuild();
        });
        // Also run at once, so the page shows that it is waiting before the answer comes.
        rebuild();
    }

    // The failure body needs three things together: no record of our own, nothing on its way and a
    // reason from the controller. A reload that is refused while our record is still held
    // therefore goes on to bodies.show with that record. With no record, no load and no reason,
    // the company counts as not found.
    void rebuild()
    {
        // "Not found" only for a company the server does not have.
        const bool waiting = !failed && (asking || (ctrl && ctrl->isLoadingDetails.peek()));
        if (const QString failure = ctrl ? ctrl->companyLoadFailure.peek() : QString();
            !ownRecord() && !waiting && !failure.isEmpty()) {
            // The failure body goes up without passing through bodies.show, so what that call
            // remembers as shown has to be cleared by hand.
            bodies.shown.reset();
            profile::showMade(bodies.stack, loadFailed, [this] {
                return profile::loadFailureBody(
                    QStringLiteral("companyLoadFailed"), [this] { ask(true); }, q);
            });
            // Must follow showMade, since loadFailed is null until the body has been made for the
            // first time.
            profile::setLoadFailureReason(loadFailed, failure);
            return;
        }
        bodies.show(
            ownRecord(), !failed && (asking || (ctrl && ctrl->isLoadingDetails.peek())),
            [this] { return profile::loadingTextBody(QStringLiteral("companyProfileLoading"), q); },
            [this] {
                auto* retry = new QPushButton(QStringLiteral("Try again"));
                retry->setObjectName(QStringLiteral("retryButton"));
                retry->setFlat(true);
                retry->setCursor(Qt::PointingHandCursor);
                QObject::connect(retry, &QPushButton::clicked, q, [this] { ask(true); });
                return profile::centredBody(QStringLiteral("companyNotFound"),
                    { profile::icon(QStringLiteral("business"), 48, tokens::kDisabledText),
                        profile::label(QStringLiteral("Company not found"), 15, 600, tokens::kTextSecondarySlate),
                        retry },
                    q);
            },
            [this](const CompanyDetailsModel& c) { return buildContent(c); });
    }

    // Built hidden, inside the page.
    QWidget* buildContent(const CompanyDetailsModel& c)
    {
        auto* w = new QWidget(q);
        w->hide();
        w->setObjectName(QStringLiteral("companyProfileColumns"));
        auto* h = box::row(w, QMargins(16, 16, 16, 16), 16);
        sideColumn = new QWidget;
        auto* sv = box::column(sideColumn, QMargins(0, 0, 0, 0), 14);
        auto* leftScroll = profile::profileScrollArea(sideColumn, kCompanySideWidth);
        leftScroll->setObjectName(QStringLiteral("leftColumn"));
        sv->addWidget(company_profile::buildLeftSidebar(c, CompaniesController::getFaviconUrl(c.website), q));
        sv->addStretch(1);
        h->addWidget(leftScroll);

        auto* middle = new DtPaintedCard(profile::cardLook(), w);
        middle->setObjectName(QStringLiteral("middleColumn"));
        auto* mv = box::column(middle, QMargins(1, 1, 1, 1), 0);
        auto* header = new QWidget(middle);
        auto* hh = box::row(header, QMargins(12, 10, 12, 10));
        // The order of the tabs, of the addPage calls below and of the Tab values must agree,
        // because all three meet as plain indexes. Starting from the stored tab keeps the user's
        // place when a reload builds the columns again.
        tabs = new DtTabStrip(
            { { QStringLiteral("Overview"), std::nullopt }, { QStringLiteral("Associated Contacts"), std::nullopt },
                { QStringLiteral("Notes"), std::nullopt }, { QStringLiteral("Meeting"), std::nullopt } },
            int(tab), [this](int i) { q->selectTab(Tab(i)); });
        hh->addWidget(tabs, 1);
        mv->addWidget(header);
        mv->addWidget(profile::rule(profile::kCardBorder));
        tabBodies = new DtDeferredPages(middle);
        // The pages are built later than this call, perhaps after the controller's record has been
        // replaced, so their builders capture a copy and not the reference.
        const CompanyDetailsModel record = c;
        // Stays empty for a master profile, which is how buildOverviewBody knows to offer no edit
        // actions.
        company_profile::EditAction onEdit;
        if (!isMaster)
            onEdit = [this](int section) { q->openEditDrawer(section); };
        tabBodies->addPage([record, onEdit](QWidget*) { return company_profile::buildOverviewBody(record, onEdit); });
        tabBodies->addPage([record](QWidget*) { return company_profile::buildAssociatedContactsBody(record); });
        tabBodies->addPage([](QWidget*) { return company_profile::buildNotesBody(); });
        tabBodies->addPage([record](QWidget*) { return company_profile::buildMeetingBody(record); });
        mv->addWidget(tabBodies, 1);
        // Comes after the addPage calls, since the index must refer to a page that exists.
        tabBodies->setCurrentIndex(int(tab));
        h->addWidget(middle, 1);

        // Three columns while the middle one keeps its room; otherwise the
        // right column's cards continue under the left column's.
        // Room for the two side columns, the gaps and a middle column that
        // shows every tab whole.
        rightColumn.build(q, h, sideColumn, company_profile::buildRightSidebar(c), kCompanySideWidth, [this] {
            // The tabs need their full width plus 26 for the border and header margins. Tabs 450
            // wide make the middle 476, and the limit 560 + 64 + 476 = 1100 pixels; narrow tabs
            // leave it at 560 + 64 + 420 = 1044. The 4 * 16 is the two outer margins and the two
            // gaps.
            const int middle = std::max(kCompanyMiddleWidth, tabs ? tabs->fullWidth() + kCompanyTabHeaderSides : 0);
            return 2 * kCompanySideWidth + 4 * 16 + middle;
        });
        return w;
    }
};

// The id, the controller and the stack are set before the subscriptions and the first ask, because
// rebuild uses all of them.
CompanyProfileScreenDesktop::CompanyProfileScreenDesktop(
    CompaniesController* controller, qint64 companyId, bool isMaster, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    Q_ASSERT(controller);
    setObjectName(QStringLiteral("CompanyProfileScreenDesktop"));
    d->companyId = companyId;
    d->isMaster = isMaster;
    d->ctrl = controller;
    d->bodies.stack = new QStackedLayout(this);
    controller->companyDetails.changes(d->lifetime, [this](const auto&) { d->rebuild(); });
    controller->isLoadingDetails.changes(d->lifetime, [this](bool) { d->rebuild(); });
    // The logs are requested on their own; no body waits for them.
    d->lifetime.start(controller->fetchCompanyLogs(companyId));
    d->ask(false);
}

CompanyProfileScreenDesktop::~CompanyProfileScreenDesktop() = default;

void CompanyProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kShellBackground));
}

// The new width may cross the limit given to rightColumn, so its place is worked out again after
// each resize.
void CompanyProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->rightColumn.arrange();
}

// The last failed flag serves as the force argument: after a load that failed the page insists on
// a new one, while a page whose record was merely replaced asks in the ordinary way. Nothing is
// asked while a request of its own is still out.
void CompanyProfileScreenDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->rightColumn.arrange();
    // Shown again without its record (another profile holds the controller,
    // or the last load was refused): ask again.
    if (!d->ownRecord() && !d->asking)
        d->ask(d->failed);
}

qint64 CompanyProfileScreenDesktop::companyId() const
{
    return d->companyId;
}

bool CompanyProfileScreenDesktop::isMaster() const
{
    return d->isMaster;
}

CompanyProfileScreenDesktop::Tab CompanyProfileScreenDesktop::activeTab() const
{
    return d->tab;
}

// Clicks on the strip come through here as well as calls from outside, so the stored tab, the
// strip and the pages change together.
void CompanyProfileScreenDesktop::selectTab(Tab tab)
{
    profile::selectTab(d->tab, tab, d->tabs, d->tabBodies);
}

void CompanyProfileScreenDesktop::refresh()
{
    if (!d->ctrl)
        return;
    d->ask(true);
    d->lifetime.start(d->ctrl->fetchCompanyLogs(d->companyId));
}

// Does nothing on a master profile, without our own record or for a section other than 0, 1 or 2.
void CompanyProfileScreenDesktop::openEditDrawer(int section)
{
    const CompanyDetailsModel* own = d->ownRecord();
    if (d->isMaster || !own)
        return;
    // A save may finish after the page has closed; the weak pointer then makes the callback do
    // nothing.
    QPointer<CompanyProfileScreenDesktop> self(this);
    const auto onSaved = [self] {
        if (self)
            self->refresh();
    };
    if (section == 0)
        showCompanyDetailsEditDrawer(*own, this, onSaved);
    else if (section == 1)
        showCompanyFinancialInfoEditDrawer(*own, this, onSaved);
    else if (section == 2)
        showCompanySocialMediaEditDrawer(*own, this, onSaved);
}

// The failure body is kept apart from bodies, so it is tested first. Its pointer stays set once
// made, hence the comparison with the widget on show.
QString CompanyProfileScreenDesktop::bodyState() const
{
    if (d->loadFailed && d->bodies.stack && d->bodies.stack->currentWidget() == d->loadFailed)
        return QStringLiteral("loadFailed");
    return d->bodies.state();
}

DtTabStrip* CompanyProfileScreenDesktop::tabStrip() const
{
    return d->tabs;
}

// Company 42 outside the master catalogue gives "id=42&master=0".
QString CompanyProfileScreenDesktop::argument(qint64 companyId, bool isMaster)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::number(companyId));
    query.addQueryItem(QStringLiteral("master"), isMaster ? QStringLiteral("1") : QStringLiteral("0"));
    return query.toString();
}

// The argument carries the master flag, so the two copies of one id open with different arguments.
void CompanyProfileScreenDesktop::open(qint64 companyId, bool isMaster, const QString& title)
{
    contact_links::openRecordPage(
        QStringLiteral("CompanyProfileScreenDesktop"), companyId, argument(companyId, isMaster), title);
}
