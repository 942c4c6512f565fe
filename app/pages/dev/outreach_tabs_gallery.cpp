#include "pages/dev/outreach_tabs_gallery.h"

#include "common_widgets/layout/box_layouts.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/desktop_gallery.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

void openOutreachTabsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("agentTabsPage"));
    // Pushed first, so the controller registered next belongs to the page.
    core::Navigator::instance().push(page, QStringLiteral("/vendarov2"));
    auto* controller = core::find<VendaroV2Controller>();
    if (!controller)
        controller = core::ServiceLocator::instance().put(std::make_unique<VendaroV2Controller>());
    auto* col = box::column(page, QMargins(0, 0, 0, 0));
    auto* strip = new QWidget(page);
    auto* row = box::row(strip, QMargins(16, 8, 16, 8));
    auto* stack = new QStackedWidget(page);
    const QList<QPair<QString, QWidget*>> tabs {
        { QStringLiteral("Senders"), createVendaroV2SendersTab(controller, stack) },
        { QStringLiteral("Templates"), createVendaroV2TemplatesTab(controller, stack) },
        { QStringLiteral("Settings"), createVendaroV2SettingsTab(controller, stack) },
        { QStringLiteral("Spam Protection"), createVendaroV2SpamProtectionTab(controller, stack) },
    };
    for (const auto& [label, tab] : tabs) {
        stack->addWidget(tab);
        auto* button = new QPushButton(label, strip);
        button->setObjectName(QStringLiteral("agentTab:") + label);
        QObject::connect(button, &QPushButton::clicked, stack, [stack, tab = tab] { stack->setCurrentWidget(tab); });
        row->addWidget(button);
    }
    row->addStretch(1);
    col->addWidget(strip);
    col->addWidget(stack, 1);
}

QWidget* createOutreachTabsGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    return desktop_gallery::buildPage(QStringLiteral("outreachTabsGallery"),
        QStringLiteral("Outreach agent tabs gallery"), QStringLiteral("outreachTabsFrame"),
        { { QStringLiteral("Senders, templates, settings, spam protection"),
            QStringLiteral("galleryEntry:outreachTabs"), &openOutreachTabsPage } },
        rootView, &openOutreachTabsPage, parent);
}
