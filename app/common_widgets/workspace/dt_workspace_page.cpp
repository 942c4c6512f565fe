#include "common_widgets/workspace/dt_workspace_page.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

struct DtWorkspacePage::Private {
    DtWorkspacePage* q = nullptr;
    Header header;
    struct TabView {
        Tab spec;
        int emptyPage = -1;
        int emptyPagePage = -1;
        int noMatchPage = -1;
        int tablePage = -1;
        // The page shown and its size, for PagesOf::HeldRows.
        int heldPage = 1;
        int heldPageSize = 20;
        DtAppliedFiltersBar* chipsBar = nullptr;
        // Counts the changes of the list's rows, so the model is filled
        // once per change, not once per notice that follows it.
        quint64 rowsVersion = 0;
        // A new result set came (a search, a filter, a page, a record
        // added first): the table shows it from its first row.
        bool toTop = false;
        // The record just made, to be shown once the rows settle; then the
        // row of the page it is on, brought into view.
        qint64 reveal = 0;
        int scrollToRow = -1;
    };
    // What the models were last filled with; a fill of the same is skipped.
    struct Filled {
        int tab = -1;
        quint64 version = 0;
        qsizetype first = -1;
        qsizetype count = -1;
        DtSortState sort;
        int modelRows = -1;
    };
    Filled filled;
    QList<TabView> tabs;
    QList<DtFrozenTableShell*> tables;
    // What the body shows for an adopted table.
    QHash<DtFrozenTableShell*, QWidget*> holders;
    int tab = -1;
    bool started = false;
    bool busy = false;
    // Set while the search box shows another tab's text: no search then.
    bool settingSearchText = false;
    DtSortState sort;
    TextEditingController search;

    QHBoxLayout* headerRow = nullptr;
    QWidget* headerBar = nullptr;
    QVBoxLayout* cardColumn = nullptr;
    QWidget* card = nullptr;
    DtTabStrip* tabStrip = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtTableFooter* footer = nullptr;
    DtLoadFailure errorBand;
    DtLoadFailure errorPage;
    int errorPageIndex = -1;
    // How many records of the answers could not be read, over the rows.
    QLabel* unreadable = nullptr;

    TabView* active() { return tab >= 0 && tab < tabs.size() ? &tabs[tab] : nullptr; }
    const TabView* active() const { return tab >= 0 && tab < tabs.size() ? &tabs[tab] : nullptr; }
    core::ListStateBase* stateOf(const TabView* t) const
    {
        return t && t->spec.list ? &t->spec.list->listState() : nullptr;
    }
    core::ListStateBase* activeState() const { return stateOf(active()); }

    // With `loadsWhenShown`, the active tab's list when nobody has asked for
    // it yet: its first page, shown in the list's own loading state.
    void loadIfUnasked(bool evenHidden)
    {
        TabView* t = active();
        core::ListStateBase* s = stateOf(t);
        if (!header.loadsWhenShown || !started || (!evenHidden && !q->isVisible()) || !s || s->wasAskedFor()
            || s->isLoading.peek())
            return;
        QCoro::connect(loadFirstPage(QPointer<DtWorkspacePage>(q), tab, pageSizeOf(t)), q, [] {});
    }
    static QCoro::Task<> loadFirstPage(QPointer<DtWorkspacePage> self, int forTab, int pageSize)
    {
        core::ListActions* list = self->d->tabs[forTab].spec.list;
        co_await list->refresh();
        if (self && self->d->tabs[forTab].spec.pages == PagesOf::HeldRows)
            co_await self->d->fillTo(forTab, pageSize);
    }

    // Adds pages until the tab holds `rows` rows, or none is left. A tab
    // whose pages run over the server's total counts the rows it shows, not
    // the rows held, so every row it passes can be reached by its pages.
    QCoro::Task<> fillTo(int forTab, qsizetype rows)
    {
        QPointer<DtWorkspacePage> self(q);
        const Tab& spec = tabs[forTab].spec;
        core::ListActions* list = spec.list;
        if (!spec.shownCount || !spec.totalFromServer) {
            co_await list->loadUntil(rows);
            co_return;
        }
        const std::function<qsizetype()> shown = spec.shownCount;
        core::ListStateBase& s = list->listState();
        while (self && shown() < rows && s.hasMore.peek() && !s.isLoading.peek() && !s.isLoadingMore.peek()) {
            const qsizetype before = s.rowCount();
            co_await list->loadUntil(before + 1);
            if (s.rowCount() == before)
                break;
        }
    }

    int pageOf(const TabView* t) const
    {
        if (!t)
            return 1;
        if (t->spec.pages == PagesOf::HeldRows)
            return t->heldPage;
        const core::ListStateBase* s = stateOf(t);
        return s ? s->page.peek() : 1;
    }
    int pageSizeOf(const TabView* t) const
    {
        if (!t)
            return header.pageSize;
        if (t->spec.pages == PagesOf::HeldRows)
            return t->heldPageSize;
        const core::ListStateBase* s = stateOf(t);
        return s ? s->pageSize.peek() : header.pageSize;
    }
    // A tab the screen narrows counts the rows it shows, and the rows the
    // server has not sent yet (unknown, so counted): the footer never promises
    // rows that the table will not show.
    qint64 totalOf(const TabView* t) const
    {
        const core::ListStateBase* s = stateOf(t);
        if (!s)
            return 0;
        if (t->spec.pages == PagesOf::HeldRows && t->spec.shownCount && !t->spec.totalFromServer) {
            const qint64 unsent = std::max<qint64>(0, s->total.peek() - s->rowCount());
            return qint64(t->spec.shownCount()) + unsent;
        }
        return s->total.peek();
    }
    int totalPages() const
    {
        return std::max<int>(
            1, int((totalOf(active()) + pageSizeOf(active()) - 1) / std::max(1, pageSizeOf(active()))));
    }

    void setBusy(bool on)
    {
        busy = on;
        updateBody();
    }

    void showError(const QString& text, bool overRows)
    {
        errorBand.text->setText(text);
        errorPage.text->setText(text);
        errorBand.box->setVisible(overRows);
        if (!overRows)
            body->setCurrentIndex(errorPageIndex);
    }

    // Fills the tab's model unless it holds these rows already.
    void fill(TabView* t, qsizetype first, qsizetype count)
    {
        const bool same = filled.tab == tab && filled.version == t->rowsVersion && filled.first == first
            && filled.count == count && filled.sort.key == sort.key && filled.sort.ascending == sort.ascending
            && (!t->spec.model || filled.modelRows == t->spec.model->rowCount());
        if (same)
            return;
        t->spec.fill(first, count, sort);
        filled = { tab, t->rowsVersion, first, count, sort, t->spec.model ? t->spec.model->rowCount() : -1 };
        if (t->toTop) {
            t->toTop = false;
            scrollToTop(t);
        }
    }

    static void scrollToTop(const TabView* t)
    {
        if (!t || !t->spec.table)
            return;
        for (DtTableView* view : { t->spec.table->scrollView(), t->spec.table->frozenView() })
            if (view)
                view->scrollToTop();
    }

    // The record just made, among the rows the tab shows (0 when the tab
    // leaves it out): the page that holds it becomes the page shown, and its
    // row is marked until the user moves on (another page, search, tab).
    void revealMade(TabView* t, const core::ListStateBase* s, int size)
    {
        const qint64 id = std::exchange(t->reveal, 0);
        DtRecordTableModel* model = t->spec.model;
        if (!model || !t->spec.fill)
            return;
        const bool held = t->spec.pages == PagesOf::HeldRows;
        const qsizetype rows = held && t->spec.shownCount ? t->spec.shownCount() : s->rowCount();
        // Where it stands in the order shown: the model is filled with them all.
        t->spec.fill(0, rows, sort);
        filled = {};
        int at = -1;
        for (int r = 0; r < model->rowCount() && at < 0; ++r)
            if (model->recordId(r) == id)
                at = r;
        if (at < 0)
            return;
        if (held) {
            t->heldPage = at / std::max(1, size) + 1;
            at %= std::max(1, size);
        }
        model->setMarkedId(id);
        t->scrollToRow = at;
        updateFooter();
    }

    void unmark(TabView* t)
    {
        if (!t)
            return;
        t->reveal = 0;
        t->scrollToRow = -1;
        if (t->spec.model)
            t->spec.model->setMarkedId(0);
    }

    static void scrollToRow(TabView* t)
    {
        const int row = std::exchange(t->scrollToRow, -1);
        if (row < 0 || !t->spec.table || !t->spec.model)
            return;
        if (DtTableView* view = t->spec.table->frozenView())
            view->scrollTo(t->spec.model->index(row, 0));
    }

    // The next rows shown start at the top; the rows shown now go there too.
    void startAtTop(TabView* t)
    {
        if (!t)
            return;
        t->toTop = true;
        scrollToTop(t);
    }

    // The tab's own rows are shown now (not a notice, not another tab's).
    bool showsOwnRows(const TabView* t) const
    {
        return filled.tab == tab && t->spec.model && t->spec.model->rowCount() > 0
            && body->currentIndex() == t->tablePage;
    }

    void updateBody()
    {
        TabView* t = active();
        if (!t || !started)
            return;
        const int size = pageSizeOf(t);
        if (busy) {
            errorBand.box->hide();
            // Rows already shown stay, under a thin bar, until the new ones
            // come: a placeholder over them only repaints.
            if (showsOwnRows(t))
                scaffold->showBusyOverPage(true);
            else
                scaffold->showLoading(size);
            return;
        }
        scaffold->showBusyOverPage(false);
        core::ListStateBase* s = stateOf(t);
        const QString unread = s ? s->rowsNotice() : QString();
        unreadable->setText(unread);
        if (!s) {
            unreadable->hide();
            errorBand.box->hide();
            body->setCurrentIndex(t->emptyPage);
            return;
        }
        const QString error = s->error.peek();
        const qsizetype held = s->rowCount();
        // Over rows shown; a page of nothing but unreadable records says so
        // in place of the rows, never as an empty list.
        unreadable->setVisible(!unread.isEmpty() && held > 0);
        if (held == 0) {
            fill(t, 0, 0);
            if (s->isLoading.peek()) {
                errorBand.box->hide();
                scaffold->showLoading(size);
            } else if (!error.isEmpty()) {
                showError(error, false);
            } else if (!unread.isEmpty()) {
                showError(unread, false);
            } else {
                errorBand.box->hide();
                body->setCurrentIndex(narrowed(t, s) && t->noMatchPage >= 0 ? t->noMatchPage : t->emptyPage);
            }
            return;
        }
        if (t->reveal && !s->isLoading.peek())
            revealMade(t, s, size);
        qsizetype first = 0;
        qsizetype count = held;
        if (t->spec.pages == PagesOf::HeldRows) {
            first = qsizetype(t->heldPage - 1) * size;
            count = size;
            const qsizetype shown = t->spec.shownCount ? t->spec.shownCount() : held;
            if (first >= shown) {
                fill(t, 0, 0);
                // A page that failed to load says so, never that it is empty.
                if (!error.isEmpty()) {
                    showError(error, false);
                    return;
                }
                errorBand.box->hide();
                const bool none = shown == 0 && t->spec.emptyWhenNoneShown;
                body->setCurrentIndex(!none && t->emptyPagePage >= 0 ? t->emptyPagePage : t->emptyPage);
                return;
            }
        } else if (t->spec.shownCount && t->spec.shownCount() == 0) {
            // A server page the screen narrows to nothing shows its text.
            fill(t, 0, 0);
            if (!error.isEmpty()) {
                showError(error, false);
                return;
            }
            errorBand.box->hide();
            body->setCurrentIndex(t->emptyPagePage >= 0 ? t->emptyPagePage : t->emptyPage);
            return;
        }
        fill(t, first, count);
        scrollToRow(t);
        t->spec.model->setSelection(s->selectedIds.peek());
        t->spec.table->setSortState(
            DtRecordTableModel::columnOfKey(t->spec.model->columns(), sort.key), sort.ascending);
        body->setCurrentIndex(t->tablePage);
        errorBand.text->setText(error);
        errorBand.box->setVisible(!error.isEmpty());
    }

    // A search or a filter is in force: no rows means none match it.
    static bool narrowed(const TabView* t, const core::ListStateBase* s)
    {
        return !s->searchText.peek().trimmed().isEmpty() || (t->spec.chips && !t->spec.chips->peek().isEmpty());
    }

    void updateSelection()
    {
        const TabView* t = active();
        const core::ListStateBase* s = stateOf(t);
        const int count = s ? int(s->selectedIds.peek().size()) : 0;
        selection->setCount(count);
        selection->setVisible(count > 0);
        // A list the screen deletes nothing from offers no Delete.
        if (QAbstractButton* del = selection->deleteButton())
            del->setVisible(t && t->spec.deleteRows);
        if (s && t->spec.model)
            t->spec.model->setSelection(s->selectedIds.peek());
    }

    void updateFooter()
    {
        const TabView* t = active();
        // With no rows held, a failed load or one still awaited has no total
        // to tell: never "0" under the placeholders.
        if (const core::ListStateBase* s = stateOf(t);
            s && s->rowCount() == 0 && (!s->error.peek().isEmpty() || s->isLoading.peek()))
            footer->setNoTotal();
        else
            footer->setTotal(totalOf(t));
        footer->setPageSize(pageSizeOf(t));
        footer->setCurrentPage(pageOf(t));
    }

    void updateChrome()
    {
        const TabView* t = active();
        if (!t)
            return;
        toolbar->filterButton()->setVisible(bool(t->spec.openFilters));
        toolbar->searchBar()->lineEdit()->setPlaceholderText(t->spec.searchHint);
        for (int i = 0; i < tabs.size(); ++i) {
            if (DtAppliedFiltersBar* bar = tabs[i].chipsBar)
                bar->setVisible(i == tab && !tabs[i].spec.chips->peek().isEmpty());
        }
    }

    void updateAll()
    {
        updateChrome();
        updateBody();
        updateSelection();
        updateFooter();
    }

    void watch(int index)
    {
        TabView& t = tabs[index];
        core::ListStateBase* s = stateOf(&t);
        if (!s)
            return;
        auto ifShown = [this, index](auto fn) {
            return [this, index, fn] {
                if (tab == index)
                    fn();
            };
        };
        core::onChange(s->rowsNotifier(), lifetime, [this, index] {
            ++tabs[index].rowsVersion;
            if (tab == index) {
                updateBody();
                if (tabs[index].spec.shownCount)
                    updateFooter();
            }
        });
        for (core::RxNotifier* n :
            { s->isLoading.notifier(), s->error.notifier(), s->unreadable.notifier(), s->notShown.notifier() })
            core::onChange(n, lifetime, ifShown([this] { updateBody(); }));
        for (core::RxNotifier* n : { s->isLoading.notifier(), s->error.notifier() })
            core::onChange(n, lifetime, ifShown([this] { updateFooter(); }));
        // A first page loaded by the list's owner (a filter, a chip removed,
        // a search) holds one server page: the page shown is filled to the
        // rows per page chosen.
        core::onChange(s->isLoading.notifier(), lifetime, ifShown([this] { fillHeldPageLater(); }));
        // Pages over the server's total are filled again when the rows the
        // screen narrows change (a filter of its own).
        if (t.spec.totalFromServer)
            core::onChange(s->rowsNotifier(), lifetime, ifShown([this] { fillHeldPageLater(); }));
        core::onChange(s->freshRows.notifier(), lifetime, [this, index] { startAtTop(&tabs[index]); });
        core::onChange(s->madeRecord.notifier(), lifetime, [this, index] {
            const core::ListStateBase* made = stateOf(&tabs[index]);
            if (tab != index || !made || made->madeRecord.peek() == 0)
                return;
            tabs[index].reveal = made->madeRecord.peek();
            updateBody();
        });
        core::onChange(s->selectedIds.notifier(), lifetime, ifShown([this] { updateSelection(); }));
        for (core::RxNotifier* n : { s->total.notifier(), s->page.notifier(), s->pageSize.notifier() })
            core::onChange(n, lifetime, ifShown([this] { updateFooter(); }));
        if (t.spec.chips) {
            core::onChange(t.spec.chips->notifier(), lifetime, ifShown([this] {
                // A newly filtered list starts on its first page.
                if (TabView* v = active()) {
                    unmark(v);
                    v->heldPage = 1;
                    startAtTop(v);
                }
                updateChrome();
                updateFooter();
            }));
        }
    }

    // The rows the page shown needs that the list has not loaded yet, and
    // more to come: a page of held rows shows fewer than it holds.
    bool heldPageShort(const TabView* t) const
    {
        const core::ListStateBase* s = stateOf(t);
        if (!s || t->spec.pages != PagesOf::HeldRows || s->isLoading.peek() || s->isLoadingMore.peek()
            || !s->hasMore.peek() || !s->error.peek().isEmpty())
            return false;
        const qsizetype shown = t->spec.shownCount ? t->spec.shownCount() : s->rowCount();
        return shown < qsizetype(t->heldPage) * pageSizeOf(t);
    }

    // Busy at once (what waits for the page sees it), then, once the load
    // that ended has returned, the pages that fill the page shown.
    void fillHeldPageLater()
    {
        TabView* t = active();
        if (!started || busy || !heldPageShort(t))
            return;
        setBusy(true);
        QPointer<DtWorkspacePage> guard(q);
        const int forTab = tab;
        QTimer::singleShot(0, q, [guard, forTab] {
            if (guard)
                QCoro::connect(guard->d->fillHeldPage(forTab), guard.data(), [] {});
        });
    }

    QCoro::Task<> fillHeldPage(int forTab)
    {
        QPointer<DtWorkspacePage> self(q);
        TabView& t = tabs[forTab];
        if (tab == forTab && heldPageShort(&t))
            co_await fillTo(forTab, qsizetype(t.heldPage) * pageSizeOf(&t));
        if (self) {
            setBusy(false);
            updateAll();
        }
    }

    // Asks, then deletes `ids` of the tab's list; a cancel changes nothing.
    void ask(const TabView& t, QList<qint64> ids, bool one)
    {
        QPointer<DtWorkspacePage> guard(q);
        const int forTab = tab;
        const int count = int(ids.size());
        QCoro::Task<bool> asked
            = t.spec.confirmDelete ? t.spec.confirmDelete(count, one) : DtConfirmDialog::ask(question(t, count, one));
        QCoro::connect(std::move(asked), q, [guard, forTab, ids = std::move(ids)](bool confirmed) {
            if (!guard || !confirmed)
                return;
            const TabView& t = guard->d->tabs[forTab];
            if (guard->d->stateOf(&t) && t.spec.deleteRows)
                QCoro::connect(t.spec.deleteRows(ids), guard.data(), [] {});
        });
    }

    DtConfirmDialog::Options question(const TabView& t, int count, bool one) const
    {
        if (t.spec.deleteQuestion)
            return t.spec.deleteQuestion(count, one);
        const DtBulkDeleteTexts texts = dtBulkDeleteTexts(count, t.spec.pluralNoun, t.spec.singularNoun);
        DtConfirmDialog::Options o;
        o.title = texts.title;
        o.message = texts.message;
        return o;
    }

    void connectTable(DtFrozenTableShell* shell, DtRecordTableModel* model, const Table& spec)
    {
        model->onToggle = [this](qint64 id) {
            if (core::ListStateBase* s = activeState())
                s->toggle(id);
        };
        QObject::connect(shell, &DtFrozenTableShell::sortRequested, q,
            [this, model](int column, bool) { q->onSort(DtRecordTableModel::sortKeyOf(model->columns(), column)); });
        if (model->isSelectable()) {
            QObject::connect(
                shell->frozenView()->header(), &QHeaderView::sectionClicked, q, [this, model](int section) {
                    core::ListStateBase* s = activeState();
                    const TabView* t = active();
                    if (section != DtRecordTableModel::kSelectColumn || !s || !t || t->spec.model != model)
                        return;
                    QList<qint64> shown;
                    for (int row = 0; row < model->rowCount(); ++row)
                        shown << model->recordId(row);
                    s->selectPage(shown);
                });
        }
        if (spec.openColumn >= 0) {
            const int column = spec.openColumn;
            QObject::connect(shell->frozenView(), &QAbstractItemView::clicked, q, [this, column](const QModelIndex& i) {
                const TabView* t = active();
                if (t && i.column() == column && t->spec.openRow)
                    t->spec.openRow(i.row());
            });
        }
    }

    void build()
    {
        q->setObjectName(header.objectName);
        auto* outer = box::column(q, { 0, 0, 0, 0 }, 0);

        headerBar = new QWidget(q);
        headerRow = box::row(headerBar, { 24, 20, 24, 0 }, 10);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(header.title, 22, 700, tokens::kTextOnSurface, headerBar));
        if (!header.subtitle.isEmpty())
            titles->addWidget(dt::label(header.subtitle, 13, 400, tokens::kSecondaryGrey, headerBar));
        headerRow->addLayout(titles);
        headerRow->addStretch(1);
        outer->addWidget(headerBar);
        if (header.embedded)
            headerBar->hide();
        else
            outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = box::column(cardHost, header.embedded ? QMargins() : QMargins(24, 0, 24, 28));
        card = header.embedded ? new QWidget(cardHost) : new DtPageCard(cardHost);
        card->setObjectName(header.cardName);
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);

        cardColumn = box::column(card, { 1, 1, 1, 1 }, 0);
        tabStrip = new DtTabStrip(
            {}, 0, [this](int i) { q->onTabChanged(i); }, card);
        cardColumn->addWidget(tabStrip);

        QPointer<DtWorkspacePage> guard(q);
        auto refresh = [guard] {
            if (guard)
                QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
        };
        toolbar = new DtSearchToolbar({ &search, [this](const QString& text) { q->onSearchChanged(text); }, QString(),
                                          [this] {
                                              if (const TabView* t = active(); t && t->spec.openFilters)
                                                  t->spec.openFilters();
                                          },
                                          refresh },
            card);
        cardColumn->addWidget(toolbar);

        selection = new DtSelectionBar(
            0,
            [this] {
                if (core::ListStateBase* s = activeState())
                    s->clearSelection();
            },
            [this] { q->deleteChosen(); }, card);
        selection->floatOver(toolbar);
        selection->hide();

        errorBand = DtLoadFailure::make(card, DtLoadFailure::Kind::Band, refresh);
        errorBand.box->hide();
        cardColumn->addWidget(errorBand.box);

        unreadable = dt::label(QString(), 13, 500, tokens::kTextMuted, card);
        unreadable->setObjectName(QStringLiteral("workspaceUnreadable"));
        unreadable->setTextFormat(Qt::PlainText);
        unreadable->setContentsMargins(16, 4, 16, 4);
        unreadable->hide();
        cardColumn->addWidget(unreadable);

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, header.pageSize, 1,
                [guard](int size) {
                    if (guard)
                        QCoro::connect(guard->changePageSize(size), guard.data(), [] {});
                },
                [guard](int p) {
                    if (guard)
                        QCoro::connect(guard->goToPage(p), guard.data(), [] {});
                },
                20 },
            card);
        body = scaffold->stack();
        body->setObjectName(header.bodyName);
        footer = scaffold->footer();
        errorPage = DtLoadFailure::make(body, DtLoadFailure::Kind::Page, refresh);
        errorPageIndex = scaffold->addPage(errorPage.box);
        cardColumn->addWidget(scaffold, 1);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

DtWorkspacePage::DtWorkspacePage(Header header, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->header = std::move(header);
    d->build();
}

DtWorkspacePage::~DtWorkspacePage() = default;

DtFrozenTableShell* DtWorkspacePage::addTable(DtRecordTableModel* model, const Table& table)
{
    model->setParent(this);
    auto* shell = new DtFrozenTableShell(d->body);
    shell->setObjectName(table.objectName);
    shell->setFrozenWidth(table.frozenWidth);
    shell->setScrollMinWidth(table.scrollWidth);
    shell->setRowHeight(table.rowHeight);
    shell->setLocalSort(false);
    shell->setModel(model, table.frozenColumns);
    if (model->isSelectable())
        shell->setColumnDelegate(DtRecordTableModel::kSelectColumn, new DtCheckBoxDelegate(shell));
    d->connectTable(shell, model, table);
    d->tables << shell;
    return shell;
}

void DtWorkspacePage::adoptTable(
    QWidget* holder, DtFrozenTableShell* shell, DtRecordTableModel* model, const Table& table)
{
    if (!table.objectName.isEmpty())
        holder->setObjectName(table.objectName);
    d->connectTable(shell, model, table);
    d->tables << shell;
    d->holders.insert(shell, holder);
}

int DtWorkspacePage::addTab(Tab tab)
{
    Private::TabView view;
    view.heldPageSize = d->header.pageSize;
    view.emptyPage = d->scaffold->addNotice(tab.emptyText, tab.emptyIcon);
    if (!tab.emptyPageText.isEmpty())
        view.emptyPagePage = d->scaffold->addNotice(tab.emptyPageText, tab.emptyIcon);
    if (!tab.noMatchText.isEmpty())
        view.noMatchPage = d->scaffold->addNotice(tab.noMatchText, tab.emptyIcon);
    if (tab.table) {
        QWidget* shown = d->holders.value(tab.table, tab.table);
        view.tablePage = d->body->indexOf(shown);
        if (view.tablePage < 0)
            view.tablePage = d->scaffold->addPage(shown);
    }
    const int index = int(d->tabs.size());
    if (tab.chips) {
        QPointer<DtWorkspacePage> guard(this);
        auto remove = tab.removeChip;
        auto clear = tab.clearChips;
        view.chipsBar = new DtAppliedFiltersBar(
            tab.chips,
            [remove](const QString& key, const QVariant& value) {
                if (remove)
                    remove(key, value);
            },
            [clear] {
                if (clear)
                    clear();
            },
            QMargins(16, 10, 16, 10), d->card);
        view.chipsBar->setObjectName(tab.chipsName);
        view.chipsBar->hide();
        // Under the search row, over the error band and the body.
        d->cardColumn->insertWidget(d->cardColumn->indexOf(d->errorBand.box), view.chipsBar);
    }
    view.spec = std::move(tab);
    d->tabs << std::move(view);
    return index;
}

void DtWorkspacePage::addHeaderAction(QWidget* action)
{
    action->setParent(d->headerBar);
    d->headerRow->addWidget(action);
}

void DtWorkspacePage::addToolbarWidget(QWidget* widget, int stretch)
{
    d->toolbar->addControl(widget, stretch);
}

QWidget* DtWorkspacePage::headerBar() const
{
    return d->headerBar;
}

void DtWorkspacePage::start(int tab)
{
    QList<DtTabItem> items;
    for (const Private::TabView& t : d->tabs)
        items << DtTabItem { t.spec.title, std::nullopt };
    d->tabStrip->setTabs(items, tab);
    // One list needs no strip to choose it.
    d->tabStrip->setVisible(d->tabs.size() > 1);
    for (int i = 0; i < d->tabs.size(); ++i)
        d->watch(i);
    d->tab = tab;
    d->started = true;
    if (const core::ListStateBase* s = d->activeState()) {
        d->settingSearchText = true;
        d->search.setText(s->searchText.peek());
        d->settingSearchText = false;
    }
    d->updateAll();
    // Built into a place shown already (a tab opened before its turn to be
    // built): the first page is asked for before the page is styled and laid
    // out, the longer part of its first showing.
    if (parentWidget() && parentWidget()->isVisible())
        loadAhead();
}

void DtWorkspacePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int DtWorkspacePage::activeTab() const
{
    return d->tab;
}
int DtWorkspacePage::currentPage() const
{
    return d->pageOf(d->active());
}
int DtWorkspacePage::totalPages() const
{
    return d->totalPages();
}
int DtWorkspacePage::pageSize() const
{
    return d->pageSizeOf(d->active());
}
bool DtWorkspacePage::isBusy() const
{
    return d->busy;
}
QString DtWorkspacePage::sortKey() const
{
    return d->sort.key;
}
bool DtWorkspacePage::sortAscending() const
{
    return d->sort.ascending;
}
const DtWorkspacePage::Tab& DtWorkspacePage::tab(int index) const
{
    return d->tabs[index].spec;
}
DtTabStrip* DtWorkspacePage::tabStrip() const
{
    return d->tabStrip;
}
DtSearchToolbar* DtWorkspacePage::searchToolbar() const
{
    return d->toolbar;
}
DtSelectionBar* DtWorkspacePage::selectionBar() const
{
    return d->selection;
}
DtAppliedFiltersBar* DtWorkspacePage::appliedFiltersBar(int tab) const
{
    return tab >= 0 && tab < d->tabs.size() ? d->tabs[tab].chipsBar : nullptr;
}
QStackedWidget* DtWorkspacePage::body() const
{
    return d->body;
}
DtTableFooter* DtWorkspacePage::footer() const
{
    return d->footer;
}
QLabel* DtWorkspacePage::errorLabel() const
{
    return d->errorBand.box->isVisible() ? d->errorBand.text : d->errorPage.text;
}
QWidget* DtWorkspacePage::errorRefreshButton() const
{
    return d->errorBand.box->isVisible() ? d->errorBand.refresh : d->errorPage.refresh;
}

void DtWorkspacePage::onTabChanged(int index)
{
    if (index == d->tab || index < 0 || index >= d->tabs.size())
        return;
    // What was chosen on the tab left is not acted on from another.
    if (core::ListStateBase* s = d->activeState())
        s->clearSelection();
    d->unmark(d->active());
    d->tab = index;
    d->unmark(d->active());
    d->tabs[index].heldPage = 1;
    if (!d->header.sharedSort)
        d->sort = {};
    d->tabStrip->setSelectedIndex(index);
    const core::ListStateBase* s = d->activeState();
    const QString text = s ? s->searchText.peek() : QString();
    if (text != d->search.text()) {
        // Showing another tab's text must not search with it.
        d->settingSearchText = true;
        d->search.setText(text);
        d->settingSearchText = false;
    }
    if (d->tabs[index].spec.opened)
        d->tabs[index].spec.opened();
    d->loadIfUnasked(false);
    d->updateAll();
    // A tab that narrows the rows held may show fewer than a page of them.
    d->fillHeldPageLater();
}

void DtWorkspacePage::onSearchChanged(const QString& text)
{
    Private::TabView* t = d->active();
    if (d->settingSearchText || !t || !t->spec.list)
        return;
    d->unmark(t);
    t->heldPage = 1;
    d->startAtTop(t);
    if (t->spec.search)
        t->spec.search(text);
    else
        QCoro::connect(t->spec.list->search(text), this, [] {});
    d->updateFooter();
}

void DtWorkspacePage::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

void DtWorkspacePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const core::ListStateBase* s = d->activeState(); d->started && s && s->isStale())
        QCoro::connect(refreshIfStale(), this, [] {});
    loadAhead();
}

void DtWorkspacePage::loadAhead()
{
    d->loadIfUnasked(true);
}

QCoro::Task<> DtWorkspacePage::refreshIfStale()
{
    Private::TabView* t = d->active();
    core::ListStateBase* s = d->stateOf(t);
    if (d->busy || !t || !t->spec.list || !s || !s->isStale() || s->isLoading.peek())
        co_return;
    QPointer<DtWorkspacePage> self(this);
    core::ListActions* list = t->spec.list;
    const int heldPage = t->heldPage;
    const qsizetype heldRows = qsizetype(heldPage) * d->pageSizeOf(t);
    // The rows stay on screen, under the busy bar, until the new ones come.
    d->setBusy(true);
    const int forTab = d->tab;
    co_await list->refresh();
    if (self && t->spec.pages == PagesOf::HeldRows)
        co_await d->fillTo(forTab, heldRows);
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> DtWorkspacePage::refreshActiveTab()
{
    Private::TabView* t = d->active();
    if (d->busy || !t || !t->spec.list)
        co_return;
    QPointer<DtWorkspacePage> self(this);
    core::ListActions* list = t->spec.list;
    core::ListStateBase& s = list->listState();
    const int forTab = d->tab;
    // A failed load is tried again on the page the user was on; otherwise
    // the first page again, of the rows per page chosen.
    const bool retry = !s.error.peek().isEmpty();
    d->unmark(t);
    if (!retry && d->pageOf(t) != 1) {
        t->heldPage = 1;
        if (t->spec.pages == PagesOf::Server)
            s.page = 1;
        d->startAtTop(t);
    }
    const qsizetype rows = qsizetype(t->heldPage) * d->pageSizeOf(t);
    s.clearSelection();
    d->setBusy(true);
    co_await list->refresh();
    if (self && t->spec.pages == PagesOf::HeldRows)
        co_await d->fillTo(forTab, rows);
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> DtWorkspacePage::goToPage(int page)
{
    Private::TabView* t = d->active();
    if (!t || !t->spec.list || page < 1 || page > d->totalPages() || page == d->pageOf(t) || d->busy)
        co_return;
    QPointer<DtWorkspacePage> self(this);
    const int forTab = d->tab;
    core::ListActions* list = t->spec.list;
    const int size = d->pageSizeOf(t);
    d->unmark(t);
    d->setBusy(true);
    if (t->spec.pages == PagesOf::HeldRows) {
        list->listState().clearSelection();
        co_await d->fillTo(forTab, qsizetype(page) * size);
        if (self)
            d->tabs[forTab].heldPage = page;
    } else {
        co_await list->loadPage(page, size);
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> DtWorkspacePage::changePageSize(int size)
{
    Private::TabView* t = d->active();
    const int old = d->pageSizeOf(t);
    if (!t || !t->spec.list || size == old || size <= 0)
        co_return;
    QPointer<DtWorkspacePage> self(this);
    core::ListActions* list = t->spec.list;
    d->unmark(t);
    const int next = dt_paging::pageAfterSizeChange(d->pageOf(t), old, size, d->totalOf(t));
    d->footer->setPageSize(size);
    d->footer->setCurrentPage(next);
    d->setBusy(true);
    if (t->spec.pages == PagesOf::HeldRows) {
        t->heldPageSize = size;
        t->heldPage = next;
        list->listState().clearSelection();
        co_await d->fillTo(d->tab, qsizetype(next) * size);
    } else {
        co_await list->loadPage(next, size);
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

void DtWorkspacePage::deleteRow(qint64 id)
{
    const Private::TabView* t = d->active();
    if (!d->stateOf(t) || !t->spec.deleteRows)
        return;
    d->ask(*t, { id }, true);
}

void DtWorkspacePage::deleteChosen()
{
    const Private::TabView* t = d->active();
    const core::ListStateBase* s = d->stateOf(t);
    if (!s || !t->spec.deleteRows || s->selectedIds.peek().isEmpty())
        return;
    d->ask(*t, s->selectedIds.peek(), false);
}

void DtWorkspacePage::refillRows()
{
    d->filled = {};
    d->updateBody();
    d->updateFooter();
}
