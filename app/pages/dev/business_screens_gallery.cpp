#include "pages/dev/business_screens_gallery.h"

#include "core/navigator.h"

namespace business_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Business"), QStringLiteral("/business"), {} },
        { QStringLiteral("Add business"), QStringLiteral("/add-new-business"), {} },
        { QStringLiteral("Edit business"), QStringLiteral("/add-new-business"),
            QVariantMap { { QStringLiteral("id"), qint64(1001) } } },
        { QStringLiteral("Business profile"), QStringLiteral("/business-profile"),
            QVariantMap {
                { QStringLiteral("id"), qint64(1001) }, { QStringLiteral("source"), QStringLiteral("business") } } },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("businessScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace business_screens_gallery

QWidget* createBusinessScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("businessScreensGallery"),
        QStringLiteral("Compact business screens (sign in first)"), QStringLiteral("businessScreensFrame"),
        business_screens_gallery::entries(), &business_screens_gallery::open, rootView, parent);
}
