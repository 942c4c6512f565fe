#pragma once

// A developer page with the team screens' pieces: the loading placeholders
// of the team list and of a member, and rows of the team performance table
// from sample members. The compact team screens, the team performance and
// the option lists an administrator edits open from a gallery of their own,
// over the application's root view (KESTRUM_GALLERY "team-screens", sign in
// as an administrator first).

#include "pages/dev/compact_gallery_entries.h"

QWidget* createTeamsGallery(QWidget* parent = nullptr);

namespace teams_gallery {

// A compact screen the gallery opens on its route.
using Entry = compact_gallery::RouteEntry<QVariant>;

const QList<Entry>& compactEntries();

// The gallery of `compactEntries`.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace teams_gallery
