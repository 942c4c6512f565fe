#include "pages/dev/brain_screens_gallery.h"

#include "controller/brain/brain_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include <QPointer>

namespace brain_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Brain"), QStringLiteral("/brain") },
        { QStringLiteral("ICP detail"), QStringLiteral("/icp-detail") },
        { QStringLiteral("Onboarding chat"), QStringLiteral("/onboard-chat") },
        { QStringLiteral("Lead plan detail"), QStringLiteral("/lead-plan-detail") },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("brainScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    if (entry.route != QLatin1String("/icp-detail")) {
        core::Navigator::instance().to(entry.route);
        return;
    }
    // The detail of the first ICP the brain lists, once it has loaded them.
    brain_bindings::registerBrainController();
    QPointer<BrainController> c = core::find<BrainController>();
    if (!c)
        return;
    const auto go = [c] {
        if (c && !c->userIcps.peek().isEmpty())
            core::Navigator::instance().to(QStringLiteral("/icp-detail"),
                QVariantMap { { QStringLiteral("icp"), QVariant::fromValue(c->userIcps.peek().constFirst()) } });
    };
    if (!c->userIcps.peek().isEmpty()) {
        go();
        return;
    }
    QCoro::connect(c->fetchUserIcps(), c.data(), go);
}

} // namespace brain_screens_gallery

QWidget* createBrainScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : brain_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { brain_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("brainScreensGallery"),
        QStringLiteral("Compact Brain screens (sign in first)"), QStringLiteral("brainScreensFrame"), buttons, rootView,
        parent);
}
