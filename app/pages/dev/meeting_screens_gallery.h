#pragma once

// A developer page that opens the compact meeting screens on the seeded
// meetings: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry opens its screen above
// the shell. The list's calendar state is the signed-in user's: Priya's is
// connected, Hannah's is not, Ravi's status call fails (unknown). Reached
// only from a test or with the developer flag KESTRUM_GALLERY set to
// "meeting-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

QWidget* createMeetingScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace meeting_screens_gallery {

struct Entry {
    QString label;
    std::function<QCoro::Task<>()> open;
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);

} // namespace meeting_screens_gallery
