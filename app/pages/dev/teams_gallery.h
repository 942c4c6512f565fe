#pragma once

// A developer page with the team screens' pieces: the loading placeholders
// of the team list and of a member, and rows of the team performance table
// from sample members.

#include "pages/dev/compact_gallery_entries.h"

QWidget* createTeamsGallery(QWidget* parent = nullptr);

namespace teams_gallery {

// A compact team screen the page opens on its route, above the shell.
using Entry = compact_gallery::RouteEntry<QVariant>;

const QList<Entry>& compactEntries();

} // namespace teams_gallery
