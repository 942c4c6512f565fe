#pragma once

// One release of the self-update feed.

#include <QString>
#include <QUrl>

struct AppcastRelease {
    QString version; // the machine version ("1.4.2")
    QString displayVersion;
    QString title;
    QUrl pageUrl; // release notes or the item's link
    QUrl downloadUrl; // the enclosure
};
