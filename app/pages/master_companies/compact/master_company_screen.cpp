/*
 * Shows the master companies on a narrow page and keeps its parts in step with the controller's
 * list state. The constructor stacks search, shimmer, empty state, failure, count and rows in one
 * frame and hooks that frame to the state. Changes lead to Private::sync(), which decides what is
 * visible, rebuilds the empty state if its text is out of date, and then fills the rows. Fetches
 * and deletes started here run on the lifetime held in Private.
 */
#include "pages/master_companies/compact/master_company_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/master_company_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/shared/companies/company_common_list.h"
#include "pages/shared/companies/company_list_card.h"
#include "pages/shared/companies/company_list_frame.h"
#include "pages/companies/compact/company_tab_contents.h"
#include "pages/shared/lists/compact_delete_flow.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QToolButton>

// The widget pointers don't own: Qt parents do. `lifetime` is declared last and so destroyed
// first, ahead of the fields used by the callbacks and tasks bound to it.
struct MasterCompanyScreen::Private {
    QPointer<MasterCompanyController> c;
    compact_list::Frame f;
    compact_company_tabs::DrawnCompanies drawn;
    QWidget* emptyHost = nullptr;
    QVBoxLayout* emptyLayout = nullptr;
    // The search text the present empty state was built for; sync() compares it to tell whether
    // the wording still fits.
    QString emptyFor;
    core::Lifetime lifetime;

    // Derives the visible parts from the state afresh on each run, so it can be called repeatedly
    // and in any state; with the controller gone it leaves the page as it is.
    void sync()
    {
        if (!c)
            return;
        const core::ListState<CompanyData>& s = c->companies.state;
        const bool selecting = s.selectionMode.peek();
        const bool any = s.rowCount() > 0;
        const QString search = s.searchText.peek();
        const bool showEmpty = s.showsEmpty();
        f.showState(s);
        // With no rows the search stays as long as it holds text; otherwise a search without
        // matches would hide the field needed to clear it.
        f.search->setVisible(!selecting && (any || !search.isEmpty()));
        // Title and description are given at construction, so a new search text needs a new
        // widget. Going from no match for "ab" to no match for "abc" replaces it; another sync
        // with "abc" keeps it.
        if (showEmpty && (!f.empty || emptyFor != search)) {
            if (f.empty) {
                // deleteLater() waits for the event loop; hiding first takes the old widget out of
                // the layout's space at once.
                f.empty->hide();
                f.empty->deleteLater();
            }
            EmptyStateWidget::Options o;
            o.imagePath = QStringLiteral(":/assets/svg/company_list.svg");
            o.description = emptyDescription(search);
            // "Create Company" and "Import Companies" lead nowhere from here: not offered.
            o.isPrimaryBtnShow = false;
            o.isSecondaryBtnShow = false;
            auto* e = new EmptyStateWidget(emptyTitle(search), o, emptyHost);
            e->setObjectName(QStringLiteral("masterCompanyEmpty"));
            e->setMinimumHeight(420);
            emptyLayout->addWidget(e);
            f.empty = e;
            emptyFor = search;
        }
        // Once built, the widget is kept hidden while there are rows and can be shown again for
        // the same search.
        if (f.empty)
            f.empty->setVisible(showEmpty);
        f.count->setVisible(any && !s.isLoading.peek() && !selecting);
        fillRows();
    }

    void fillRows() { compact_company_tabs::fillCompanyRows(f, c, &c->companies.state, drawn); }

    // Not a coroutine itself: it hands back the task of askThenDelete, which the click handler
    // starts on `lifetime`.
    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(c, QStringLiteral("Delete Companies"), &c->companies.state.selectedIds,
            &compact_company::deleteCompaniesText, &MasterCompanyController::deleteRows,
            MasterCompanyController::deleteTexts());
    }
};

QString MasterCompanyScreen::emptyTitle(const QString& search)
{
    return search.isEmpty() ? QStringLiteral("No companies yet") : QStringLiteral("No Results Found");
}

QString MasterCompanyScreen::emptyDescription(const QString& search)
{
    if (search.isEmpty())
        return QStringLiteral("Add companies to start managing your records");
    return QStringLiteral("We couldn't find any companies matching \"") + search + u'"';
}

// `controller` must not be null, since its list state is used directly during construction; the
// fetch retry, which runs later, goes through a guarded pointer instead.
MasterCompanyScreen::MasterCompanyScreen(MasterCompanyController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("masterCompanyScreen"));
    d->c = controller;
    QPointer<MasterCompanyController> c(controller);
    // Callbacks capture this plain pointer; the unique_ptr keeps the struct at one address until
    // the screen is destroyed.
    Private* p = d.get();
    auto* outer = box::column(this, QMargins(0, 0, 0, 0), 0);
    outer->addWidget(CustomAppBar::secondary(
        QStringLiteral("Master Companies"), {}, [] { core::Navigator::instance().back(); }, true, this));
    auto* host = new QWidget(this);
    outer->addWidget(host, 1);
    d->f.sync = [p] { p->sync(); };
    // Has to come before the steps below, which put widgets into f.column and f.layout.
    compact_company_tabs::buildFrame(
        d->f, host, c, [](auto& ctl) { return ctl.refreshMasterCompany(); }, [](auto& ctl) { return ctl.onLoading(); });
    d->f.addSelectionBar(false, &controller->companies.state);
    connect(d->f.selection->deleteButton, &QPushButton::clicked, this, [p] { p->lifetime.start(p->deleteFlow()); });
    // A filter icon without an action is not offered.
    compact_company_tabs::addSearch(d->f, controller, {});
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    // A host with a fixed place in the column: sync() can swap the empty state inside it without
    // disturbing the order of the parts around it.
    d->emptyHost = new QWidget(d->f.column);
    d->emptyLayout = box::column(d->emptyHost, QMargins(0, 0, 0, 0));
    d->f.layout->addWidget(d->emptyHost);
    d->f.addFailure([p, c] {
        if (c)
            p->lifetime.start(c->fetchMasterCompany());
    });
    compact_company_tabs::addCountAndRows(
        d->f, c, [](auto& ctl) { return ctl.companies.state.total.peek(); }, QStringLiteral("Companies"));
    d->f.watch(controller->companies.state, d->lifetime);
    // The search text alone can change the empty state's wording and the search's visibility, so
    // it too queues an update.
    controller->companies.state.searchText.changes(d->lifetime, [p](const auto&) { p->f.queue(); });
    // Brings the parts into line with the present state right away, without waiting for a first
    // change.
    d->sync();
}

// Defined here because the unique_ptr needs the complete Private to delete it, and the header
// merely declares that type.
MasterCompanyScreen::~MasterCompanyScreen() = default;

void MasterCompanyScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
