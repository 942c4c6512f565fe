/*
 * Builds the master company list page and keeps it in step with its controller. The constructor
 * lays out the app bar and, inside the shared compact frame, the selection bar, search, shimmer,
 * empty state, count and rows. Each watched controller value queues a redraw on the frame, and
 * sync() then decides from the current state which of those parts show and refills the cards. Taps
 * on cards go back to the controller as selection changes or open a profile. Deletion is a
 * coroutine that asks first, then has the controller delete the selected companies.
 */
#include "pages/master_companies/master_company_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/master_company_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/companies/compact/company_common_list.h"
#include "pages/companies/compact/compact_list_frame.h"
#include "pages/companies/compact/company_tab_contents.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>

// Holds the page's widgets and the logic that redraws them. The controller is held weakly, so
// callbacks that can run later test it before use.
struct MasterCompanyScreen::Private {
    QPointer<MasterCompanyController> c;
    compact_company_tabs::Frame f;
    QWidget* emptyHost = nullptr;
    QVBoxLayout* emptyLayout = nullptr;
    // The search text the current empty state was written for; sync() compares it with the live
    // text to know when the wording is out of date.
    QString emptyFor;
    // Declared last, so it is destroyed first: subscriptions and the delete flow end before the
    // widget pointers they use.
    core::Lifetime lifetime;

    // Reads the controller with peek() and sets every part's visibility from three facts:
    // selecting, loading and any rows. It can be called repeatedly, as it derives everything from
    // the present state.
    void sync()
    {
        if (!c)
            return;
        const bool selecting = c->companies.state.selectionMode.peek();
        const bool loading = c->companies.state.isLoading.peek();
        const bool any = !c->companies.state.rows.isEmpty();
        const QString search = c->searchQuery.peek();
        f.selection->setVisible(selecting);
        f.selection->setCount(c->companies.state.selectedIds.peek().size());
        // The search gives way to the selection bar. With no rows it stays as long as it holds
        // text, or a search without matches could not be cleared.
        f.search->setVisible(!selecting && (any || !search.isEmpty()));
        // The shimmer stands in only for a first load. When rows are already held, a reload leaves
        // them on screen.
        f.shimmer->setVisible(loading && !any);
        const bool showEmpty = !loading && !any;
        // The empty state's texts are fixed when it is built, so a new search text needs a new
        // widget: going from "ab" to "abc" with no matches replaces it, while another sync at
        // "abc" keeps it.
        if (showEmpty && (!f.empty || emptyFor != search)) {
            if (f.empty) {
                // deleteLater() waits for the event loop, so the old widget is hidden at once to
                // keep two empty states from showing together.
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
        if (f.empty)
            f.empty->setVisible(showEmpty);
        f.count->setVisible(any && !loading && !selecting);
        f.count->countLine()->rebuild();
        f.smart->setEnablePullUp(c->companies.state.hasMore.peek());
        fillRows();
    }

    // Rebuilds the cards from the controller's rows, but only when changedRows() reports a
    // difference in the rows, the selection mode or the chosen ids.
    void fillRows()
    {
        const bool selecting = c->companies.state.selectionMode.peek();
        const QList<qint64> chosen = c->companies.state.selectedIds.peek();
        if (!f.changedRows(c->companies.state.rows.peek(), selecting, chosen))
            return;
        f.clearRows();
        // The card callbacks outlive this call, so they capture a weak controller and the
        // company's id instead of a reference into the row list.
        QPointer<MasterCompanyController> guard(c);
        for (const CompanyData& company : c->companies.state.rows.peek()) {
            const qint64 id = company.id;
            f.rowsLayout->addWidget(compact_company_tabs::companyCard(
                company, selecting, chosen.contains(id),
                [guard, id] {
                    if (!guard)
                        return;
                    // The same tap has two meanings: it toggles the card while selecting, and
                    // opens the company's profile otherwise.
                    if (guard->companies.state.selectionMode.peek())
                        guard->companies.state.toggle(id);
                    else
                        compact_company_tabs::openProfile(id);
                },
                [guard, id] {
                    if (!guard)
                        return;
                    // Selection mode is switched on before the toggle, so the card that starts a
                    // selection is also its first chosen one.
                    if (!guard->companies.state.selectionMode.peek())
                        guard->companies.state.setSelectionMode(true);
                    guard->companies.state.toggle(id);
                },
                f.rows));
        }
    }

    // Confirms, deletes and then reports the outcome. The controller may go away during either
    // wait, so the guard is tested again after each co_await.
    QCoro::Task<> deleteFlow()
    {
        QPointer<MasterCompanyController> guard(c);
        const bool yes = co_await compact_company_tabs::askDelete(
            QStringLiteral("Delete Companies"), &c->companies.state.selectedIds, &compact_company::deleteCompaniesText);
        if (!yes || !guard)
            co_return;
        const BulkOutcome outcome = co_await guard->deleteSelectedCompanies();
        if (guard)
            bulk::tell(outcome, MasterCompanyController::deleteTexts());
    }
};

QString MasterCompanyScreen::emptyTitle(const QString& search)
{
    return search.isEmpty() ? QStringLiteral("No companies yet") : QStringLiteral("No Results Found");
}

// Quotes the search in the text: for "acme" it ends in "matching "acme"", while an empty search
// gets the hint to add companies.
QString MasterCompanyScreen::emptyDescription(const QString& search)
{
    if (search.isEmpty())
        return QStringLiteral("Add companies to start managing your records");
    return QStringLiteral("We couldn't find any companies matching \"") + search + u'"';
}

// The controller must not be null here: its search controller and its observable values are used
// directly. Later callbacks go through the weak copy instead.
MasterCompanyScreen::MasterCompanyScreen(MasterCompanyController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("masterCompanyScreen"));
    d->c = controller;
    QPointer<MasterCompanyController> c(controller);
    Private* p = d.get();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(CustomAppBar::secondary(
        QStringLiteral("Master Companies"), {}, [] { core::Navigator::instance().back(); }, true, this));
    auto* host = new QWidget(this);
    outer->addWidget(host, 1);
    // The plain pointer p is the Private this screen owns, so it holds for as long as the screen
    // does.
    d->f.sync = [p] { p->sync(); };
    d->f.build(
        host,
        [p, c] {
            // The indicator is released only when the controller's coroutine has finished. The
            // frame's owner is the context, so nothing is called on p once that widget is gone.
            if (c)
                QCoro::connect(c->refreshMasterCompany(), p->f.owner, [p] { p->f.refresh.refreshCompleted(true); });
        },
        [p, c] {
            if (c)
                QCoro::connect(c->onLoading(), p->f.owner, [p] { p->f.refresh.loadComplete(); });
        });
    d->f.selection = new compact_company_tabs::SelectionBar(false, d->f.column);
    d->f.layout->addWidget(d->f.selection);
    connect(d->f.selection->deleteButton, &QPushButton::clicked, this, [p] { p->lifetime.start(p->deleteFlow()); });
    connect(d->f.selection->cancelButton, &QPushButton::clicked, this, [c] {
        if (c)
            c->companies.state.clearSelection();
    });
    d->f.search = d->f.makeSearch(&controller->searchController,
        [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        },
        {});
    // A filter icon without an action is not offered.
    if (d->f.search->filterButton())
        d->f.search->filterButton()->hide();
    d->f.layout->addWidget(d->f.search);
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    // A host of its own keeps the empty state's place in the column while sync() swaps the widget
    // inside it.
    d->emptyHost = new QWidget(d->f.column);
    d->emptyLayout = new QVBoxLayout(d->emptyHost);
    d->emptyLayout->setContentsMargins(0, 0, 0, 0);
    d->f.layout->addWidget(d->emptyHost);
    // The count is read through a callback, so rebuilding the line in sync() is enough to show a
    // new total.
    d->f.count = new CommonListCountSortWidget(
        [c] { return c ? QString::number(c->companies.state.total.peek()) : QStringLiteral("0"); },
        QStringLiteral("Companies"), false, false, d->f.column);
    d->f.count->setObjectName(QStringLiteral("companyCount"));
    d->f.count->setContentsMargins(16, 4, 16, 4);
    d->f.layout->addWidget(d->f.count);
    d->f.addRows();
    const auto onChange = [p](const auto&) { p->f.queue(); };
    // Only a change of the row list also calls invalidateRows(), and does so before queueing. The
    // other values just queue a sync and leave it to changedRows() whether the cards are rebuilt.
    controller->companies.state.rows.changes(d->lifetime, [p](const auto&) {
        p->f.invalidateRows();
        p->f.queue();
    });
    controller->companies.state.total.changes(d->lifetime, onChange);
    controller->companies.state.isLoading.changes(d->lifetime, onChange);
    controller->companies.state.hasMore.changes(d->lifetime, onChange);
    controller->searchQuery.changes(d->lifetime, onChange);
    controller->companies.state.selectionMode.changes(d->lifetime, onChange);
    controller->companies.state.selectedIds.changes(d->lifetime, onChange);
    // Draws what the controller already holds, without waiting for its next change.
    d->sync();
}

MasterCompanyScreen::~MasterCompanyScreen() = default;

void MasterCompanyScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(0xFFF8FAFC));
}
