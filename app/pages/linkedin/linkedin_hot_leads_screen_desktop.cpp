/*
 * Shows the hot leads from the registered dashboard controller as a table that can be searched,
 * sorted and paged. Statistics pass through takeHotLeads into a held list, which keeps the
 * searched rows and the page state; refreshBody then sorts those rows, cuts out one page, updates
 * the footer and swaps in a newly built body. The callbacks of the search bar, footer and table
 * head change the state first and call refreshBody afterwards, so it is the one place that decides
 * what is visible. Without a registered controller the screen still builds and shows its empty
 * state.
 */
#include "pages/linkedin/linkedin_hot_leads_screen_desktop.h"

#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/held_list.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/helper/linkedin_hot_lead_rows.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

struct LinkedinHotLeadsScreenDesktop::Private {
    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }
    // Not owned. It is null when no controller is registered, so each use outside takeHotLeads
    // tests it first.
    QPointer<LinkedinDashboardController> controller;
    // The hot leads of the last statistics, searched and paged here; the
    // search stays as typed when new statistics come.
    core::HeldList<LinkedinLeadModel> hot { linkedin_hot_leads::matches,
        core::HeldList<LinkedinLeadModel>::OnAnswer::KeepSearch };
    // Empty until a column head is clicked; sorted() gets it as it stands.
    QString sortKey;
    bool ascending = true;
    // The page cut by the last refreshBody, kept so that shownLeads() answers without sorting
    // again.
    QList<LinkedinLeadModel> shown;
    QVBoxLayout* column = nullptr;
    QWidget* body = nullptr;
    DtSearchBar* search = nullptr;
    DtTableFooter* footer = nullptr;
    // Declared last and so destroyed first: the subscriptions bound to it end before the fields
    // their callbacks use.
    core::Lifetime lifetime;
};

namespace {

// Equal stretches above and below hold the content in the middle. The content is moved under the
// new box, so callers may build it without a parent.
QWidget* hotLeadsCentred(QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    content->setParent(box);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace

// The body placeholder and the footer must exist before the first refreshBody, which replaces the
// one and writes to the other.
LinkedinHotLeadsScreenDesktop::LinkedinHotLeadsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("linkedinHotLeadsScreenDesktop"));
    d->controller
        = core::isRegistered<LinkedinDashboardController>() ? core::find<LinkedinDashboardController>() : nullptr;
    d->column = box::column(this, QMargins(0, 0, 0, 0), 12);
    auto* header = new DtListHeader(QStringLiteral("Hot Leads"),
        QStringLiteral("High-intent LinkedIn leads scored by the SDR agent — ranked by hot score"), {}, this);
    d->column->addWidget(header);
    auto* searchRow = box::row(nullptr, QMargins(24, 0, 24, 0));
    DtSearchBar::Options so;
    so.hint = QStringLiteral("Search by name, company, headline or reason…");
    so.height = 36;
    so.onChanged = [this](const QString& text) {
        d->hot.applySearch(text.trimmed());
        // A new search can leave fewer pages than the one shown, so it starts again at the first
        // page.
        d->hot.state.page = 1;
        refreshBody();
    };
    d->search = new DtSearchBar(so, this);
    d->search->setObjectName(QStringLiteral("hotLeadsSearch"));
    searchRow->addWidget(d->search);
    d->column->addLayout(searchRow);
    d->body = new QWidget(this);
    d->column->addWidget(d->body, 1);
    DtTableFooter::Options fo;
    fo.pageSize = pageSize();
    fo.currentPage = page();
    fo.horizontalPadding = 20;
    // refreshBody sets the footer's page itself; the comparison ends the round if the footer
    // reports that same page back.
    fo.onPageChanged = [this](int page) {
        if (page == this->page())
            return;
        d->hot.state.page = page;
        refreshBody();
    };
    fo.onPageSizeChanged = [this](int size) {
        if (size == pageSize())
            return;
        // The new page is worked out from the old page and the old size, so this has to run before
        // pageSize is overwritten on the next line.
        d->hot.state.page = dt_paging::pageAfterSizeChange(page(), pageSize(), size, d->hot.state.total.peek());
        d->hot.state.pageSize = size;
        refreshBody();
    };
    d->footer = new DtTableFooter(fo, this);
    d->footer->setObjectName(QStringLiteral("hotLeadsFooter"));
    d->column->addWidget(d->footer);
    // takeHotLeads reads the controller without a test, so it is called only inside this block.
    // The statistics already there are taken by hand, then later ones are followed.
    if (d->controller) {
        takeHotLeads();
        d->controller->stats.changes(d->lifetime, [this](const auto&) {
            takeHotLeads();
            refreshBody();
        });
        // Loading and error change only which block the body shows; the held list stays as it is.
        d->controller->statsLoading.changes(d->lifetime, [this](bool) { refreshBody(); });
        d->controller->errorText.changes(d->lifetime, [this](const QString&) { refreshBody(); });
    }
    refreshBody();
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares it.
LinkedinHotLeadsScreenDesktop::~LinkedinHotLeadsScreenDesktop() = default;

int LinkedinHotLeadsScreenDesktop::page() const
{
    return d->hot.state.page.peek();
}

int LinkedinHotLeadsScreenDesktop::pageSize() const
{
    return d->hot.state.pageSize.peek();
}

// Needs a controller. Missing statistics are handed over as an empty list, which clears leads
// taken earlier.
void LinkedinHotLeadsScreenDesktop::takeHotLeads()
{
    const std::optional<LinkedinStatsModel>& stats = d->controller->stats.peek();
    d->hot.take(stats ? stats->hotLeads : QList<LinkedinLeadModel>());
}

QString LinkedinHotLeadsScreenDesktop::sortKey() const
{
    return d->sortKey;
}

bool LinkedinHotLeadsScreenDesktop::ascending() const
{
    return d->ascending;
}

QList<LinkedinLeadModel> LinkedinHotLeadsScreenDesktop::shownLeads() const
{
    return d->shown;
}

QLineEdit* LinkedinHotLeadsScreenDesktop::searchEdit() const
{
    return d->search->lineEdit();
}

DtTableFooter* LinkedinHotLeadsScreenDesktop::footer() const
{
    return d->footer;
}

// Builds a whole new body from the current state and puts it in the old one's place. The sort runs
// over all searched rows before the page is cut, so the order runs on across pages.
void LinkedinHotLeadsScreenDesktop::refreshBody()
{
    // Two levels of absence: a null pointer means no controller, an empty optional means no
    // statistics yet. The test `stats && *stats` covers both.
    const std::optional<LinkedinStatsModel>* stats = d->controller ? &d->controller->stats.peek() : nullptr;
    const bool loading = d->controller && d->controller->statsLoading.peek();
    const QList<LinkedinLeadModel>& hot = d->hot.all();
    const QList<LinkedinLeadModel> kept
        = linkedin_hot_leads::sorted(d->hot.state.rows.peek(), d->sortKey, d->ascending);
    d->shown = linkedin_hot_leads::pageOf(kept, page(), pageSize());
    d->footer->setPageSize(pageSize());
    d->footer->setCurrentPage(page());
    // The footer counts the rows left by the search, not all hot leads: 45 matches among 60 leads
    // give a total of 45.
    d->footer->setTotal(kept.size());

    auto* body = new QWidget(this);
    auto* column = box::column(body, QMargins(24, 0, 24, 0));
    // A reload with statistics already present keeps the table on screen; the spinner is for the
    // first load. The error branch below makes the same test, so a failed reload leaves the table
    // too.
    if (loading && !(stats && *stats)) {
        auto* spinner = new CircularProgress(32, dt::c(tokens::kBrandBlue));
        spinner->setObjectName(QStringLiteral("hotLeadsLoading"));
        column->addWidget(hotLeadsCentred(spinner, body));
    } else if (const QString error = d->controller ? d->controller->errorText.peek() : QString();
               !(stats && *stats) && !error.isEmpty()) {
        // A failed load says why with its Refresh, never "No hot leads yet".
        QPointer<LinkedinDashboardController> c = d->controller;
        // The filters are built when the button is pressed, so a retry uses those set at that
        // moment. The weak pointer covers a controller deleted in between.
        const DtLoadFailure failure = DtLoadFailure::make(body, DtLoadFailure::Kind::Page, [c] {
            if (c)
                QCoro::connect(c->fetchStats(c->buildFilters()), c.data(), [] {});
        });
        failure.setText(error);
        column->addWidget(failure.box, 1);
    } else if (hot.isEmpty()) {
        // `hot` is the list before the search, so this means there are no leads at all. A search
        // without matches goes on to the next branch.
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("hotLeadsEmpty"));
        auto* c = new QVBoxLayout(empty);
        c->addWidget(new MaterialIcon(QStringLiteral("local_fire_department"), 48, dt::c(tokens::kBorderGrey), empty),
            0, Qt::AlignHCenter);
        auto* text = dt::label(QStringLiteral("No hot leads yet"), 14, 500, tokens::kSecondaryGrey, empty);
        text->setTextFormat(Qt::PlainText);
        c->addWidget(text, 0, Qt::AlignHCenter);
        column->addWidget(hotLeadsCentred(empty, body));
    } else if (kept.isEmpty()) {
        auto* text = dt::label(
            QStringLiteral("No hot leads match the current filter"), 14, 500, tokens::kSecondaryGrey, nullptr);
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("hotLeadsNoMatch"));
        column->addWidget(hotLeadsCentred(text, body));
    } else {
        auto* card = new DtPaintedCard(linkedinCardLook(), body);
        card->setObjectName(QStringLiteral("hotLeadsTableCard"));
        auto* inside = box::column(card, QMargins(1, 1, 1, 1), 0);
        linkedin_hot_leads::HeadOptions head;
        head.sortKey = d->sortKey;
        head.ascending = d->ascending;
        head.fontSize = 11;
        QPointer<LinkedinHotLeadsScreenDesktop> self(this);
        // A click on the current column turns the order round; another column starts ascending.
        // The page number is left as it is.
        head.onSort = [self](const QString& key) {
            if (!self)
                return;
            if (key == self->d->sortKey) {
                self->d->ascending = !self->d->ascending;
            } else {
                self->d->sortKey = key;
                self->d->ascending = true;
            }
            // Later: the head that was clicked goes with the old body.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    // This runs on a later turn of the event loop, so the screen is tested once
                    // more.
                    if (self)
                        self->refreshBody();
                },
                Qt::QueuedConnection);
        };
        inside->addWidget(linkedin_hot_leads::makeHead(head, card));
        auto* scroll = clearScroll(card, QString(), ScrollSideways::AsNeeded);
        auto* rows = new LazyColumn(scroll);
        rows->setObjectName(QStringLiteral("hotLeadsRows"));
        // The row builder keeps its own copy, because d->shown is overwritten by the next refresh
        // while the old body still waits for deletion.
        const QList<LinkedinLeadModel> shown = d->shown;
        // One instant serves all rows, so rows built at different moments measure from the same
        // time.
        const QDateTime now = app_clock::now();
        scroll->setWidget(rows);
        rows->reset(int(shown.size()), [shown, now, rows](int i, QVBoxLayout* c) {
            c->addWidget(new LinkedinHotLeadRow(shown[i], tokens::kHoverBluePale, tokens::kDividerLight, now, rows));
        });
        inside->addWidget(scroll, 1);
        column->addWidget(card, 1);
    }
    d->column->replaceWidget(d->body, body);
    // Deletion is deferred because the refresh may have been started by a widget inside the old
    // body; hiding it takes it off the screen meanwhile.
    d->body->deleteLater();
    d->body->hide();
    d->body = body;
    body->show();
}

void LinkedinHotLeadsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}
