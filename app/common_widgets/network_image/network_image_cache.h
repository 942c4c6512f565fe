#pragma once

// Pictures from the network (company logos, profile photos), loaded once
// through one QNetworkAccessManager with a QNetworkDiskCache and kept
// decoded in memory (the decoding on a worker thread). Only http and https addresses are fetched; anything
// else fails at once. A picture larger than 10 MB is not loaded.
//
// Callbacks run on the UI thread, only while their context object lives;
// every waiter of the same address shares one request.

#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

class NetworkImageCache : public QObject {
    Q_OBJECT
public:
    static NetworkImageCache& instance();
    ~NetworkImageCache() override;

    // `done` receives the picture, or a null image when it cannot be had.
    // It is always called later (never from inside `load`).
    void load(const QUrl& url, QObject* context, std::function<void(const QImage&)> done);
    // The decoded picture when it is in memory.
    std::optional<QImage> cached(const QUrl& url) const;

    // Where the disk cache lives (default: the user's cache folder).
    void setCacheDirectory(const QString& path);
    // Forgets the decoded pictures (tests).
    void clearMemory();
    // Requests that went to the network so far (tests).
    int networkRequestCount() const;

    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;

private:
    NetworkImageCache();
    // The request of `url`, whose waiters are listed.
    void fetch(const QUrl& url);
    // The picture of `url` decoded (null when it could not be had), to its waiters.
    void deliver(const QUrl& url, const QImage& image, int status, int error);
    struct Private;
    std::unique_ptr<Private> d;
};
