#include "pages/dev/email_agent_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace email_agent_gallery {

void open(const QString& route)
{
    core::Navigator::instance().to(route);
}

} // namespace email_agent_gallery

QWidget* createEmailAgentGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("emailAgentGallery"));
    auto* column = new QVBoxLayout(gallery);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(gallery);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(dt::label(QStringLiteral("E-mail agent gallery"), 13, 600, tokens::kSecondaryGrey, strip));
    const QList<QPair<QString, QString>> entries { { QStringLiteral("Agent screen"), QStringLiteral("/email-stat") },
        { QStringLiteral("Automation settings"), QStringLiteral("/email-settings") } };
    for (const auto& [label, route] : entries) {
        auto* button = new DtSecondaryButton(
            QString(), label, [route = route] { email_agent_gallery::open(route); }, 30, strip);
        button->setObjectName(QStringLiteral("galleryEntry:") + route);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addWidget(strip);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("emailAgentFrame"));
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
                guard, [] { email_agent_gallery::open(QStringLiteral("/email-stat")); }, Qt::QueuedConnection);
    });
    return gallery;
}
