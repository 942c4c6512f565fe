/*
 * Builds the back bar and the invitation to connect, and starts the controller's connection flow
 * when the button is pressed.
 */
#include "pages/linkedin/linkedin_not_connect_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"

#include <QVBoxLayout>

LinkedinNotConnectScreen::LinkedinNotConnectScreen(
    std::function<LinkedinMainController*()> controller, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    // The default finder looks the controller up on each press, so none has to be registered when
    // the screen is built.
    if (!controller)
        controller = [] { return core::find<LinkedinMainController>(); };
    QVBoxLayout* column = compact_screen::screenColumn(this, QStringLiteral("linkedinNotConnectScreen"));
    column->addWidget(compact_screen::backBar(QStringLiteral("LinkedIn Automation"), this, {}, std::move(onBack)));
    EmptyStateWidget::Options o;
    o.imagePath = QStringLiteral("assets/svg/linkedin.svg");
    o.description = QStringLiteral(
        "Connect your LinkedIn account via Kestrum to automate outreach. You can connect multiple accounts.");
    o.buttonText = QStringLiteral("Connect LinkedIn");
    o.isPrimaryBtnShow = true;
    // The finder is copied into the callback, which outlives this constructor. If it returns null,
    // the press does nothing.
    o.onButtonPressed = [controller] {
        if (LinkedinMainController* c = controller())
            QCoro::connect(c->handleLinkedinConnect(), c, [] {});
    };
    auto* empty = new EmptyStateWidget(QStringLiteral("Connect your LinkedIn account"), o, this);
    m_connect = empty->primaryButton();
    // The empty state may have no primary button; connectButton() then returns null.
    if (m_connect)
        m_connect->setObjectName(QStringLiteral("linkedinNotConnectButton"));
    column->addWidget(empty, 1);
}
