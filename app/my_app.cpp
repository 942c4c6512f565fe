#include "my_app.h"

#include "bindings/bindings_controller.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "core/navigator.h"
#include "pages/customization/sub_category_item_add.h"
#include "pages/update/update_offer.h"
#include "pages/shell/compact_route_pages.h"
#include "pages/shell/unopened_link_offer.h"
#include "routes/app_pages.h"
#include "routes/feature_routes.h"
#include "service/self_updater.h"
#include "utils/screen_util.h"
#include "utils/toast.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestrum {

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
    , m_routes(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("myApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_routes);
    m_overlay = new OverlayHost(this);
    DesktopToasts::install();
    DtConfirmDialog::askBeforeReplacingFiles();
    unopened_link_offer::install();
    // The self-updater only announces a newer release; the shell draws the offer.
    connect(&SelfUpdater::instance(), &SelfUpdater::updateAvailable, this,
        [](const AppcastRelease& release) { offerRelease(release, SelfUpdater::instance().currentVersion()); });

    auto& nav = core::Navigator::instance();
    nav.setRoutes(AppPages::routes());
    nav.setHost(m_routes);
    // The screens with only their phone layout open on the desktop shell's page stack.
    QSet<QString> features;
    for (const core::RouteDefinition& route : featureRoutes())
        features.insert(route.name);
    compact_pages::install(std::move(features));
    BindingsController::dependencies();
    // The priority dropdown's "add new" opens the option-list editor's sheet.
    SubCategoryItemAdd::registerAsOptionEditor();
    nav.to(QStringLiteral("/splash"));
}

MyApp::~MyApp()
{
    setToastPresenter({});
    unopened_link_offer::uninstall();
    core::Navigator::instance().setHost(nullptr);
}

void MyApp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Scaled widgets read the factors when they next lay out.
    ScreenUtil::update(event->size());
}

} // namespace kestrum
