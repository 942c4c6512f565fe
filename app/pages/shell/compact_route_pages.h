#pragma once

// The screens that exist only in their phone layout, on the desktop shell's
// page stack. While the shell is shown, their routes open on its stack rather
// than over the whole window: each page is the screen in a column of a
// readable width in the middle of the content area, under the shell's own
// title and back arrow (the screen's back arrow is hidden). The routes stay on
// the route stack, so their arguments and their controllers' lifetimes are
// those of any route; what such a screen opens in turn (the next step of a
// flow, a shared picker) opens on the shell's stack too. Closing the page by
// the shell's back closes its route, and a route closed by the screen takes
// its page off the stack.

#include <QSet>
#include <QString>
#include <QVariant>

class QWidget;

namespace compact_pages {

// The width of the column that holds a phone-layout screen.
inline constexpr int kColumnWidth = 480;

// Puts the shell's page stack in as the place that shows these routes.
// `featureRoutes` names the routes a phone-layout screen may open in turn
// (the feature routes; the sign-in and start-up flows still take the window).
void install(QSet<QString> featureRoutes);

// Whether `route` is a route of the areas that have only their phone
// layout, opened from the shell on its page stack.
bool isShellRoute(const QString& route);
// The title the shell's top bar shows over the route's page.
QString titleOf(const QString& route);

// Opens `route` as the root of the shell's page stack (the sidebar's entries).
void openAsRoot(const QString& route, const QVariant& arguments = {});

// The phone-layout screen a page of the shell's stack holds; nullptr for
// other pages.
QWidget* screenOf(const QWidget* page);

} // namespace compact_pages
