#include "pages/dev/company_screens_gallery.h"

#include "pages/dev/compact_gallery_entries.h"
#include "controller/access/access_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

namespace company_screens_gallery {

const QList<Entry>& entries()
{
    const auto id = [](qint64 n) { return QVariantMap { { QStringLiteral("id"), n } }; };
    static const QList<Entry> list {
        { QStringLiteral("Companies (admin)"), QStringLiteral("/companies"), {}, UserRole::admin },
        { QStringLiteral("Companies (master administrator)"), QStringLiteral("/companies"), {}, UserRole::masterAdmin },
        { QStringLiteral("Company profile"), QStringLiteral("/company-profile"), id(1), std::nullopt },
        { QStringLiteral("Another company profile"), QStringLiteral("/company-profile"), id(2), std::nullopt },
        { QStringLiteral("Company profile without id"), QStringLiteral("/company-profile"), {}, std::nullopt },
        { QStringLiteral("Add company"), QStringLiteral("/add-new-company"), {}, std::nullopt },
        { QStringLiteral("Edit company (from a contact's profile)"), QStringLiteral("/add-new-company"),
            QVariantMap { { QStringLiteral("id"), qint64(1) }, { QStringLiteral("fromContactProfile"), true } },
            std::nullopt },
        { QStringLiteral("Master companies (master administrator)"), QStringLiteral("/master-company"), {},
            UserRole::masterAdmin },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("companyScreensFrame"));
}

void open(const Entry& entry)
{
    if (entry.role)
        if (auto* access = core::find<AccessController>())
            access->currentRole = *entry.role;
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace company_screens_gallery

QWidget* createCompanyScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("companyScreensGallery"),
        QStringLiteral("Compact company screens (sign in first)"), QStringLiteral("companyScreensFrame"),
        company_screens_gallery::entries(), &company_screens_gallery::open, rootView, parent);
}
