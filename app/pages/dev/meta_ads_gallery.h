#pragma once

// A developer page that opens the Meta Ads analytics (/meta-ads), the
// compact academy (/academy) and the compact integration page
// (/integration) on the seeded data, which no screen of the shell opens:
// the application's root view in a 360 x 724 frame beside the three entries
// (sign in first). Reached only from a test or with the
// developer flag KESTRUM_GALLERY set to "meta-ads".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>

QWidget* createMetaAdsGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace meta_ads_gallery {

struct Entry {
    QString label;
    QString route;
};

const QList<Entry>& entries();
void open(const Entry& entry);

} // namespace meta_ads_gallery
