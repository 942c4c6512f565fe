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
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("businessScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace business_screens_gallery

QWidget* createBusinessScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : business_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { business_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("businessScreensGallery"),
        QStringLiteral("Compact business screens (sign in first)"), QStringLiteral("businessScreensFrame"), buttons,
        rootView, parent);
}
