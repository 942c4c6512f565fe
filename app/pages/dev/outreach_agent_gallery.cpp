#include "pages/dev/outreach_agent_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

QWidget* createOutreachAgentGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("outreachAgentGallery"));
    auto* column = new QVBoxLayout(gallery);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(gallery);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(dt::label(QStringLiteral("Outreach agent gallery"), 13, 600, tokens::kSecondaryGrey, strip));
    auto* open = new DtSecondaryButton(
        QString(), QStringLiteral("Agent screen"), [] { core::Navigator::instance().to(QStringLiteral("/vendarov2")); },
        30, strip);
    open->setObjectName(QStringLiteral("galleryEntry:/vendarov2"));
    row->addWidget(open);
    row->addStretch(1);
    column->addWidget(strip);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("outreachAgentFrame"));
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    QWidget* root = rootView ? rootView(frame) : nullptr;
    if (root)
        fill->addWidget(root);
    column->addWidget(frame, 1);
    auto* routes = root ? root->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!routes)
        return gallery;
    // The agent screen opens once the root view has moved on from its splash.
    auto once = std::make_shared<QMetaObject::Connection>();
    QPointer<QWidget> guard(gallery);
    *once = QObject::connect(routes, &QStackedWidget::currentChanged, gallery, [once, guard] {
        const QString current = core::Navigator::instance().currentRoute();
        if (current == u"/splash" || current.isEmpty())
            return;
        QObject::disconnect(*once);
        if (guard && current == u"/home")
            QMetaObject::invokeMethod(
                guard, [] { core::Navigator::instance().to(QStringLiteral("/vendarov2")); }, Qt::QueuedConnection);
    });
    return gallery;
}
