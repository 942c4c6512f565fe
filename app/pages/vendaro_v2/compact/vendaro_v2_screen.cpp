/*
 * Builds the screen as one column of app bar, tab row and pages. The tab controller joins the last
 * two: the bar works on its index, and its change signal switches the page. Labels and pages are
 * matched by position alone, so their order and number must agree. The agent's controller is
 * looked up once and handed to the tabs that take it, while a tab is built by its factory only
 * when needed.
 */
#include "pages/vendaro_v2/compact/vendaro_v2_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/service_locator.h"
#include "pages/shared/add_leads/tabs/add_leads_tab.h"
#include "pages/vendaro_v2/vendaro_v2_activity_tab.h"
#include "pages/vendaro_v2/vendaro_v2_dashboard_tab.h"
#include "pages/vendaro_v2/vendaro_v2_leads_tab.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "pages/vendaro_v2/vendaro_v2_pipeline_tab.h"
#include "utils/design_tokens.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_screen {

// All the work is in the constructor; the widgets and the tab controller are children of the
// screen and are deleted with it.
class VendaroV2Screen : public QWidget {
public:
    VendaroV2Screen()
    {
        setObjectName(QStringLiteral("vendaroV2Screen"));
        dtFillBackground(this, tokens::color(tokens::kAgentBackground));
        // Every tab scrolls with the compact screens' thin bar.
        useThinScrollBars(this);
        // The controller is looked up and not created, so it has to be registered before the
        // screen is built. The page factories keep this plain pointer and may run much later, so
        // it must also outlive the screen.
        VendaroV2Controller* c = core::find<VendaroV2Controller>();
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
        CustomAppBar::Options bar;
        bar.title = QStringLiteral("VendaroV2");
        bar.showBackButton = true;
        column->addWidget(new CustomAppBar(bar, this));
        // The count must equal the number of labels and of addPage() calls below, nine each.
        auto* tabs = new TabController(9, this);
        // The tap callback is empty because the pages follow the controller's indexChanged signal,
        // connected below.
        auto* tabBar = new AppTabBarCommonWidget(
            { QStringLiteral("Dashboard"), QStringLiteral("Pipeline"), QStringLiteral("Leads"),
                QStringLiteral("Add Leads"), QStringLiteral("Senders"), QStringLiteral("Templates"),
                QStringLiteral("Settings"), QStringLiteral("Spam Protection"), QStringLiteral("Activity") },
            [](int) {}, tabs, this);
        tabBar->setObjectName(QStringLiteral("vendaroTabBar"));
        // The scroll area, its viewport and the row inside it each draw their own background or
        // frame; turning these off lets the screen's colour show through.
        tabBar->scrollArea()->setFrameShape(QFrame::NoFrame);
        tabBar->scrollArea()->viewport()->setAutoFillBackground(false);
        if (QWidget* row = tabBar->scrollArea()->widget())
            row->setAutoFillBackground(false);
        column->addWidget(tabBar);
        auto* pages = new DtDeferredPages(this);
        pages->setObjectName(QStringLiteral("vendaroTabPages"));
        // Pages are added in the order of the labels. Index 3, for instance, is "Add Leads" in
        // both lists, so a new tab has to go in at the same place in each.
        pages->addPage([c](QWidget* parent) { return createVendaroV2DashboardTab(c, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2PipelineTab(c, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2LeadsTab(c, parent); });
        // Without callbacks: what its screens collect is imported into this agent.
        pages->addPage([](QWidget* parent) { return new AddLeadsTab({}, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2SendersTab(c, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2TemplatesTab(c, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2SettingsTab(c, parent); });
        pages->addPage([c](QWidget* parent) { return createVendaroV2SpamProtectionTab(c, parent); });
        // This tab gets no controller because it looks up its own.
        pages->addPage([](QWidget* parent) { return createVendaroV2ActivityTab(parent); });
        // The first page is chosen by hand, since the signal connected next reports only later
        // changes.
        pages->setCurrentIndex(0);
        QObject::connect(tabs, &TabController::indexChanged, pages, [pages](int i) { pages->setCurrentIndex(i); });
        // The stretch gives the pages all the height the two bars leave.
        column->addWidget(pages, 1);
    }
};

} // namespace vendaro_screen

QWidget* createVendaroV2Screen()
{
    return new vendaro_screen::VendaroV2Screen();
}
