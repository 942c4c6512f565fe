#include "pages/dev/outreach_tabs_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(page);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 8, 16, 8);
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
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("outreachTabsGallery"));
    auto* column = new QVBoxLayout(gallery);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(gallery);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(dt::label(QStringLiteral("Outreach agent tabs gallery"), 13, 600, tokens::kSecondaryGrey, strip));
    auto* open = new DtSecondaryButton(
        QString(), QStringLiteral("Senders, templates, settings, spam protection"), [] { openOutreachTabsPage(); }, 30,
        strip);
    open->setObjectName(QStringLiteral("galleryEntry:outreachTabs"));
    row->addWidget(open);
    row->addStretch(1);
    column->addWidget(strip);
    auto* frame = new QWidget(gallery);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    QWidget* root = rootView ? rootView(frame) : nullptr;
    if (root)
        fill->addWidget(root);
    column->addWidget(frame, 1);
    auto* routes = root ? root->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!routes)
        return gallery;
    // The tabs open once the root view has moved on from its splash to home.
    auto once = std::make_shared<QMetaObject::Connection>();
    QPointer<QWidget> guard(gallery);
    *once = QObject::connect(routes, &QStackedWidget::currentChanged, gallery, [once, guard] {
        const QString current = core::Navigator::instance().currentRoute();
        if (current == u"/splash" || current.isEmpty())
            return;
        QObject::disconnect(*once);
        if (guard && current == u"/home")
            QMetaObject::invokeMethod(
                guard, [] { openOutreachTabsPage(); }, Qt::QueuedConnection);
    });
    return gallery;
}
