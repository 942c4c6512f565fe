/*
 * Builds the page of one saved list and the tab that shows all lists of a kind, both drawn from
 * the state of a source list controller. The page reaches its controller through the functions in
 * `Source`: `bind` stores and watches them, and changes go through `queue` to `rebuild`, which
 * makes the whole body anew. The tab leaves its frame to a `compact_list::Frame`; state changes
 * lead to `sync`, which settles what is visible and then lets `fillRows` redraw the rows. User
 * actions go to the controller, whose changed state comes back by the same path. Both check the
 * controller through guards, since it may go first.
 */
#include "pages/shared/members/compact_source_list_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "core/navigator.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "pages/shared/lists/compact_delete_flow.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"
#include "utils/queue_once.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A member's row that opens its profile on a left click. It holds its own copies of the id, route
// and source, so it needs neither the record nor the controller after it is made.
class MemberRow : public QWidget {
public:
    MemberRow(qint64 id, QString route, QString source)
        : m_id(id)
        , m_route(std::move(route))
        , m_source(std::move(source))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Letting go outside the row cancels the tap, as with a button.
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
            return;
        // Navigation waits for the event loop, so this handler has returned before the page
        // changes. The timer's context is `qApp` and the values are copied: a `rebuild` that
        // deletes the row in between neither drops the tap nor leaves it reading freed members.
        QTimer::singleShot(0, qApp, [id = m_id, route = m_route, source = m_source] {
            QVariantMap args;
            args.insert(QStringLiteral("id"), id);
            args.insert(QStringLiteral("source"), source);
            core::Navigator::instance().to(route, args);
        });
    }

private:
    qint64 m_id;
    QString m_route;
    QString m_source;
};

} // namespace

// The row comes back without a parent; the caller must put it into a layout or delete it. The id
// is also kept as a dynamic property under `idProperty`, so the row can be told apart from
// outside.
QWidget* CompactSourceListScreen::memberRow(const char* objectName, const char* idProperty, qint64 id,
    const QString& name, const QList<Line>& lines, const QString& route, const QString& source)
{
    auto* row = new MemberRow(id, route, source);
    row->setObjectName(QLatin1String(objectName));
    row->setProperty(idProperty, id);
    auto* h = box::row(row, QMargins(16, 12, 12, 12));
    auto* v = new QVBoxLayout;
    v->setSpacing(3);
    QLabel* title = profile::label(name, 15, 600);
    title->setObjectName(QStringLiteral("memberName"));
    profile::elide(title);
    v->addWidget(title);
    // A line without text gets no label, so it leaves no gap: the texts "Sales", "" and "Paris"
    // give two labels under the name.
    for (const Line& line : lines) {
        if (line.text.isEmpty())
            continue;
        QLabel* l = profile::label(
            line.text, line.size, 400, line.secondary ? tokens::kSecondaryGrey : tokens::kTextSecondarySlate);
        if (line.objectName)
            l->setObjectName(QLatin1String(line.objectName));
        profile::elide(l);
        v->addWidget(l);
    }
    // The texts take all spare width, which keeps the chevron at the right edge.
    h->addLayout(v, 1);
    h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kNeutralGrey));
    return row;
}

// Waits for the sheet and answers whether a list was made. The guard is checked here and again
// inside `create`, because the controller can be destroyed while the sheet is open.
QCoro::Task<bool> CompactSourceListScreen::createFromSheet(QPointer<SourceListController> lists)
{
    if (!lists)
        co_return false;
    const QString source = lists->sourceModel();
    // The sheet passes the description before the name, while `createList` takes the name first,
    // so the two swap places here. The third text is not used.
    std::function<QCoro::Task<bool>(QString, QString, QString)> create
        = [lists](QString description, QString name, QString) -> QCoro::Task<bool> {
        if (!lists)
            co_return false;
        QString error;
        const std::optional<qint64> id = co_await lists->createList(name, description, &error);
        // A failure without a message shows no toast here; the sheet still gets false.
        if (!id && !error.isEmpty())
            customSnackBar(error, ToastType::failed);
        co_return id.has_value();
    };
    const std::optional<bool> created = co_await CreateListBottomSheet::show(std::move(create), source);
    // No answer from the sheet counts as not made, the same as false, and neither shows the
    // success toast.
    const bool made = created && *created;
    if (made)
        customSnackBar(QStringLiteral("List created successfully"), ToastType::success);
    co_return made;
}

struct CompactSourceListScreen::Private {
    CompactSourceListScreen* q = nullptr;
    Texts texts;
    Source source;
    std::optional<qint64> listId;
    CustomAppBar* bar = nullptr;
    TextEditingController* search = nullptr;
    QLabel* description = nullptr;
    QScrollArea* scroll = nullptr;
    RefreshController refresh;
    bool queued = false;
    core::Lifetime lifetime { q };

    // An empty `button` hides the button, so a caller can then pass no handler.
    QWidget* emptyState(const QString& title, const QString& button, std::function<void()> onButton, const char* name)
    {
        EmptyStateWidget::Options eo;
        eo.imagePath = texts.picture;
        eo.isPrimaryBtnShow = !button.isEmpty();
        eo.buttonText = button;
        eo.onButtonPressed = std::move(onButton);
        eo.isSecondaryBtnShow = false;
        auto* w = new EmptyStateWidget(title, eo);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // Draws title, description and body from the source as it stands now. The order of the cases
    // matters: the shimmer comes first but needs a missing detail, so reloading a list that is
    // already held does not replace its members with the shimmer; an error comes before both the
    // missing list and the empty one.
    void rebuild()
    {
        queued = false;
        // Until `bind` has run, the functions in `source` are empty, and calling an empty
        // `std::function` throws. They are set together, so testing one is enough.
        if (!source.loading)
            return;
        const bool hasDetail = source.hasDetail();
        bar->titleLabel()->setText(hasDetail ? source.name() : texts.title);
        // A description of blanks alone is trimmed to nothing and hides its label.
        const QString about = hasDetail ? source.description().trimmed() : QString();
        description->setText(about);
        description->setVisible(!about.isEmpty());
        const QList<QWidget*> rows = hasDetail ? source.rows() : QList<QWidget*>();
        QWidget* body = nullptr;
        if (source.loading() && !hasDetail) {
            body = new TeamListShimmer(10);
        } else if (const QString error = source.error(); !error.isEmpty()) {
            body = emptyState(
                error, QStringLiteral("Retry"), [this] { lifetime.start(source.load()); }, "listDetailFailed");
        } else if (!hasDetail) {
            // Neither loading nor failed, yet no detail: a page opened without a list id can end
            // here, as `bind` starts no load for it. There is no button, since there is nothing to
            // load again.
            body = emptyState(texts.noList, QString(), {}, "listDetailMissing");
        } else if (!rows.isEmpty()) {
            body = new QWidget;
            body->setObjectName(QStringLiteral("listMembers"));
            auto* v = box::column(body, QMargins(0, 0, 0, texts.bottomMargin), 0);
            // Each row is followed by a rule, the last one too: 3 members give 6 widgets. The
            // stretch after them keeps a short list at the top.
            for (QWidget* row : rows) {
                v->addWidget(row);
                v->addWidget(profile::rule(tokens::kBorderGrey));
            }
            v->addStretch(1);
        } else {
            // The list is here but has no rows to show, which can also be the result of a search
            // that matches no member.
            body = emptyState(
                texts.noMembers, QStringLiteral("Refresh"), [this] { lifetime.start(source.refresh()); },
                "listDetailEmpty");
        }
        // The scroll area takes the new body over and deletes the one before it, with its rows and
        // buttons. Pointers to old rows must not be kept across a rebuild.
        scroll->setWidget(body);
    }

    // One load changes several watched values, such as the loading flag, the detail and the rows;
    // they are gathered into one rebuild. Waiting also matters for Retry and Refresh, whose
    // buttons sit in the body that the rebuild deletes.
    void queue()
    {
        queueOnce(queued, q, [this] { rebuild(); });
    }
};

// Lays out the fixed parts; the body stays empty until the subclass calls `bindTo`. The callbacks
// set here therefore test the source's functions before they call them.
CompactSourceListScreen::CompactSourceListScreen(Texts texts, std::optional<qint64> listId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->texts = std::move(texts);
    d->listId = listId;
    setObjectName(d->texts.objectName);
    d->search = new TextEditingController(this);
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->bar = CustomAppBar::secondary(
        d->texts.title, {},
        [this] {
            // The search is cleared before leaving, so the controller does not keep the members
            // narrowed by a text whose bar is gone.
            if (d->source.clearSearch)
                d->source.clearSearch();
            core::Navigator::instance().back();
        },
        true, this);
    v->addWidget(d->bar);
    InlineSearchBar::Options so;
    so.controller = d->search;
    so.onChanged = [this](const QString& text) {
        if (d->source.search)
            d->source.search(text);
    };
    auto* search = new InlineSearchBar(so, this);
    search->setObjectName(QStringLiteral("listDetailSearch"));
    search->setContentsMargins(16, 12, 16, 8);
    v->addWidget(search);
    d->description = profile::label(QString(), 13, 400, tokens::kTextSecondarySlate);
    d->description->setObjectName(QStringLiteral("listDescription"));
    d->description->setWordWrap(true);
    d->description->setContentsMargins(16, 8, 16, 8);
    if (d->texts.shadedDescription)
        d->description->setStyleSheet(QStringLiteral("QLabel{background:%1;}").arg(tokens::css(tokens::kSelectedRow)));
    // Hidden until `rebuild` finds a description, so no empty padded band shows.
    d->description->hide();
    v->addWidget(d->description);
    d->scroll = new QScrollArea;
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setWidgetResizable(true);
    // The viewport does not fill itself, so the white from `paintEvent` shows through.
    d->scroll->viewport()->setAutoFillBackground(false);
    useThinScrollBars(d->scroll);
    // A pull past the top loads the list again.
    auto* smart = new AppSmartRefresh(
        d->scroll, &d->refresh, false,
        [this] {
            if (d->source.refresh)
                QCoro::connect(d->source.refresh(), this, [this] { d->refresh.refreshCompleted(); });
        },
        {}, nullptr, this);
    smart->setObjectName(QStringLiteral("listDetailRefresh"));
    v->addWidget(smart, 1);
}

CompactSourceListScreen::~CompactSourceListScreen() = default;

// The source is stored first because the steps after it read it. Watching starts before the load,
// so a change the load makes straight away is not missed. The last call draws the first state
// without waiting for a change.
void CompactSourceListScreen::bind(Source source)
{
    d->source = std::move(source);
    d->source.watch(d->lifetime, [this] { d->queue(); });
    if (d->listId)
        d->lifetime.start(d->source.load());
    d->rebuild();
}

std::optional<qint64> CompactSourceListScreen::listId() const
{
    return d->listId;
}

void CompactSourceListScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// ---- The lists tab --------------------------------------------------------

namespace {

QString deleteListsQuestion(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" list(s)?");
}

// Both success texts are the same, so the message reads alike whichever is chosen.
const BulkTexts kListsDeleted { QStringLiteral("deleted"), QStringLiteral("Lists deleted successfully"),
    QStringLiteral("Lists deleted successfully"), QStringLiteral("Failed to delete lists") };

} // namespace

struct CompactSourceListsTab::Private {
    QPointer<SourceListController> c;
    Texts texts;
    TextEditingController* search = nullptr;
    compact_list::Frame f;
    EmptyStateWidget* noHits = nullptr;
    // Declared last and so destroyed first, while the frame and the search used by its callbacks
    // still exist.
    core::Lifetime lifetime;
};

// `controller` must not be null: its state is read while the tab is built. The callbacks hold a
// guarded pointer instead, as they can run after it is gone.
CompactSourceListsTab::CompactSourceListsTab(SourceListController* controller, Texts texts, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    d->texts = std::move(texts);
    // The bar starts with the search the controller already holds, so a tab made again agrees with
    // the rows it shows.
    d->search = new TextEditingController(controller->lists.state.searchText.peek(), this);
    const QString& prefix = d->texts.namePrefix;
    setObjectName(prefix + QStringLiteral("CompactTab"));
    QPointer<SourceListController> c(controller);
    compact_list::Frame& f = d->f;
    f.sync = [this] { sync(); };
    f.build(
        this,
        [this, c] {
            // The tab is the context of both connections here, so a fetch that ends after the tab
            // is destroyed does not touch its frame.
            if (c)
                QCoro::connect(c->refreshLists(), this, [this] { d->f.refresh.refreshCompleted(true); });
        },
        [this, c] {
            if (c)
                QCoro::connect(c->fetchLists(true), this, [this] { d->f.refresh.loadComplete(); });
        });
    // Leaves room at the end of the list, so the round add button does not cover the last row.
    f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    f.addSelectionBar(false);
    f.selection->setObjectName(prefix + QStringLiteral("SelectionBar"));
    connect(f.selection->deleteButton, &QPushButton::clicked, this, [this] { d->lifetime.start(deleteFlow()); });
    connect(f.selection->cancelButton, &QPushButton::clicked, this, [c] {
        if (c)
            c->clearSelection();
    });
    InlineSearchBar::Options so;
    so.controller = d->search;
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    f.search = new InlineSearchBar(so, f.column);
    f.search->setObjectName(prefix + QStringLiteral("Search"));
    f.search->setContentsMargins(16, 12, 16, 4);
    f.layout->addWidget(f.search);
    f.shimmer = new TeamListShimmer(8, f.column);
    f.layout->addWidget(f.shimmer);
    EmptyStateWidget::Options eo;
    eo.imagePath = d->texts.picture;
    eo.description = d->texts.emptyDescription;
    eo.isPrimaryBtnShow = true;
    eo.buttonText = d->texts.createButton;
    // The controller lists the new one.
    eo.onButtonPressed = [this, c] { d->lifetime.start(CompactSourceListScreen::createFromSheet(c)); };
    eo.isSecondaryBtnShow = false;
    f.empty = new EmptyStateWidget(d->texts.emptyTitle, eo, f.column);
    f.empty->setObjectName(prefix + QStringLiteral("Empty"));
    f.empty->setMinimumHeight(420);
    f.layout->addWidget(f.empty);
    // The same options serve the second empty state: the picture stays, the description and the
    // create button go, since a search without hits is no reason to offer a new list.
    eo.description.clear();
    eo.isPrimaryBtnShow = false;
    d->noHits = new EmptyStateWidget(d->texts.noHitsTitle, eo, f.column);
    d->noHits->setObjectName(prefix + QStringLiteral("NoHits"));
    d->noHits->setMinimumHeight(420);
    f.layout->addWidget(d->noHits);
    f.addFailure([this, c] {
        if (c)
            d->lifetime.start(c->refreshLists());
    });
    // Counts the rows held, not a total: with 20 rows loaded it says 20 even if another page
    // follows.
    f.addCount([c] { return c ? QString::number(c->lists.state.rows.peek().size()) : QStringLiteral("0"); },
        d->texts.countCaption);
    f.count->setObjectName(prefix + QStringLiteral("Count"));
    f.addRows();
    f.watch(controller->lists.state, d->lifetime);
    // The text is written to the bar only when it differs, so what the user typed is not set again
    // when it comes back from the controller. The redraw is queued in either case, because the
    // choice between the two empty states depends on the search.
    controller->lists.state.searchText.changes(d->lifetime, [this](const QString& text) {
        if (d->search->text() != text)
            d->search->setText(text);
        d->f.queue();
    });
    sync();
}

CompactSourceListsTab::~CompactSourceListsTab() = default;

// `showState` must run first, as the lines after it adjust what it has set. The check at the top
// also covers `fillRows`, which uses the controller without a check of its own.
void CompactSourceListsTab::sync()
{
    if (!d->c)
        return;
    d->f.showState(d->c->lists.state);
    const bool noHits = d->f.empty->isVisible() && !d->c->lists.state.searchText.peek().isEmpty();
    d->noHits->setVisible(noHits);
    if (noHits)
        d->f.empty->hide();
    // A search with no hits keeps its bar, so it can be cleared in place.
    d->f.search->setVisible(!d->c->lists.state.selectionMode.peek());
    fillRows();
}

void CompactSourceListsTab::fillRows()
{
    const core::ListState<LeadList>& state = d->c->lists.state;
    const bool selecting = state.selectionMode.peek();
    const QList<qint64> chosen = state.selectedIds.peek();
    // Making the rows again is skipped when neither the rows nor the selection changed. A change
    // of selection does need new rows, since each item gets its mode and its mark when it is made.
    if (!d->f.changedRows(state.rows.peek(), selecting, chosen))
        return;
    d->f.clearRows();
    QPointer<SourceListController> c(d->c);
    for (const LeadList& l : state.rows.peek()) {
        const qint64 id = l.id;
        CommonListItemOptions o;
        o.title = l.name;
        o.countText = QString::number(l.recordCount);
        o.countLabel = d->texts.rowCountLabel;
        o.description = l.description.value_or(QString());
        o.iconAsset = d->texts.rowIcon;
        o.isSelectionMode = selecting;
        o.isSelected = chosen.contains(id);
        // The mode is read at the tap, not taken from `selecting`. The page maker and its name are
        // copied in, so the handler does not reach into the tab.
        o.onTap = [c, id, open = d->texts.openList, name = d->texts.listPageName] {
            if (!c)
                return;
            if (c->lists.state.selectionMode.peek()) {
                c->lists.state.toggle(id);
                return;
            }
            core::Navigator::instance().push(open(id), name);
        };
        o.onSelectTap = o.onTap;
        // From outside selection, a long press turns the mode on and then chooses the row. Within
        // it the row is toggled: a long press on list 7 while it is chosen takes 7 out again.
        o.onLongPress = [c, id] {
            if (!c)
                return;
            if (!c->lists.state.selectionMode.peek())
                c->lists.state.setSelectionMode(true);
            c->lists.state.toggle(id);
        };
        auto* item = new CommonListItem(std::move(o), d->f.rows);
        item->setObjectName(d->texts.rowName);
        item->setProperty("listId", id);
        d->f.rowsLayout->addWidget(item);
    }
}

// Hands on the task of the shared delete flow. It passes the address of the selection, not a copy,
// so the flow works on the controller's own ids.
QCoro::Task<> CompactSourceListsTab::deleteFlow()
{
    return compact_delete::askThenDelete(d->c, QStringLiteral("Delete Lists"), &d->c->lists.state.selectedIds,
        &deleteListsQuestion, &SourceListController::deleteRows, kListsDeleted);
}
