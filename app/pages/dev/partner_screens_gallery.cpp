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
    return compact_gallery::frameIn(gallery, QStringLiteral("partnerScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace partner_screens_gallery

QWidget* createPartnerScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("partnerScreensGallery"),
        QStringLiteral("Compact partner screens (sign in first)"), QStringLiteral("partnerScreensFrame"),
        partner_screens_gallery::entries(), &partner_screens_gallery::open, rootView, parent);
}
