/*
 * Defines the gallery as plain data: a name, a heading and two entries, each pairing a label with
 * its route.
 */
#include "pages/dev/find_leads_gallery.h"

namespace find_leads_gallery {

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("findLeads"),
    .heading = QStringLiteral("Lead finding, its past runs and schedules (sign in first)"),
    .entries = {
        { QStringLiteral("Find leads"), QStringLiteral("/find-leads") },
        { QStringLiteral("New schedule"), QStringLiteral("/find-leads/schedule") },
    },
};

} // namespace find_leads_gallery
