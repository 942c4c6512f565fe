#pragma once

// The page every gallery of desktop screens shares: a strip with the
// heading and a button per entry above a frame that holds the root view
// (`rootView` builds it in the frame it is given). Once the root view has
// left its splash for the home, `openFirst` runs (queued), so the gallery
// opens on the screen it is about.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace desktop_gallery {

struct Entry {
    QString label;
    QString objectName; // of the entry's button
    std::function<void()> onClick;
};

QWidget* buildPage(const QString& objectName, const QString& heading, const QString& frameName,
    const QList<Entry>& entries, const std::function<QWidget*(QWidget*)>& rootView, std::function<void()> openFirst,
    QWidget* parent);

} // namespace desktop_gallery
