/*
 * Lists the company screens together with the user role some of them are to be seen under. The
 * gallery's `open` is openCompanyEntry, which writes the role into AccessController before it
 * pushes the route, so one route can be listed twice and looked at as two roles.
 */
#include "pages/dev/company_screens_gallery.h"

#include "controller/access/access_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

namespace company_screens_gallery {

namespace {

void openCompanyEntry(const Entry& entry)
{
    // The role is set before the push, so a screen built by the push already finds it. An entry
    // with std::nullopt leaves currentRole as it was, including a role set by an earlier click.
    // Without a controller the route is still pushed.
    if (entry.role)
        if (auto* access = core::find<AccessController>())
            access->currentRole = *entry.role;
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace

using compact_gallery::arguments;

// `/companies` appears once per role with the same empty map, so the role is all that differs
// between those two entries.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("companyScreens"),
    .heading = QStringLiteral("Compact company screens (sign in first)"),
    .entries = {
        { QStringLiteral("Companies (admin)"), QStringLiteral("/companies"), {}, UserRole::admin },
        { QStringLiteral("Companies (master administrator)"), QStringLiteral("/companies"), {}, UserRole::masterAdmin },
        { QStringLiteral("Company profile"), QStringLiteral("/company-profile"),
            arguments({ { "id", qint64(1) } }), std::nullopt },
        { QStringLiteral("Another company profile"), QStringLiteral("/company-profile"),
            arguments({ { "id", qint64(2) } }), std::nullopt },
        { QStringLiteral("Company profile without id"), QStringLiteral("/company-profile"), {}, std::nullopt },
        { QStringLiteral("Add company"), QStringLiteral("/add-new-company"), {}, std::nullopt },
        { QStringLiteral("Edit company (from a contact's profile)"), QStringLiteral("/add-new-company"),
            QVariantMap { { QStringLiteral("id"), qint64(1) }, { QStringLiteral("fromContactProfile"), true } },
            std::nullopt },
        { QStringLiteral("Master companies (master administrator)"), QStringLiteral("/master-company"), {},
            UserRole::masterAdmin },
    },
    .open = &openCompanyEntry,
};

} // namespace company_screens_gallery
