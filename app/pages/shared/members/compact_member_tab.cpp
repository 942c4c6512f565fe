/*
 * Builds a searchable, selectable tab of records and the two-tab screen that pairs it with the
 * saved lists. The rows, selection and loading flags live in a list state outside the widgets:
 * user actions change that state or start a load, its changes queue a redraw, and `sync` brings
 * the widgets into line with it. The rows themselves come from `fillRows`, using the tap and
 * long-press closures made here. Both builders store what they are given before wiring callbacks,
 * because the callbacks read the stored members later.
 */
#include "pages/shared/members/compact_member_tab.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/source_list_controller.h"
#include "core/controller.h"
#include "core/navigator.h"
#include "core/text_editing_controller.h"

#include <QPushButton>
#include <QVBoxLayout>

// ---- The records tab ------------------------------------------------------

CompactMemberTab::CompactMemberTab(QWidget* parent)
    : QWidget(parent)
{
}

CompactMemberTab::~CompactMemberTab() = default;

// Adapts a task without a result to the `bool` the load callbacks expect: it answers true once the
// task has finished.
QCoro::Task<bool> CompactMemberTab::ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

void CompactMemberTab::removeChip(const QString& key, const QVariant& value)
{
    Q_UNUSED(key);
    Q_UNUSED(value);
}

// Wires the frame's parts to the caller's controller and state. The order of the `addWidget` and
// `add...` calls is the order on screen: search, chips, shimmer, empty state, failure, count,
// rows. `parts.state` must be set, as it is dereferenced here without a check. Meant for a single
// call, since each one creates a new set of widgets.
void CompactMemberTab::build(Parts parts)
{
    m_parts = std::move(parts);
    m_owner = m_parts.controller;
    // Bound to the member, not to `parts`, whose contents have just been moved out.
    const QString& prefix = m_parts.prefix;
    m_search = new TextEditingController(m_parts.search ? m_parts.search->peek() : QString(), this);
    setObjectName(prefix + QStringLiteral("CompactTab"));
    m_f.sync = [this] { sync(); };
    m_f.build(
        this,
        [this] {
            if (m_owner)
                QCoro::connect(load(false), this, [this](bool) { m_f.refresh.refreshCompleted(true); });
        },
        [this] {
            if (!m_owner)
                return;
            // A failed page ends the load; the rows shown stay.
            QCoro::connect(load(true), this, [this](bool ok) {
                if (ok)
                    m_f.refresh.loadComplete();
                else
                    m_f.refresh.loadFailed();
            });
        });
    // Leaves space after the last row so that the floating add button needn't cover it.
    m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    m_f.addSelectionBar(m_parts.addToList);
    m_f.selection->setObjectName(prefix + QStringLiteral("SelectionBar"));
    if (!m_parts.actions.isEmpty())
        compact_member::addBarActions(m_f.selection, m_parts.actions, m_parts.actionSpacing);
    connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
    connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [this] {
        if (m_owner)
            m_parts.state->clearSelection();
    });
    // The button is tested because it is there only for a bar built with it.
    if (m_f.selection->addToList)
        connect(m_f.selection->addToList, &QPushButton::clicked, this, [this] {
            // With nothing chosen the click is ignored, so no picker opens for an empty selection.
            if (m_owner && !m_parts.state->selectedIds.peek().isEmpty())
                m_lifetime.start(addToList());
        });
    m_f.search = m_f.makeSearch(
        m_search,
        [this](const QString& text) {
            if (m_owner)
                searchChanged(text);
        },
        m_parts.openFilters);
    m_f.search->setObjectName(prefix + QStringLiteral("Search"));
    m_f.layout->addWidget(m_f.search);
    if (m_parts.chips) {
        m_chips = new AppliedFiltersList(
            m_parts.chips,
            [this](const QString& key, const QVariant& value) {
                if (m_owner)
                    removeChip(key, value);
            },
            [this] {
                if (m_owner)
                    clearChips();
            },
            m_f.column);
        m_chips->setObjectName(prefix + QStringLiteral("Chips"));
        m_f.layout->addWidget(m_chips);
    }
    m_f.shimmer = new TeamListShimmer(8, m_f.column);
    m_f.layout->addWidget(m_f.shimmer);
    EmptyStateWidget::Options eo;
    eo.imagePath = m_parts.emptyPicture;
    eo.isPrimaryBtnShow = !m_parts.emptyButton.isEmpty();
    eo.buttonText = m_parts.emptyButton;
    // Without an action of its own the empty state's button loads the first page again.
    eo.onButtonPressed = m_parts.onEmptyButton ? m_parts.onEmptyButton : [this] {
        if (m_owner)
            m_lifetime.start(load(false));
    };
    eo.isSecondaryBtnShow = false;
    m_f.empty = new EmptyStateWidget(m_parts.emptyTitle, eo, m_f.column);
    m_f.empty->setObjectName(prefix + QStringLiteral("Empty"));
    m_f.empty->setMinimumHeight(420);
    m_f.layout->addWidget(m_f.empty);
    m_f.addFailure([this] {
        if (m_owner)
            m_lifetime.start(load(false));
    });
    m_f.addCount([this] { return m_owner ? m_parts.count() : QStringLiteral("0"); }, m_parts.countNoun);
    m_f.count->setObjectName(prefix + QStringLiteral("Count"));
    m_f.addRows();

    // Changes are queued rather than drawn at once, so a redraw doesn't run in the middle of the
    // state's own update.
    const auto onChange = [this](const auto&) { m_f.queue(); };
    m_f.watch(*m_parts.state, m_lifetime);
    if (m_parts.chips)
        m_parts.chips->changes(m_lifetime, onChange);
    if (m_parts.chipsShown)
        m_parts.chipsShown->changes(m_lifetime, onChange);
    if (m_parts.search && m_parts.followSearch)
        m_parts.search->changes(m_lifetime, [this](const QString& text) {
            // Text typed here comes back through the observed search; setting it again would
            // needlessly reset the field and its cursor.
            if (m_search->text() != text)
                m_search->setText(text);
            m_f.queue();
        });
    // The first draw is direct, since the state may already hold rows and no change would announce
    // them.
    sync();
}

// Redraws from the state as it is now. The cheap parts are updated on each call, while the rows
// are rebuilt only when `changedIds` reports a difference in the ids, the selection mode or the
// chosen ids.
void CompactMemberTab::sync()
{
    if (!m_owner)
        return;
    const core::ListStateBase& state = *m_parts.state;
    const bool selecting = state.selectionMode.peek();
    m_f.showState(state);
    syncMore();
    for (compact_member::BarAction* a : m_parts.actions)
        a->setLive(!state.selectedIds.peek().isEmpty());
    // A search with no hits keeps its bar, so it can be cleared in place.
    m_f.search->setVisible(!selecting);
    // Chips need three things: no selection in progress, `chipsShown` true or not given, and at
    // least one filter. With 2 filters and selection on they stay hidden.
    if (m_chips)
        m_chips->setVisible(
            !selecting && (!m_parts.chipsShown || m_parts.chipsShown->peek()) && !m_parts.chips->peek().isEmpty());
    if (!m_f.changedIds(state.rowIds(), selecting, state.selectedIds.peek()))
        return;
    m_f.clearRows();
    fillRows();
}

// The closure copies the owner and the state instead of capturing the tab. For id 7, a tap toggles
// 7 while selecting; otherwise it opens `route` with the argument "id" set to 7.
std::function<void()> CompactMemberTab::tapOf(qint64 id, const QString& route) const
{
    return [owner = m_owner, state = m_parts.state, id, route] {
        if (!owner)
            return;
        if (state->selectionMode.peek()) {
            state->toggle(id);
            return;
        }
        QVariantMap args;
        args.insert(QStringLiteral("id"), id);
        core::Navigator::instance().to(route, args);
    };
}

// A long press outside selection mode turns it on and chooses the pressed row. When selection is
// already on, the row is toggled, unless `onlyToStart` is set, in which case nothing happens.
std::function<void()> CompactMemberTab::longPressOf(qint64 id, bool onlyToStart) const
{
    return [owner = m_owner, state = m_parts.state, id, onlyToStart] {
        if (!owner)
            return;
        if (state->selectionMode.peek()) {
            if (!onlyToStart)
                state->toggle(id);
            return;
        }
        state->setSelectionMode(true);
        state->toggle(id);
    };
}

// ---- The screen of records and their saved lists ----------------------------

CompactRecordListsScreen::CompactRecordListsScreen(QWidget* parent)
    : CompactTabbedScreen(parent)
{
}

CompactRecordListsScreen::~CompactRecordListsScreen() = default;

// Fills in the setup's callbacks, each acting on the tab in front, and then builds the screen.
// `lists` and the records' state must not be null, because their observables are subscribed to at
// the end.
void CompactRecordListsScreen::buildWithLists(
    Setup s, Records records, QWidget* recordsTab, SourceListController* lists, CompactSourceListsTab::Texts texts)
{
    m_records = std::move(records);
    m_owner = m_records.controller;
    m_lists = lists;
    s.onSelect = [this] {
        if (onSecondTab()) {
            if (m_lists)
                m_lists->toggleSelectionMode();
        } else if (m_owner) {
            m_records.toggleSelectionMode();
        }
    };
    s.onBack = [this] {
        if (m_owner)
            m_records.clearSearch();
    };
    s.onTabChanged = [this](int index) {
        // Leaving either tab ends its selection, so no hidden rows stay chosen.
        if (m_owner && m_records.state->selectionMode.peek())
            m_records.state->clearSelection();
        // This call flips the mode, so it is made only while selection is on; otherwise changing
        // tabs would start one.
        if (m_lists && m_lists->lists.state.selectionMode.peek())
            m_lists->toggleSelectionMode();
        // The search of the tab left goes.
        if (index == 1) {
            if (m_owner)
                m_records.clearSearch();
            // Lists are fetched on entering the tab only when there are none and no load is
            // running: with 5 rows present, nothing is fetched.
            if (m_lists && !m_lists->lists.state.isLoading.peek() && m_lists->lists.state.rows.peek().isEmpty())
                m_lifetime.start(m_lists->fetchLists());
        } else if (m_lists) {
            m_lists->clearSearch();
        }
    };
    s.onAdd = [this] {
        if (onSecondTab())
            m_lifetime.start(CompactSourceListScreen::createFromSheet(m_lists));
        else
            core::Navigator::instance().to(m_records.addRoute);
    };
    // Loading counts as having rows, so the button stays during a reload that empties the list.
    s.showSelect = [this] {
        if (onSecondTab())
            return m_lists && (!m_lists->lists.state.rows.peek().isEmpty() || m_lists->lists.state.isLoading.peek());
        return m_owner && (m_records.state->rowCount() > 0 || m_records.state->isLoading.peek());
    };
    // Stricter than `showSelect`: loading alone isn't enough, and the add button gives way while
    // rows are being selected.
    s.showAdd = [this] {
        if (onSecondTab())
            return m_lists && !m_lists->lists.state.rows.peek().isEmpty() && !m_lists->lists.state.selectionMode.peek();
        return m_owner && m_records.state->rowCount() > 0 && !m_records.state->selectionMode.peek();
    };
    // Comes after the callbacks are set, as `s` is moved away here.
    build(std::move(s), recordsTab, new CompactSourceListsTab(lists, std::move(texts)));

    // These are the values `showSelect` and `showAdd` read; one left out would let the buttons go
    // stale until another changed.
    const auto onChange = [this](const auto&) { queueButtons(); };
    core::onChange(m_records.state->rowsNotifier(), m_lifetime, [this] { queueButtons(); });
    core::onAnyChange(m_lifetime, onChange, m_records.state->isLoading, m_records.state->selectionMode,
        lists->lists.state.rows, lists->lists.state.isLoading, lists->lists.state.selectionMode);
}
