#include "pages/linkedin/linkedin_stat_screen_desktop.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/linkedin/linkedin_desktop_shimmers.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/lifetime.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/linkedin_gallery.h"
#include "pages/linkedin/linkedin_agent_config_dialog.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "pages/linkedin/linkedin_not_connect_screen.h"
#include "pages/brain/desktop/widgets/brain_agent_selector_desktop.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/toast.h"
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
    LinkedinDashboardController* controller = nullptr;
    int tab = 0;
    DtTabStrip* strip = nullptr;
    QVBoxLayout* cardColumn = nullptr;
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
    d->strip = new DtTabStrip(
        tabs, 0, [this](int i) { setTabIndex(i); }, card);
    d->strip->setObjectName(QStringLiteral("linkedinTabs"));
    d->cardColumn->addWidget(d->strip);
    column->addWidget(card, 1);

    if (controller) {
        // A new answer redraws the whole tab; while none is held the
        // placeholder follows the request.
        const auto redraw = [this] {
            if (d->tab != 0)
                return;
            delete d->content;
            d->content = nullptr;
            setTabIndex(0);
        };
        controller->stats.changes(d->lifetime, [redraw](const auto&) { redraw(); });
        controller->statsLoading.changes(d->lifetime, [this, redraw](bool) {
            if (!d->controller->stats.peek())
                redraw();
        });
        controller->errorText.changes(d->lifetime, [this, redraw](const QString&) {
            if (!d->controller->stats.peek() && !d->controller->statsLoading.peek())
                redraw();
        });
        controller->agents.subscribe(
            d->lifetime, [this](const QList<LinkedinAccountModel>& agents) { d->pill->setAgents(agents); });
    }
    setTabIndex(0);
}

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

void LinkedinStatScreenDesktop::setTabIndex(int index)
{
    if (index < 0 || index > 3)
        return;
    if (index == d->tab && d->content)
        return;
    d->tab = index;
    if (d->strip->selectedIndex() != index)
        d->strip->setSelectedIndex(index);
    delete d->content;
    QWidget* card = d->strip->parentWidget();
    switch (index) {
    case 3: {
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
    d->content->show();
}

void LinkedinStatScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(tokens::kSurfaceMuted));
}

// The developer gallery of the area (pages/dev/linkedin_gallery.h).

namespace linkedin_gallery {

LinkedinMainController* controller()
{
    LinkedinConnectPage::installControllerScreens();
    // The wizard sets up an agent of the area's controller: use it when the home made one.
    if (auto* area = core::find<LinkedinMainController>())
        return area;
    if (!core::isRegistered<LinkedinMainController>(QStringLiteral("gallery")))
        core::ServiceLocator::instance().putPermanent(
            std::make_unique<LinkedinMainController>(), QStringLiteral("gallery"));
    return core::find<LinkedinMainController>(QStringLiteral("gallery"));
}

void configureFirst()
{
    LinkedinMainController* c = controller();
    if (c->agents.peek().isEmpty()) {
        customSnackBar(QStringLiteral("No agents loaded yet"), ToastType::warning);
        return;
    }
    LinkedinAgentConfigDialog::show(c->agents.peek().front(), [c] { QCoro::connect(c->fetchAgents(), c, [] {}); });
}

void openNotConnected()
{
    OverlayOptions options;
    options.barrierOpacity = 0;
    options.placement = [](const QRect& area, QWidget*) { return area; };
    // The bar's back closes this layer, not a route of the window.
    auto self = std::make_shared<QPointer<QWidget>>();
    auto* screen = new LinkedinNotConnectScreen([] { return controller(); },
        [self] {
            if (*self)
                DtOverlayRoute::closeOf(*self);
        });
    *self = screen;
    DtOverlayRoute::push(screen, options);
}

void openBrainSelector()
{
    LinkedinMainController* c = controller();
    auto* card = new DtPaintedCard(DtCardLook {}, nullptr);
    card->setObjectName(QStringLiteral("galleryBrainSelector"));
    auto* column = box::column(card, QMargins(24, 20, 24, 20));
    column->addWidget(dt::label(QStringLiteral("Brain agent selector"), 15, 600, tokens::kTextOnSurface, card));
    QPointer<LinkedinMainController> guard(c);
    column->addWidget(new BrainAgentSelectorDesktop(
        c->agents, c->selectedAgent, c->isLoading, c->agentsError,
        [guard](const std::optional<LinkedinAccountModel>& agent) {
            if (guard)
                guard->selectedAgent = agent;
        },
        [guard] {
            if (guard)
                QCoro::connect(guard->handleLinkedinConnect(), guard.data(), [] {});
        },
        [guard] {
            if (guard)
                QCoro::connect(guard->fetchAgents(), guard.data(), [] {});
        },
        card));
    card->setFixedSize(360, 140);
    DtOverlayRoute::push(card, OverlayOptions {});
}

} // namespace linkedin_gallery

QWidget* createLinkedinGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("linkedinGallery"));
    auto* column = box::column(gallery, QMargins(0, 0, 0, 0), 0);
    auto* strip = new QWidget(gallery);
    // The compact chain runs in a phone-sized frame; the desktop entries give the frame back its room.
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("linkedinGalleryFrame"));
    QPointer<QWidget> framed(frame);
    const auto phone = [framed, column](bool on) {
        if (!framed)
            return;
        if (on) {
            framed->setFixedSize(360, 724);
        } else {
            framed->setMinimumSize(0, 0);
            framed->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        column->setAlignment(framed, on ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
    };
    auto* rows = box::column(strip, QMargins(12, 6, 12, 6), 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    rows->addLayout(row);
    row->addWidget(dt::label(QStringLiteral("LinkedIn gallery"), 13, 600, tokens::kSecondaryGrey, strip));
    auto* connect = new DtSecondaryButton(
        QString(), QStringLiteral("Connect LinkedIn"),
        [phone] {
            phone(false);
            LinkedinMainController* c = linkedin_gallery::controller();
            QCoro::connect(c->onAddAccount(), c, [] {});
        },
        30, strip);
    connect->setObjectName(QStringLiteral("galleryEntry:connect"));
    row->addWidget(connect);
    auto* configure = new DtSecondaryButton(
        QString(), QStringLiteral("Configure first agent"),
        [phone] {
            phone(false);
            linkedin_gallery::configureFirst();
        },
        30, strip);
    configure->setObjectName(QStringLiteral("galleryEntry:configure"));
    row->addWidget(configure);
    auto* wizard = new DtSecondaryButton(
        QString(), QStringLiteral("Setup wizard"),
        [phone] {
            phone(false);
            linkedin_gallery::controller();
            core::Navigator::instance().to(QStringLiteral("/agent-setup"));
        },
        30, strip);
    wizard->setObjectName(QStringLiteral("galleryEntry:wizard"));
    row->addWidget(wizard);
    auto* notConnected = new DtSecondaryButton(
        QString(), QStringLiteral("Not connected"), [] { linkedin_gallery::openNotConnected(); }, 30, strip);
    notConnected->setObjectName(QStringLiteral("galleryEntry:notConnected"));
    row->addWidget(notConnected);
    auto* brain = new DtSecondaryButton(
        QString(), QStringLiteral("Brain agent selector"), [] { linkedin_gallery::openBrainSelector(); }, 30, strip);
    brain->setObjectName(QStringLiteral("galleryEntry:brainSelector"));
    row->addWidget(brain);
    row->addStretch(1);
    // The compact chain, as the mobile layout opens it.
    row = new QHBoxLayout;
    row->setSpacing(8);
    rows->addLayout(row);
    row->addWidget(dt::label(QStringLiteral("Compact"), 13, 600, tokens::kSecondaryGrey, strip));
    const std::pair<const char*, const char*> compact[] = { { "LinkedIn home", "/linkedin-stat" },
        { "Manage accounts", "/manage-linkedin-accounts" }, { "Agent detail", "/agent-detail" },
        { "Agent configuration", "/linkedin-agent-configuration" }, { "Auto Post", "/auto-post" },
        { "Grow Your Page", "/grow-your-page" }, { "Dashboard", "/linkedin-dashboard" }, { "Leads", "/linkedin-leads" },
        { "Add leads", "/linkedin-add-lead" } };
    for (const auto& [label, route] : compact) {
        const QString target = QString::fromLatin1(route);
        auto* b = new DtSecondaryButton(
            QString(), QString::fromLatin1(label),
            [target, phone] {
                phone(true);
                // The home and the list bring their controller through their routes.
                if (target == u"/linkedin-stat" || target == u"/manage-linkedin-accounts") {
                    LinkedinConnectPage::installControllerScreens();
                    core::Navigator::instance().to(target);
                    return;
                }
                LinkedinMainController* c = linkedin_gallery::controller();
                if (target == u"/agent-detail" && !c->agentDetail.peek() && !c->agents.peek().isEmpty())
                    c->agentDetail = c->agents.peek().front();
                if (target == u"/linkedin-agent-configuration") {
                    if (c->agents.peek().isEmpty()) {
                        customSnackBar(QStringLiteral("No agents loaded yet"), ToastType::warning);
                        return;
                    }
                    core::Navigator::instance().to(target,
                        QVariantMap { { QStringLiteral("agent"), QVariant::fromValue(c->agents.peek().front()) } });
                    return;
                }
                core::Navigator::instance().to(target);
            },
            30, strip);
        b->setObjectName(QStringLiteral("galleryEntry:") + target.mid(1));
        row->addWidget(b);
    }
    row->addStretch(1);
    column->addWidget(strip);
    auto* fill = box::column(frame, QMargins(0, 0, 0, 0));
    if (QWidget* root = rootView ? rootView(frame) : nullptr)
        fill->addWidget(root);
    column->addWidget(frame, 1, Qt::AlignLeft | Qt::AlignTop);
    return gallery;
}
