/*
 * Lays out the desktop page: titles, then one card with a tab strip over the page bodies. The
 * strip's callback moves both the strip and the bodies to the chosen index, so the labels and the
 * addPage calls have to keep the same order. Bodies are handed over as functions that build them.
 * The Gmail, WhatsApp and Meta bodies get the one IntegrationController, while the LinkedIn body
 * gets a function that looks its controller up, because that controller can be replaced while this
 * page lives.
 */
#include "pages/integration/integration_screen_desktop.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/integration_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/service_locator.h"
#include "pages/integration/integration_tab_bodies.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"

#include <QBoxLayout>
#include <QPainter>

// Plain pointers that own nothing: the controller belongs to the service locator, and the two
// widgets belong to the card.
struct IntegrationScreenDesktop::Private {
    IntegrationController* ctrl = nullptr;
    DtTabStrip* tabs = nullptr;
    DtDeferredPages* bodies = nullptr;
};

IntegrationScreenDesktop::IntegrationScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("integrationScreenDesktop"));
    // The controller the page's binding registered (without one, a new one
    // kept for the run).
    d->ctrl = core::findOrPut<IntegrationController>();

    auto* column = box::column(this, QMargins(24, 20, 24, 20), 16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("Integrations"), 22, 700, tokens::kTextOnSurface, this));
    titles->addWidget(dt::label(
        QStringLiteral("Manage your email and messaging integrations"), 13, 400, tokens::kSecondaryGrey, this));
    column->addLayout(titles);

    // The side padding of 1 keeps the bodies, which paint their own ground, off the card's border
    // line.
    auto [card, cardColumn] = dtCardBox(
        DtCardLook {
            .fill = tokens::color(tokens::kWhite), .border = tokens::color(tokens::kBorderGrey), .radius = 12 },
        this, { 1, 12, 1, 10 }, 12);
    card->setObjectName(QStringLiteral("integrationCard"));
    // The position in this list is the index passed to DtDeferredPages: 0 for LinkedIn, 1 for
    // Gmail, 2 for WhatsApp and 3 for Meta Ads, as added below.
    const QList<DtTabItem> labels { { QStringLiteral("LinkedIn"), std::nullopt },
        { QStringLiteral("Email (Gmail)"), std::nullopt }, { QStringLiteral("WhatsApp Business"), std::nullopt },
        { QStringLiteral("Meta Ads"), std::nullopt } };
    d->tabs = new DtTabStrip(
        labels, 0,
        [this](int index) {
            // Both pointers are read through d at the time of the press. The bodies do not exist
            // yet when this callback is made, so capturing them directly here would capture null.
            d->tabs->setSelectedIndex(index);
            d->bodies->setCurrentIndex(index);
        },
        card);
    d->tabs->setObjectName(QStringLiteral("integrationTabs"));
    // The inset of 16 applies to the strip alone; the bodies use the card's full width.
    auto* strip = box::row(nullptr, QMargins(16, 0, 16, 0));
    strip->addWidget(d->tabs, 1);
    cardColumn->addLayout(strip);

    d->bodies = new DtDeferredPages(card);
    d->bodies->setObjectName(QStringLiteral("integrationBodies"));
    // A local copy lets the three service pages capture the controller itself and not this page.
    IntegrationController* ctrl = d->ctrl;
    d->bodies->addPage([this](QWidget* parent) {
        return integration_tabs::linkedinBody(
            [this]() -> LinkedinMainController* {
                // The one registered: the page's binding's, or the LinkedIn
                // area's while that page goes. Once the one followed has gone,
                // a new one of this page while the page stays on the stack
                // (none while it leaves); without a page stack, a new one
                // kept for the run.
                LinkedinMainController* linkedin = nullptr;
                // Asking isRegistered first keeps the lookup from being made where no navigation
                // controller exists.
                auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
                // The order of the branches matters: a registered controller is used before a new
                // one is considered, so this tab and the LinkedIn area share one list of agents
                // where they can.
                if (core::isRegistered<LinkedinMainController>()) {
                    linkedin = core::find<LinkedinMainController>();
                } else if (DesktopNavController::ownerOf(this) == 0) {
                    linkedin = core::findOrPut<LinkedinMainController>();
                } else if (nav && nav->stackPages().contains(this)) {
                    // Registering inside runAsOwner ties the new controller to this page, so it
                    // goes when the page does. The find call follows at once because lazyPut only
                    // registers it. The local variable is captured by reference, and it is read as
                    // soon as this call returns.
                    DesktopNavController::runAsOwner(this, [&linkedin] {
                        core::ServiceLocator::instance().lazyPut<LinkedinMainController>();
                        linkedin = core::find<LinkedinMainController>();
                    });
                }
                if (!linkedin)
                    return nullptr;
                // A new controller loads its agents itself; the page asks
                // only while the list is empty and no load is on its way.
                if (linkedin->agents.peek().isEmpty() && !linkedin->isLoading.peek())
                    linkedin->lifetime().start(linkedin->fetchAgents());
                // May be null on the earlier return, and the LinkedIn body then shows an empty
                // page.
                return linkedin;
            },
            parent);
    });
    d->bodies->addPage([ctrl](QWidget* parent) { return integration_tabs::gmailBody(ctrl, parent); });
    d->bodies->addPage([ctrl](QWidget* parent) { return integration_tabs::whatsappBody(ctrl, parent); });
    d->bodies->addPage([ctrl](QWidget* parent) { return integration_tabs::metaAdsBody(ctrl, parent); });
    // Comes after the addPage calls, since index 0 needs a page to open. It matches the 0 the
    // strip was created with.
    d->bodies->setCurrentIndex(0);
    // The stretch gives the bodies the height left under the strip.
    cardColumn->addWidget(d->bodies, 1);
    column->addWidget(card, 1);
}

IntegrationScreenDesktop::~IntegrationScreenDesktop() = default;

IntegrationController* IntegrationScreenDesktop::controller() const
{
    return d->ctrl;
}

void IntegrationScreenDesktop::paintEvent(QPaintEvent*)
{
    // A plain QWidget subclass paints no ground by itself, so the page fills its whole area before
    // its children draw over it.
    QPainter(this).fillRect(rect(), tokens::color(tokens::kShellBackground));
}
