#pragma once

// A developer page that shows every widget of the desktop list and table kit
// with invented data, so the kit can be seen (and photographed) whole. It is
// reached only from a test or with the developer flag KESTRUM_GALLERY set to
// "table-kit"; no route leads to it.

#include <QStringList>

#include <functional>

class QWidget;

// The gallery page. Its drawers, dialogs and menus open in the window's
// overlay host, so it should be shown inside a window that has one.
QWidget* createTableKitGallery(QWidget* parent = nullptr);

// The gallery the developer flag KESTRUM_GALLERY asks for ("table-kit",
// "auth-compact" or "email-agent"), or nullptr when it asks for none. The auth-compact gallery
// shows the application's root view, which `rootView` builds in the parent
// it is given; without it that gallery is not offered.
QWidget* createDevGalleryFromEnvironment(
    QWidget* parent = nullptr, const std::function<QWidget*(QWidget*)>& rootView = {});
// Every value of KESTRUM_GALLERY that opens a gallery.
QStringList devGalleryNames();

namespace table_kit_gallery {
// Openers of the gallery's layers (the buttons of its last section); tests
// call them to photograph each layer.
void openFilterDrawer(QWidget* gallery);
void openEditDrawer(QWidget* gallery);
void openBulkDelete(QWidget* gallery, int count);
void openPicker(QWidget* gallery);
void openDatePicker(QWidget* gallery);
} // namespace table_kit_gallery
