#pragma once

// A developer page that opens the add-leads screens (the tab with and
// without callbacks, the pickers, the saved-list import and the CSV wizard)
// and the compact lead detail in a 360 x 724 frame against the stand-in. The recording callbacks show
// what they got in the page's "galleryRecord" line. Reached only from a test
// or with the developer flag KESTRUM_GALLERY set to "lead-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

QWidget* createLeadScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace lead_screens_gallery {

// What the recording callbacks received last: which one, and the maps.
struct Received {
    QString callback;
    QList<QVariantMap> contacts;
};
const Received& lastReceived();
// Makes the recording callbacks fail (to see what a failing host does).
void setCallbacksFail(bool fail);

// The leads whose compact detail the gallery opens: one with partner
// assignments and a log, one whose associated company was deleted, and an id
// the server does not know.
inline constexpr qint64 kDetailLead = 1;
inline constexpr qint64 kDeletedCompanyLead = 10;
inline constexpr qint64 kMissingLead = 999999;

// The frame that holds the root view.
QWidget* rootView(QWidget* gallery);
// The tab shown over the frame, or nullptr.
QWidget* shownTab(QWidget* gallery);
QStringList entryLabels();

} // namespace lead_screens_gallery
