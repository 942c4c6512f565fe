#include "pages/dev/deal_screens_gallery.h"

#include "core/navigator.h"

namespace deal_screens_gallery {

const QList<Entry>& entries()
{
    const auto deal = [](qint64 id) { return QVariantMap { { QStringLiteral("id"), id } }; };
    static const QList<Entry> list {
        { QStringLiteral("Deal with every block"), QStringLiteral("/deal-detail"), deal(kEveryBlockDeal) },
        { QStringLiteral("Deal without a partner"), QStringLiteral("/deal-detail"), deal(kUnallocatedDeal) },
        { QStringLiteral("Deal without contact or company"), QStringLiteral("/deal-detail"), deal(kUnassociatedDeal) },
        { QStringLiteral("Unknown deal"), QStringLiteral("/deal-detail"), deal(999999) },
        { QStringLiteral("Deal detail without id"), QStringLiteral("/deal-detail"), {} },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("dealScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace deal_screens_gallery

QWidget* createDealScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("dealScreensGallery"),
        QStringLiteral("Compact deal screens (sign in first)"), QStringLiteral("dealScreensFrame"),
        deal_screens_gallery::entries(), &deal_screens_gallery::open, rootView, parent);
}
