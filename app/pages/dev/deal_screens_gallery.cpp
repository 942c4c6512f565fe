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
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("dealScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace deal_screens_gallery

QWidget* createDealScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : deal_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { deal_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("dealScreensGallery"),
        QStringLiteral("Compact deal screens (sign in first)"), QStringLiteral("dealScreensFrame"), buttons, rootView,
        parent);
}
