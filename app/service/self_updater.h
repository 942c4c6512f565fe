#pragma once

// The self-update facility: reads an appcast feed (RSS items with
// enclosures), compares the newest release with this build's version and
// announces a newer one (`updateAvailable`; the application shell draws the
// offer). It never downloads or runs anything itself: the user is sent to
// the release's page. Feeds are read only over
// https (or from this machine, for the local stand-in).

#include "models/update/appcast_release.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

// Newest release of the feed; nullopt when the feed holds none.
std::optional<AppcastRelease> parseAppcast(const QByteArray& xml);
// <0, 0, >0 like strcmp, comparing dotted numbers ("1.10" > "1.9"); a
// missing part counts as 0 and trailing text after the numbers is ignored.
int compareVersions(const QString& a, const QString& b);
// https, or http to a loopback host.
bool isAcceptableFeedUrl(const QUrl& url);

class SelfUpdater : public QObject {
    Q_OBJECT
public:
    static SelfUpdater& instance();

    void setFeedUrl(const QUrl& url);
    // Whole seconds; the first check runs at once.
    void setScheduledCheckInterval(int seconds);
    QUrl feedUrl() const;
    int checkInterval() const;

    // Reads the feed; emits `updateAvailable` for a release newer than
    // `currentVersion`. Returns the release found newer, if any.
    QCoro::Task<std::optional<AppcastRelease>> checkNow();
    QString currentVersion() const { return m_currentVersion; }
    void setCurrentVersion(const QString& v) { m_currentVersion = v; }

Q_SIGNALS:
    void updateAvailable(const AppcastRelease& release);

private:
    SelfUpdater();
    QUrl m_feed;
    int m_interval = 0;
    QString m_currentVersion;
    class QTimer* m_timer;
    QString m_offered; // the version already offered this run
};
