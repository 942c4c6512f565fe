/*
 * Keeps the leads page in step with its controller and turns taps into controller calls or
 * navigation. State changes are queued on the list frame, whose sync callback is Private::sync();
 * that decides which parts show and then passes the leads to fillRows(), which builds the cards.
 * Whatever waits for a sheet or a dialog is a coroutine started on the screen's lifetime, and it
 * checks the guard and the controller again after the wait, since both may be gone by then. The
 * controller is not owned here.
 */
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "pages/linkedin/linkedin_leads_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_filter_sheet.h"
#include "utils/design_tokens.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only 1 takes the singular: 1 gives "Delete 1 selected lead?" and 3 gives "Delete 3 selected
// leads?".
QString linkedinLeadsDeleteText(qsizetype n)
{
    return QStringLiteral("Delete ") + QString::number(n) + QStringLiteral(" selected lead")
        + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("? This cannot be undone.");
}

} // namespace

struct LinkedinLeadsScreen::Private {
    explicit Private(LinkedinLeadsScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinLeadsScreen* q;
    // Turns null when the controller is destroyed, so it is tested before use and again after
    // every co_await.
    QPointer<LinkedinLeadsController> c;
    TextEditingController* search = nullptr;
    compact_list::Frame f;
    // This and the two below stay null when the screen has no controller; sync() returns before
    // touching them in that case.
    AppliedFiltersList* chips = nullptr;
    EmptyStateWidget* emptyNone = nullptr;
    EmptyStateWidget* emptyNoMatch = nullptr;
    // As the last member it is destroyed first, while the frame and the pointers above still exist
    // for whatever was tied to it. A member added below would be gone before it.
    core::Lifetime lifetime;

    // Works everything out from the current state, whichever value changed, so extra calls do no
    // harm and one queued call can cover several changes.
    void sync()
    {
        if (!c)
            return;
        const core::ListState<LinkedinLeadModel>& state = c->leads.state;
        const bool selecting = state.selectionMode.peek();
        // Fetching a further page doesn't count as loading: with both flags set this is false, so
        // the cards stay up and the shimmer is left to a full load.
        const bool loading = state.isLoading.peek() && !state.isLoadingMore.peek();
        const QList<LinkedinLeadModel>& shown = c->filteredLeads.peek();
        const qsizetype chosen = state.selectedIds.peek().size();
        f.selection->setVisible(selecting);
        f.selection->setCount(chosen);
        f.selection->deleteButton->setVisible(chosen > 0);
        f.search->setVisible(!selecting);
        chips->setVisible(!selecting && !c->appliedFilters.peek().isEmpty());
        f.shimmer->setVisible(loading);
        f.count->setVisible(!loading && !selecting && !shown.isEmpty());
        if (f.count->isVisible())
            f.count->countLine()->rebuild();
        // Picks the text for an empty list: with "ann" in the search it is "No Results Found",
        // with neither search nor filter it is "No Leads Yet". An error rules out both and leaves
        // the space to the failure line.
        const bool narrowed = !state.searchText.peek().isEmpty() || !c->appliedFilters.peek().isEmpty();
        const bool empty = !loading && shown.isEmpty() && state.error.peek().isEmpty();
        emptyNoMatch->setVisible(empty && narrowed);
        emptyNone->setVisible(empty && !narrowed);
        compact_list::FailureLine { f.failure, f.failureText, f.retry }.show(state.error.peek(), loading);
        // No further page can be pulled in during selection, even when there is one.
        f.smart->setEnablePullUp(state.hasMore.peek() && !selecting);
        f.rows->setVisible(!loading);
        fillRows(shown, selecting, state.selectedIds.peek());
    }

    // Replaces all the cards or none. When the frame finds no change in the leads, the mode or the
    // selection it returns early; otherwise every tile is built anew, so no tile is ever updated
    // in place.
    void fillRows(const QList<LinkedinLeadModel>& shown, bool selecting, const QList<qint64>& chosen)
    {
        if (!f.changedRows(shown, selecting, chosen))
            return;
        f.clearRows();
        QPointer<LinkedinLeadsController> guard(c);
        // The main controller is optional here. Without it, or with an agent id it doesn't know,
        // the card simply has no agent name.
        const LinkedinMainController* main
            = core::isRegistered<LinkedinMainController>() ? core::find<LinkedinMainController>() : nullptr;
        for (const LinkedinLeadModel& lead : shown) {
            const qint64 id = lead.id;
            LinkedinLeadListTile::Options o;
            o.lead = lead;
            o.chatLabel = linkedinChatLabel(lead);
            o.priorityLabel = linkedinPriorityLabel(lead);
            if (main)
                if (const std::optional<LinkedinAccountModel> agent = main->getAgentById(lead.agent))
                    o.agentName = agent->agentName;
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            o.onTap = [guard, lead] {
                if (!guard)
                    return;
                // The mode is read at the tap and not when the card was built, so a card that
                // hasn't been rebuilt yet still follows the current mode.
                if (guard->leads.state.selectionMode.peek()) {
                    guard->toggleLeadSelection(lead.id);
                    return;
                }
                core::Navigator::instance().to(QStringLiteral("/linkedin-lead-detail"),
                    QVariantMap { { QStringLiteral("lead"), QVariant::fromValue(lead) } });
            };
            o.onLongPress = [guard, id] {
                if (!guard)
                    return;
                // The mode goes on before the lead is toggled, so a long press outside selection
                // starts one with this lead. Pressing long on a lead that is already chosen takes
                // it out again.
                guard->leads.state.selectionMode = true;
                guard->toggleLeadSelection(id);
            };
            o.onChat = [lead] {
                // This route is given the bare lead, while the detail route gets a map with the
                // lead under "lead".
                core::Navigator::instance().to(QStringLiteral("/linkedin-lead-chat"), QVariant::fromValue(lead));
            };
            // Asks for the opposite of the flag the card was built with. Two taps before the card
            // is rebuilt therefore send the same value twice and don't cancel out.
            o.onPause = [guard, lead] {
                if (guard)
                    QCoro::connect(guard->updateLeadPauseStatus(!lead.agentPaused, lead.id), guard.data(), [] {});
            };
            o.onMore = [this, lead] { lifetime.start(menu(lead)); };
            auto* tile = new LinkedinLeadListTile(o, f.rows);
            f.rowsLayout->addWidget(tile);
        }
    }

    // The card's menu: its detail, or its own delete once confirmed.
    QCoro::Task<> menu(LinkedinLeadModel lead)
    {
        // Taken before the first wait because `lifetime` belongs to the screen and may be gone
        // afterwards, whereas this local lives in the coroutine's own frame.
        auto guard = lifetime.guard();
        const std::optional<LinkedinLeadMenuAction> action = co_await LinkedinLeadMenuBottomSheet::show();
        if (!guard || !action)
            co_return;
        if (*action == LinkedinLeadMenuAction::viewDetails) {
            core::Navigator::instance().to(QStringLiteral("/linkedin-lead-detail"),
                QVariantMap { { QStringLiteral("lead"), QVariant::fromValue(lead) } });
            co_return;
        }
        // A missing or blank name falls back to "this lead", giving "Delete this lead? This cannot
        // be undone."
        const QString name = lead.fullName.value_or(QString()).trimmed();
        auto* dialog = new DtConfirmDialog({ QStringLiteral("Delete Lead"),
            QStringLiteral("Delete %1? This cannot be undone.")
                .arg(name.isEmpty() ? QStringLiteral("this lead") : name),
            QStringLiteral("Delete") });
        dialog->setObjectName(QStringLiteral("linkedinLeadDeleteDialog"));
        DtOverlayRoute* route = DtConfirmDialog::open(dialog);
        // Without a route nobody can confirm, so nothing is deleted.
        if (!route)
            co_return;
        const std::optional<QVariant> answer = co_await route->result();
        // Only an explicit yes goes on; a dialog closed without an answer counts as no. `guard`
        // has to be tested first, because `c` is a member and can't be read once the screen is
        // gone.
        if (!guard || !c || !answer || !answer->toBool())
            co_return;
        co_await c->deleteLead(lead.id);
    }

    QCoro::Task<> deleteSelected()
    {
        auto guard = lifetime.guard();
        if (!c)
            co_return;
        // The selection is passed by address and read again after the yes, so what gets deleted is
        // the selection at that moment and not a copy from when the question was opened.
        const bool yes = co_await compact_list::askDelete(
            QStringLiteral("Delete Leads"), &c->leads.state.selectedIds, &linkedinLeadsDeleteText);
        if (!guard || !c || !yes)
            co_return;
        co_await c->deleteRows(c->leads.state.selectedIds.peek());
    }

    QCoro::Task<> openFilters()
    {
        auto guard = lifetime.guard();
        if (!c)
            co_return;
        // Stays empty when no main controller is registered, and the sheet then leaves out its
        // "Agent" row.
        QList<LinkedinAccountModel> agents;
        if (core::isRegistered<LinkedinMainController>())
            agents = core::find<LinkedinMainController>()->agents.peek();
        // The sheet works on a copy, so the controller's filters are untouched until
        // applyFilters() below.
        const std::optional<LeadsFilterOptions> chosen
            = co_await LinkedinLeadsFilterSheet::show(agents, c->filters.peek());
        if (!guard || !c || !chosen)
            co_return;
        c->applyFilters(*chosen);
    }
};

LinkedinLeadsScreen::LinkedinLeadsScreen(LinkedinLeadsController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->c = controller;
    QVBoxLayout* column
        = compact_screen::screenColumn(this, QStringLiteral("linkedinLeadsScreen"), tokens::color(tokens::kScreenGrey));
    // The closures capture this guarded copy and not the raw pointer, so a click after the
    // controller is gone is ignored.
    QPointer<LinkedinLeadsController> c(controller);
    auto* checklist = compact_screen::glyphButton(QStringLiteral("checklist"), 22, 36,
        compact_screen::flatGlyph(tokens::kTextOnSurface), QStringLiteral("linkedinLeadsSelect"),
        QStringLiteral("Select"));
    // Flips the mode and keeps what is chosen.
    connect(checklist, &QToolButton::clicked, this, [c] {
        if (c)
            c->leads.state.selectionMode = !c->leads.state.selectionMode.peek();
    });
    column->addWidget(compact_screen::backBar(QStringLiteral("LinkedIn Leads"), this, { checklist }));
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("linkedinLeadsBody"));
    column->addWidget(body, 1);
    // Without a controller the page ends as a bar over an empty body: no frame is built, nothing
    // is watched and sync() isn't run.
    if (!controller)
        return;

    compact_list::Frame& f = d->f;
    // Set before anything that can queue the frame, so the callback is there when it is needed.
    f.sync = [this] { d->sync(); };
    f.build(
        body,
        [this, c] {
            // The pull-to-refresh is ended as completed whatever the fetch gave; a failure shows
            // through state.error on the failure line.
            if (c)
                QCoro::connect(c->fetchLeads(), this, [this] { d->f.refresh.refreshCompleted(true); });
        },
        [this, c] {
            if (!c)
                return;
            // The outcome is read from state.error once the fetch is done, and a controller that
            // has gone counts as a failure. With `this` as context the callback is dropped if the
            // screen is destroyed first.
            QCoro::connect(c->fetchLeads(true), this, [this, c] {
                if (c && c->leads.state.error.peek().isEmpty())
                    d->f.refresh.loadComplete();
                else
                    d->f.refresh.loadFailed();
            });
        });
    useThinScrollBars(body);
    // Parts are stacked in the order they are added from here on. The selection bar and the search
    // share the top place, as sync() shows exactly one of them.
    f.selection = new compact_list::SelectionBar(false, f.column);
    f.selection->setObjectName(QStringLiteral("linkedinLeadsSelectionBar"));
    f.selection->setTexts({ [](qsizetype n) -> QString { return QString::number(n) + QStringLiteral(" selected"); },
        [](qsizetype n) -> QString { return QStringLiteral("Delete (") + QString::number(n) + u')'; } });
    f.layout->addWidget(f.selection);
    connect(f.selection->deleteButton, &QPushButton::clicked, this, [this] { d->lifetime.start(d->deleteSelected()); });
    connect(f.selection->cancelButton, &QPushButton::clicked, this, [c] {
        if (c)
            c->clearSelection();
    });
    // Starts from the controller's text, so a search already in force shows in the field.
    d->search = new TextEditingController(controller->leads.state.searchText.peek(), this);
    InlineSearchBar::Options so;
    so.controller = d->search;
    so.hintText = QStringLiteral("Search leads...");
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    so.showFilter = true;
    so.onFilterTap = [this] { d->lifetime.start(d->openFilters()); };
    so.filterIconPath = QStringLiteral(":/assets/svg/filter.svg");
    f.search = new InlineSearchBar(so, f.column);
    f.search->setObjectName(QStringLiteral("linkedinLeadsSearch"));
    f.search->setContentsMargins(12, 12, 12, 4);
    f.layout->addWidget(f.search);
    d->chips = new AppliedFiltersList(
        &controller->appliedFilters,
        [c](const QString& key, const QVariant& value) {
            if (c)
                c->removeFilter(key, value);
        },
        [c] {
            if (c)
                c->clearFilters();
        },
        f.column);
    d->chips->setObjectName(QStringLiteral("linkedinLeadsChips"));
    f.layout->addWidget(d->chips);
    // Counts the leads left after filtering, not all that are loaded.
    f.addCount([c] { return c ? QString::number(c->filteredLeads.peek().size()) : QStringLiteral("0"); },
        QStringLiteral("LinkedIn Leads"));
    f.count->setObjectName(QStringLiteral("linkedinLeadsCount"));
    f.shimmer = new LinkedinLeadsShimmer(f.column);
    f.layout->addWidget(f.shimmer);
    // Capturing `f` by reference works because the lambda is only called inside this constructor.
    // Both empty states are built now, and sync() shows at most one of them.
    const auto makeEmpty = [&f](const QString& title, const QString& text, const QString& name) {
        EmptyStateWidget::Options eo;
        eo.description = text;
        eo.isPrimaryBtnShow = false;
        eo.isSecondaryBtnShow = false;
        auto* e = new EmptyStateWidget(title, eo, f.column);
        e->setObjectName(name);
        e->setMinimumHeight(360);
        f.layout->addWidget(e);
        return e;
    };
    d->emptyNoMatch = makeEmpty(QStringLiteral("No Results Found"),
        QStringLiteral("No leads match the current filters."), QStringLiteral("linkedinLeadsNoMatch"));
    d->emptyNone = makeEmpty(QStringLiteral("No Leads Yet"), QStringLiteral("Your LinkedIn leads will appear here."),
        QStringLiteral("linkedinLeadsEmpty"));
    f.addFailure([c] {
        if (c)
            QCoro::connect(c->fetchLeads(), c.data(), [] {});
    });
    f.addRows();
    f.rowsLayout->setContentsMargins(12, 4, 12, 12);
    f.rowsLayout->setSpacing(8);

    const auto onChange = [this](const auto&) { d->f.queue(); };
    f.watch(controller->leads.state, d->lifetime);
    // A new list marks the rows as stale before queueing, so the sync that follows rebuilds them
    // even where the frame's comparison might see no difference.
    controller->filteredLeads.changes(d->lifetime, [this](const auto&) {
        d->f.invalidateRows();
        d->f.queue();
    });
    controller->appliedFilters.changes(d->lifetime, onChange);
    // Carries a text set elsewhere into the field. Typing comes back here too, through
    // onSearchChanged(), and the comparison keeps the field from being set again to what it
    // already holds.
    controller->leads.state.searchText.changes(d->lifetime, [this](const QString& text) {
        if (d->search->text() != text)
            d->search->setText(text);
    });
    // Called directly for the first state, since the watchers above serve later changes; until it
    // runs, both empty states and the selection bar haven't been hidden.
    d->sync();
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares it.
LinkedinLeadsScreen::~LinkedinLeadsScreen() = default;

void LinkedinLeadsBinding::dependencies()
{
    core::put<LinkedinLeadsController>();
}
