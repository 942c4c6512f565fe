/*
 * Builds the run history as a tab strip with Refresh beside it, over a stack of lists that draw on
 * one shared run state in FindLeadsController. One index, 0 to 3, ties a tab label, its list page
 * and the controller calls runsOf, countOf and nounOf together. Each list is itself a stack of
 * loading, empty, filled and failed pages, and a watch picks the page when the shared state
 * changes. Refresh and Load more start controller coroutines on the tab's lifetime and use no
 * result from them; what they change comes back through the watched state. A card carries its
 * whole run along to the run's route.
 */
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/history_tab_controller.h"
#include "core/navigator.h"
#include "pages/find_leads/tabs/find_leads_tabs.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "utils/app_clock.h"
#include "utils/locale_format.h"
#include "utils/text_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

// A run's trigger as its badge: manual, AI and scheduled runs apart.
std::pair<QString, tokens::Colour> triggerBadge(const QString& trigger)
{
    // The comparison is exact, and the last return is the fallback: a trigger that is neither
    // "manual" nor "scheduled", an empty one included, is badged "AI Search".
    if (trigger == u"manual")
        return { QStringLiteral("Manual"), tokens::kBrandBlue };
    if (trigger == u"scheduled")
        return { QStringLiteral("Scheduled"), tokens::kAccentViolet };
    return { QStringLiteral("AI Search"), tokens::kPendingOrange };
}

tokens::Colour statusColour(const QString& status)
{
    // A status outside these two pairs gets the warning orange, so an unfinished or unfamiliar
    // status never looks like a success or a failure.
    return valueFor(status, { { u"completed", tokens::kPositiveGreen }, { u"failed", tokens::kDestructiveRed } },
        tokens::kWarningOrange);
}

// One run as a tappable tile. The run is wrapped in a QVariant as the route's argument, so the
// target page is handed the run as it was when the card was built.
class RunCard : public RouteTile {
public:
    explicit RunCard(const FindLeadsRunModel& r)
        : RouteTile(QStringLiteral("findLeadsRunCard"), QStringLiteral("/find-leads/run"), QVariant::fromValue(r))
    {
        QVBoxLayout* col = column();
        col->setSpacing(8);
        auto* head = new QHBoxLayout;
        // The first name that is not empty wins: a run with no schedule name and the userIcpName
        // "Dentists" is titled "Dentists", and one with neither is "Unnamed".
        const QString title = !r.scheduleName.isEmpty() ? r.scheduleName
            : !r.userIcpName.isEmpty()                  ? r.userIcpName
                                                        : QStringLiteral("Unnamed");
        QLabel* t = text(title, 14, 600, tokens::kTextOnSurface);
        t->setObjectName(QStringLiteral("runCardTitle"));
        profile::elide(t); // one line, "…" where the phone leaves it short
        head->addWidget(t, 1);
        col->addLayout(head);
        // The badges under the title, which keeps the card's width.
        auto* badges = new QHBoxLayout;
        badges->setSpacing(6);
        const auto [label, colour] = triggerBadge(r.trigger);
        badges->addWidget(badge(label, colour));
        badges->addWidget(badge(r.status, statusColour(r.status)));
        badges->addStretch(1);
        col->addLayout(badges);
        col->addWidget(text(locale_format::format(app_clock::local(r.createdOn), u"dd MMM yyyy, hh:mm a"), 12, 400,
            tokens::kTextMuted));
        col->addWidget(dt::horizontalDivider(this));
        col->addLayout(runFigures(r));
        if (!r.searchQuery.isEmpty()) {
            col->addWidget(dt::horizontalDivider(this));
            QLabel* q = wrapped(r.searchQuery, 12, tokens::kTextMuted);
            // Caps the query at two text lines plus 4 pixels of slack: with a line spacing of 15
            // that is 34 pixels. A longer query is cut there, so one run cannot stretch its card
            // down the list.
            q->setMaximumHeight(q->fontMetrics().lineSpacing() * 2 + 4);
            col->addWidget(q);
        }
    }
};

class HistoryTab : public QWidget {
public:
    HistoryTab(HistoryTabController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("findLeadsHistory"));
        auto* col = box::column(this, QMargins(0, 0, 0, 0));
        // The labels below stand in the order of the list indexes that buildList passes to the
        // controller. Moving a label without changing that numbering would put a tab over another
        // trigger's runs.
        auto* tabs = new TabController(HistoryTabController::kLists, this);
        auto* strip = new AppTabBarCommonWidget({ QStringLiteral("All"), QStringLiteral("Manual"),
                                                    QStringLiteral("AI Search"), QStringLiteral("Scheduled") },
            {}, tabs, this);
        strip->setObjectName(QStringLiteral("historyTabs"));
        auto* bar = new QHBoxLayout;
        bar->addWidget(strip, 1);
        auto* refresh = new DtSecondaryButton(
            QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { m_lifetime.start(m_c->onRefresh()); });
        refresh->setObjectName(QStringLiteral("historyRefresh"));
        bar->addWidget(refresh);
        col->addLayout(bar);
        auto* lists = new QStackedWidget;
        for (int i = 0; i < HistoryTabController::kLists; ++i)
            lists->addWidget(buildList(i));
        col->addWidget(lists, 1);
        // The controller is told the index as well as the stack, so that it knows which list the
        // user is looking at.
        connect(tabs, &TabController::indexChanged, lists, [this, lists](int i) {
            lists->setCurrentIndex(i);
            m_c->tabIndex = i;
        });
    }

private:
    // Builds the page for one list index and sets up the watch that keeps it current. The order of
    // the addWidget calls on `states` fixes the page numbers used in that watch: 0 loading, 1
    // empty, 2 runs, 3 failed.
    QWidget* buildList(int list)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("historyList%1").arg(list));
        auto* col = box::column(w, QMargins(0, 8, 0, 0));
        auto* states = new QStackedWidget;
        states->addWidget(loadingView(QStringLiteral("Loading runs…")));
        EmptyStateWidget::Options none;
        none.description = QStringLiteral("Search results will appear here after your first run.");
        none.isPrimaryBtnShow = false;
        states->addWidget(new EmptyStateWidget(QStringLiteral("No runs yet"), none));
        auto* shown = new QWidget;
        auto* shownCol = box::column(shown, QMargins(0, 0, 0, 0));
        QLabel* count = text(QString(), 13, 400, tokens::kTextMuted);
        count->setObjectName(QStringLiteral("historyCount"));
        // The count line is filled with a <b> tag around its number, so the label is set to rich
        // text outright rather than left to detect it.
        count->setTextFormat(Qt::RichText);
        shownCol->addWidget(count);
        LazyColumn* rows = scrollingRows(shown, shownCol);
        // The controller goes in as a parameter, not a capture: a coroutine copies its parameters
        // into its own frame, while captures would die with the temporary lambda at the end of
        // this statement.
        auto* more = new DtSecondaryButton(QStringLiteral("expand_more"), QStringLiteral("Load more"), [this] {
            m_lifetime.start([](HistoryTabController* c) -> QCoro::Task<> { co_await c->onLoading(); }(m_c));
        });
        more->setObjectName(QStringLiteral("historyLoadMore"));
        // At the end of the list, under its last card: below the view it
        // would lie over the card cut there.
        auto* listColumn = static_cast<QVBoxLayout*>(rows->parentWidget()->layout());
        // The cast is unchecked and relies on scrollingRows placing `rows` in a parent whose
        // layout is a QVBoxLayout.
        listColumn->insertWidget(listColumn->indexOf(rows) + 1, more, 0, Qt::AlignHCenter);
        states->addWidget(shown);
        // A failed load is never "No runs yet": its reason with Refresh, in
        // place of the runs or over the runs kept.
        const auto retry = [this] {
            if (m_c)
                m_lifetime.start(m_c->onRefresh());
        };
        // Made without a parent because the stack adopts it on addWidget. The band below belongs
        // to the runs page instead and goes in at index 0, above the count.
        const DtLoadFailure failedPage = DtLoadFailure::make(nullptr, DtLoadFailure::Kind::Page, retry);
        states->addWidget(failedPage.box);
        const DtLoadFailure failedBand = DtLoadFailure::make(shown, DtLoadFailure::Kind::Band, retry);
        shownCol->insertWidget(0, failedBand.box);
        col->addWidget(states, 1);
        FindLeadsController* flc = m_c->findLeads();
        // Without a FindLeadsController there is no state to watch, and the stack stays on its
        // first page, the loading view.
        if (!flc)
            return w;
        core::watch(m_lifetime, [this, flc, list, states, count, rows, more, failedPage, failedBand] {
            const auto& st = flc->runs.state;
            // Both values are read here just to make the watch depend on them. runsOf and countOf
            // are asked further down, and countOf is not reached at all when the list is empty.
            st.rows.value();
            st.total.value();
            // An old error is hidden while a load runs, so pressing Refresh clears the message
            // until the new outcome is known.
            const QString error = st.isLoading.value() ? QString() : st.error.value();
            failedPage.setText(error);
            failedBand.setText(error);
            failedBand.box->setVisible(!error.isEmpty());
            const QList<FindLeadsRunModel> runs = m_c->runsOf(list);
            more->setVisible(st.hasMore.value() && error.isEmpty());
            more->setBusy(st.isLoadingMore.value());
            if (runs.isEmpty()) {
                // An error comes first. The loading page then needs the shared rows to be empty
                // too: if a refresh runs while just manual runs are held, the Scheduled list shows
                // "No runs yet" (1) rather than the loading view (0).
                states->setCurrentIndex(!error.isEmpty()                    ? 3
                        : st.isLoading.value() && st.rows.value().isEmpty() ? 0
                                                                            : 1);
                return;
            }
            // Runs that are already held stay on screen during a refresh or after a failure; the
            // failure then shows as the band above them.
            states->setCurrentIndex(2);
            count->setText(
                QStringLiteral("Showing <b>%1</b> %2").arg(m_c->countOf(list)).arg(HistoryTabController::nounOf(list)));
            fillRows(rows, runs, [](const FindLeadsRunModel& r) { return new RunCard(r); });
        });
        return w;
    }

    // Not owned. The pointer turns null when the controller is destroyed, which the retry handler
    // checks for.
    QPointer<HistoryTabController> m_c;
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createHistoryTab(HistoryTabController* controller, QWidget* parent)
{
    // The controller must not be null, because the constructor asks it for its FindLeadsController
    // while building the lists. The parent, if given, owns the returned widget.
    return new HistoryTab(controller, parent);
}
