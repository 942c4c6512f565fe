/*
 * Builds the compact invoice list: a header, a tab strip and one page per tab, all fed by one
 * InvoiceController that the screen does not own. User input goes down as calls on the controller
 * (search text, tab change, refresh, next page); results come back as changes of its observable
 * state, which redraw the key figures or the tab page concerned. Callbacks that need the
 * controller hold it through a QPointer and do nothing once it is gone. The constructor uses it
 * unchecked, so it must be given and alive at that point.
 */
#include "pages/invoices/compact/invoices_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/scroll_away_header.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/invoice_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/invoices/compact/add_invoice_screen.h"
#include "pages/invoices/invoice_card.h"
#include "pages/shared/members/compact_member_screen.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by tab, so the order must match the labels of the tab strip, with one text for each of
// the InvoiceController::kTabCount tabs: index 2 is Overdue and gives "No overdue invoices".
const char* const kInvoiceEmptyTexts[]
    = { "No invoices found", "No upcoming invoices", "No overdue invoices", "No paid invoices" };

// One tab's page: the shimmer while its first page loads, its cards, its
// empty text, or its failure with Retry.
class InvoicesTabPage : public QWidget {
public:
    InvoicesTabPage(InvoiceController* controller, int index)
        : m_c(controller)
        , m_index(index)
    {
        setObjectName(QStringLiteral("invoicesTab%1").arg(index));
        QPointer<InvoiceController> c(controller);
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c, index] {
                // The page is the context object of the task, so if it is destroyed during the
                // fetch the callback is dropped and never touches m_f.
                if (c)
                    QCoro::connect(c->fetchTabList(index), this, [this] { m_f.refresh.refreshCompleted(true); });
            },
            [this, c, index] {
                if (c)
                    QCoro::connect(c->loadMore(index), this, [this, c, index] {
                        // Asked after the load has ended, since the page that just came may have
                        // been the last one.
                        if (c && c->hasMoreFor(index))
                            m_f.refresh.loadComplete();
                        else
                            m_f.refresh.loadNoData();
                    });
            });
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.shimmer = invoice_widgets::listShimmer(m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        QLabel* empty = profile::label(
            QString::fromLatin1(kInvoiceEmptyTexts[index]), 14, 400, tokens::kSecondaryGrey, m_f.column);
        empty->setObjectName(QStringLiteral("invoicesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(160);
        m_f.empty = empty;
        m_f.layout->addWidget(m_f.empty);
        m_f.addFailure([this, c, index] {
            if (c)
                m_lifetime.start(c->fetchTabList(index));
        });
        m_f.addRows();
        m_f.rowsLayout->setContentsMargins(16, 8, 16, 8);
        m_f.rowsLayout->setSpacing(10);
        m_f.watch(controller->list(index).state, m_lifetime);
        // Draws what the controller already holds, without waiting for the next change of the
        // list.
        sync();
    }

    QScrollBar* scrollBar() const { return m_f.smart->child()->verticalScrollBar(); }

private:
    void sync()
    {
        if (!m_c)
            return;
        const core::ListState<InvoiceModel>& s = m_c->list(m_index).state;
        m_f.showState(s);
        // The cards are rebuilt only when the frame's drawnVersion differs from the one drawn
        // last; otherwise those on screen stay as they are.
        if (m_drawn == m_f.drawnVersion)
            return;
        m_drawn = m_f.drawnVersion;
        m_f.clearRows();
        // Read once per rebuild, so that all cards of one pass are judged against the same day,
        // even around midnight.
        const QDate today = app_clock::today();
        for (const InvoiceModel& m : s.rows.peek()) {
            // The rows can be replaced while a card still stands, so its tap handler captures a
            // copy and not a reference into the list.
            const InvoiceModel invoice = m;
            m_f.rowsLayout->addWidget(new InvoiceCard(
                invoice, today,
                [invoice] {
                    core::Navigator::instance().to(QStringLiteral("/invoice-detail"), QVariant::fromValue(invoice));
                },
                m_f.rows));
        }
    }

    QPointer<InvoiceController> m_c;
    int m_index;
    compact_list::Frame m_f;
    int m_drawn = -1;
    // Declared last and therefore destroyed first, while m_f, which its watchers use, still
    // exists.
    core::Lifetime m_lifetime;
};

} // namespace

// `figures` is whatever stands in figuresBox now (shimmer, failure line or cards) and is replaced
// as a whole; the other widgets are made once and stay for the life of the screen.
struct InvoicesScreen::Private {
    QPointer<InvoiceController> c;
    TabController* tabs = nullptr;
    QStackedWidget* pages = nullptr;
    QVBoxLayout* figuresBox = nullptr;
    QWidget* figures = nullptr;
    QToolButton* add = nullptr;
    core::Lifetime lifetime;
};

InvoicesScreen::InvoicesScreen(InvoiceController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("invoicesScreen"));
    d->c = controller;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Invoices");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.onBackPressed = [] { core::Navigator::instance().back(); };
    v->addWidget(new CustomAppBar(bar, this));

    // The key figures and the search scroll away with the list; the tab bar stays.
    auto* headerContent = new QWidget;
    auto* headerColumn = box::column(headerContent, QMargins(0, 0, 0, 0), 0);
    auto* figuresHost = new QWidget(headerContent);
    d->figuresBox = box::column(figuresHost, QMargins(0, 0, 0, 0));
    headerColumn->addWidget(figuresHost);

    InlineSearchBar::Options so;
    so.controller = &controller->searchField;
    so.hintText = QStringLiteral("Search invoices...");
    QPointer<InvoiceController> c = controller;
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    auto* search = new InlineSearchBar(so, headerContent);
    search->setObjectName(QStringLiteral("invoicesSearch"));
    search->setContentsMargins(16, 8, 16, 8);
    headerColumn->addWidget(search);
    auto* header = new ScrollAwayHeader(headerContent, this);
    v->addWidget(header);

    // The controller starts at index 0 and the stacked widget shows the first page added to it, so
    // the two agree before any indexChanged arrives.
    d->tabs = new TabController(InvoiceController::kTabCount, this, 0);
    auto* strip = new AppTabBarCommonWidget({ QStringLiteral("  All  "), QStringLiteral("  Upcoming  "),
                                                QStringLiteral("  Overdue  "), QStringLiteral("  Paid  ") },
        {}, d->tabs, this);
    strip->setObjectName(QStringLiteral("invoicesTabBar"));
    v->addWidget(strip);
    d->pages = new QStackedWidget(this);
    for (int i = 0; i < InvoiceController::kTabCount; ++i) {
        auto* page = new InvoicesTabPage(controller, i);
        // Each tab has a scroll area of its own, so the one header has to follow the bar of every
        // page.
        header->follow(page->scrollBar());
        d->pages->addWidget(page);
    }
    v->addWidget(d->pages, 1);
    connect(d->tabs, &TabController::indexChanged, this, [this, c](int index) {
        d->pages->setCurrentIndex(index);
        if (c)
            c->onTabChanged(index);
    });

    // Replaces the figures widget by the state of the moment. Loading is tested first, so a reload
    // shows the shimmer even while older figures or an older error are still held.
    const auto showFigures = [this] {
        if (!d->c)
            return;
        // Not a plain delete: a click on Retry inside this very widget can start the load that
        // leads here, and the widget must survive until that click has been handled.
        if (d->figures)
            d->figures->deleteLater();
        if (d->c->figuresLoading.peek()) {
            d->figures = invoice_widgets::keyFiguresShimmer(nullptr);
        } else if (!d->c->figures.peek()) {
            // Figures that did not come are a failure with Retry, never zeros.
            QPointer<InvoiceController> c = d->c;
            const compact_list::FailureLine failed = compact_list::FailureLine::make(nullptr, [c] {
                // The tab is read at the click, so Retry loads the one then in view. The load runs
                // under the controller's lifetime and not that of the failure line, which is
                // replaced as soon as loading shows.
                if (c)
                    c->lifetime().start(c->loadTab(c->currentTab.peek()));
            });
            failed.box->setObjectName(QStringLiteral("invoiceKeyFiguresFailed"));
            const QString why = d->c->figuresError.peek();
            failed.show(why.isEmpty() ? QStringLiteral("The invoice figures could not be loaded.") : why, false);
            d->figures = failed.box;
        } else {
            d->figures = invoice_widgets::keyFigures(d->c->figures.peek(), nullptr);
        }
        d->figuresBox->addWidget(d->figures);
    };
    // The three values change one by one, and each change redraws from all three, so the last one
    // to arrive leaves the right widget whatever their order. The direct call below draws the
    // starting state.
    controller->figures.changes(d->lifetime, [showFigures](const auto&) { showFigures(); });
    controller->figuresError.changes(d->lifetime, [showFigures](const auto&) { showFigures(); });
    controller->figuresLoading.changes(d->lifetime, [showFigures](bool) { showFigures(); });
    showFigures();

    // Made after the header, the strip and the pages, because Qt stacks later siblings on top and
    // the button has to float over the list.
    d->add = compact_member::addFab(this, QStringLiteral("invoicesAddFab"));
    d->add->setToolTip(QStringLiteral("New Invoice"));
    connect(d->add, &QToolButton::clicked, this, [] { InvoiceClientSelectionSheet::show(); });
    useThinScrollBars(this);
}

// Defined here because the unique_ptr can only delete Private where that type is complete; the
// header merely declares it.
InvoicesScreen::~InvoicesScreen() = default;

TabController* InvoicesScreen::tabController() const
{
    return d->tabs;
}

QAbstractButton* InvoicesScreen::addButton() const
{
    return d->add;
}

void InvoicesScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}

void InvoicesScreen::resizeEvent(QResizeEvent*)
{
    // The button is in no layout, so nothing else moves it when the screen changes size.
    compact_member::placeFab(this, d->add);
}
