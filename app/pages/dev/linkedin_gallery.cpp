#include "pages/dev/linkedin_gallery.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/brain/desktop/widgets/brain_agent_selector_desktop.h"
#include "pages/linkedin/linkedin_agent_config_dialog.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "pages/linkedin/linkedin_not_connect_screen.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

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
    // Sides narrow enough for the selector's own width on a phone.
    auto* column = box::column(card, QMargins(16, 20, 16, 20));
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
    card->setFixedSize(340, 140);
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
    QWidget* built = rootView ? rootView(frame) : nullptr;
    // The gallery's frame shows every route itself, the phone-layout ones too.
    core::Navigator::instance().setEmbedder({});
    if (QWidget* root = built)
        fill->addWidget(root);
    column->addWidget(frame, 1, Qt::AlignLeft | Qt::AlignTop);
    return gallery;
}
