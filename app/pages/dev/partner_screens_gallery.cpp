#include "pages/dev/partner_screens_gallery.h"

#include "core/navigator.h"

namespace partner_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Partners"), QStringLiteral("/partners"), {} },
        { QStringLiteral("Add partner"), QStringLiteral("/add-new-partner"), {} },
        { QStringLiteral("Edit partner"), QStringLiteral("/add-new-partner"),
            QVariantMap { { QStringLiteral("id"), qint64(1) } } },
        { QStringLiteral("Partner profile"), QStringLiteral("/partner-profile"),
            QVariantMap {
                { QStringLiteral("id"), qint64(1) }, { QStringLiteral("source"), QStringLiteral("partner") } } },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("partnerScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace partner_screens_gallery

QWidget* createPartnerScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : partner_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { partner_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("partnerScreensGallery"),
        QStringLiteral("Compact partner screens (sign in first)"), QStringLiteral("partnerScreensFrame"), buttons,
        rootView, parent);
}
