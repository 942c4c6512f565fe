#pragma once

// A developer page that shows the sign-in, sign-up, password and onboarding
// screens in their compact layouts: the application's root view in a
// 360 x 724 frame, beside a list of the screens; a click on an entry opens
// that screen in the frame. It is reached only from a test or with the
// developer flag KESTRUM_GALLERY set to "auth-compact"; no route leads to it.
// The root view comes from the caller: it is the composition root's, which
// no page may build.

#include <QList>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Builds the application's root view (its routes, overlays and toasts) in `parent`.
using RootViewBuilder = std::function<QWidget*(QWidget* parent)>;

QWidget* createAuthCompactGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace compact_gallery {

// One entry of a gallery's list: its button is named "galleryEntry:" + label.
struct Button {
    QString label;
    std::function<void()> onClick;
};

// The page every gallery of pushed compact screens shares: the heading and a
// button per entry in a column, beside a 360 x 724 frame (`frameName`) that
// holds the root view.
QWidget* buildPage(const QString& objectName, const QString& heading, const QString& frameName,
    const QList<Button>& buttons, const RootViewBuilder& rootView, QWidget* parent);

} // namespace compact_gallery

namespace auth_compact_gallery {

inline constexpr QSize kScreenSize { 360, 724 };

struct Entry {
    QString label;
    QString route;
    QVariantMap arguments;
};
// Every compact screen, in the order of the list.
const QList<Entry>& entries();
// The 360 x 724 frame that holds the root view.
QWidget* rootView(QWidget* gallery);
// Opens the entry's screen in the frame, alone on the route stack.
void open(QWidget* gallery, const Entry& entry);

} // namespace auth_compact_gallery
