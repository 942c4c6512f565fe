/*
 * Keeps a fixed frame, made of the header, the accounts pill and a card with a tab strip, and
 * swaps one content widget inside that card. The strip, the pill and the controller's change
 * notifications all end in setTabIndex(), the one place where content is created. The stored index
 * and the content pointer are read together: a null pointer forces a rebuild even when the index
 * stays the same. The statistics tab chooses between data, placeholder, failure notice and plain
 * text from what the controller holds at that moment.
 */
#include "pages/linkedin/linkedin_stat_screen_desktop.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/linkedin/linkedin_desktop_shimmers.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/lifetime.h"
#include "pages/linkedin/linkedin_agent_config_dialog.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/linkedin_settings_tab.h"
#include "pages/linkedin/tabs/linkedin_add_lead_tab.h"
#include "pages/linkedin/tabs/linkedin_dashboard_tab.h"
#include "pages/linkedin/tabs/linkedin_leads_tab.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

struct LinkedinStatScreenDesktop::Private {
    explicit Private(LinkedinStatScreenDesktop* q)
        : lifetime(q)
    {
    }
    // May be null: the constructor then skips the subscriptions, and the first tab falls through
    // to its "No data available" text.
    LinkedinDashboardController* controller = nullptr;
    int tab = 0;
    DtTabStrip* strip = nullptr;
    QVBoxLayout* cardColumn = nullptr;
    // The widget of the chosen tab. Null means nothing is built, which lets setTabIndex() through
    // for the index already stored.
    QWidget* content = nullptr;
    LinkedinAccountsPill* pill = nullptr;
    core::Lifetime lifetime;
};

namespace {

QWidget* linkedinCentredText(const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    auto* label = dt::label(text, 14, 500, tokens::kSecondaryGrey, box);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("linkedinTabText"));
    column->addWidget(label, 0, Qt::AlignCenter);
    return box;
}

} // namespace

LinkedinStatScreenDesktop::LinkedinStatScreenDesktop(LinkedinDashboardController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("linkedinStatScreenDesktop"));
    d->controller = controller;
    auto* column = box::column(this, QMargins(24, 20, 24, 20), 16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = dt::label(QStringLiteral("LinkedIn Automation"), 22, 700, tokens::kTextOnSurface, this);
    title->setTextFormat(Qt::PlainText);
    titles->addWidget(title);
    auto* subtitle = dt::label(
        QStringLiteral("Search, enrich and connect with LinkedIn profiles"), 13, 400, tokens::kSecondaryGrey, this);
    subtitle->setTextFormat(Qt::PlainText);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    d->pill = new LinkedinAccountsPill(this);
    d->pill->setObjectName(QStringLiteral("linkedinAccountsPill"));
    connect(d->pill, &QAbstractButton::clicked, this, [this] { setTabIndex(3); });
    header->addWidget(d->pill, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* card = new DtPaintedCard(linkedinCardLook(), this);
    d->cardColumn = box::column(card, QMargins(1, 8, 1, 1), 0);
    QList<DtTabItem> tabs;
    for (const char* label : { "Dashboard", "Leads", "+Add Lead", "Settings" })
        tabs.append({ QString::fromLatin1(label), std::nullopt });
    // The card must be the strip's parent, because setTabIndex() finds the card again through the
    // strip's parentWidget().
    d->strip = new DtTabStrip(
        tabs, 0, [this](int i) { setTabIndex(i); }, card);
    d->strip->setObjectName(QStringLiteral("linkedinTabs"));
    d->cardColumn->addWidget(d->strip);
    column->addWidget(card, 1);

    if (controller) {
        // A new answer redraws the whole tab; while none is held the
        // placeholder follows the request.
        const auto redraw = [this] {
            // Changes that arrive while another tab is open are dropped. Nothing is lost, as
            // coming back to tab 0 reads the controller's current values.
            if (d->tab != 0)
                return;
            delete d->content;
            // Without this reset setTabIndex(0) would see tab 0 with content and return early,
            // leaving a deleted widget in the pointer.
            d->content = nullptr;
            setTabIndex(0);
        };
        controller->stats.changes(d->lifetime, [redraw](const auto&) { redraw(); });
        // With statistics already held, a new request leaves them on screen instead of falling
        // back to the placeholder.
        controller->statsLoading.changes(d->lifetime, [this, redraw](bool) {
            if (!d->controller->stats.peek())
                redraw();
        });
        // An error is drawn only when no statistics are held and no request is running, the same
        // order of preference as in setTabIndex().
        controller->errorText.changes(d->lifetime, [this, redraw](const QString&) {
            if (!d->controller->stats.peek() && !d->controller->statsLoading.peek())
                redraw();
        });
        controller->agents.subscribe(
            d->lifetime, [this](const QList<LinkedinAccountModel>& agents) { d->pill->setAgents(agents); });
    }
    // The index already is 0 here, but no content exists yet, so the call passes the early return
    // and builds the first tab. It needs the strip and the card column in place.
    setTabIndex(0);
}

// Defined here, where Private is a complete type, as the unique_ptr needs that to delete it.
LinkedinStatScreenDesktop::~LinkedinStatScreenDesktop() = default;

int LinkedinStatScreenDesktop::tabIndex() const
{
    return d->tab;
}

DtTabStrip* LinkedinStatScreenDesktop::tabStrip() const
{
    return d->strip;
}

QWidget* LinkedinStatScreenDesktop::currentTab() const
{
    return d->content;
}

// Indexes outside 0..3 are ignored, and so is the current index while its content exists. Any
// other call destroys the old tab, so state held only in that tab's widgets goes with it.
void LinkedinStatScreenDesktop::setTabIndex(int index)
{
    if (index < 0 || index > 3)
        return;
    if (index == d->tab && d->content)
        return;
    // Stored before the strip is told: should the strip report the same index back, the nested
    // call finds it current, with content still present, and returns.
    d->tab = index;
    if (d->strip->selectedIndex() != index)
        d->strip->setSelectedIndex(index);
    // The pointer dangles from here until the switch assigns a new widget, so every branch has to
    // set it before it is added to the column.
    delete d->content;
    QWidget* card = d->strip->parentWidget();
    switch (index) {
    case 3: {
        // The callbacks hold a guarded pointer and test it twice, since the controller may be gone
        // when Configure is pressed or later, when the dialog calls back to fetch the agents
        // again.
        QPointer<LinkedinDashboardController> c(d->controller);
        d->content = new LinkedinSettingsTab(
            d->controller,
            [c](const LinkedinAccountModel& agent) {
                if (c)
                    LinkedinAgentConfigDialog::show(agent, [c] {
                        if (c)
                            QCoro::connect(c->fetchAgents(), c.data(), [] {});
                    });
            },
            card);
        break;
    }
    case 1:
        d->content = new LinkedinLeadsTab(card);
        break;
    case 2:
        d->content = new LinkedinAddLeadTab(card);
        break;
    // Held statistics win over a running request, and a running request wins over an earlier error
    // text. With statistics held and a refresh under way, the dashboard is what gets built.
    default:
        // The statistics when some are held; else the placeholder while
        // they load, or the notice.
        if (d->controller && d->controller->stats.peek())
            d->content = new LinkedinDashboardTab(d->controller, *d->controller->stats.peek(), card);
        else if (d->controller && d->controller->statsLoading.peek())
            d->content = new LinkedinDashboardShimmer(card);
        else if (d->controller && !d->controller->errorText.peek().isEmpty()) {
            // A failed load is not "no data": its reason with a Refresh.
            QPointer<LinkedinDashboardController> c(d->controller);
            // The filters are built when Refresh is pressed, not when the notice is drawn, so the
            // retry uses the choice of that moment.
            const DtLoadFailure failure = DtLoadFailure::make(card, DtLoadFailure::Kind::Page, [c] {
                if (c)
                    QCoro::connect(c->fetchStats(c->buildFilters()), c.data(), [] {});
            });
            failure.setText(QStringLiteral("The LinkedIn statistics could not be loaded (%1).")
                                .arg(d->controller->errorText.peek()));
            failure.box->setObjectName(QStringLiteral("linkedinDashboardFailed"));
            d->content = failure.box;
        } else
            d->content = linkedinCentredText(QStringLiteral("No data available"), card);
        break;
    }
    d->cardColumn->addWidget(d->content, 1);
    // A child created under a parent that is already visible starts hidden, so it is shown
    // explicitly.
    d->content->show();
}

void LinkedinStatScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(tokens::kSurfaceMuted));
}
