/*
 * Serves pictures by address from memory, and otherwise through one network request per address
 * that all its callers share. load answers from memory or adds the caller to the pending list,
 * fetch downloads, a worker decodes, and deliver stores the result and calls the waiters. An
 * address stays in the pending map from the first load until deliver takes it out, so each path
 * after that insertion has to end in deliver or its waiters are never answered. The maps are
 * touched only on this object's thread; the worker gets nothing but the bytes.
 */
#include "common_widgets/network_image/network_image_cache.h"

#include "utils/image_read.h"
#include "utils/log.h"
#include "utils/off_thread.h"
#include "utils/tls_backend.h"

#include <QCache>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <QCoroTask>

namespace {

constexpr qint64 kDiskCacheBytes = 50 * 1024 * 1024;
// Costs are counted in kilobytes, so this is 32 MB of decoded pixels. A 1000 x 500 picture at 4
// bytes a pixel costs 2,000,000 / 1024 = 1953.
constexpr int kMemoryCacheKb = 32 * 1024;
constexpr int kTransferTimeoutMs = 30'000;

struct Waiter {
    QPointer<QObject> context;
    std::function<void(const QImage&)> done;
};

} // namespace

struct NetworkImageCache::Private {
    QNetworkAccessManager* manager = nullptr;
    QNetworkDiskCache* disk = nullptr;
    QCache<QUrl, QImage> memory { kMemoryCacheKb };
    QHash<QUrl, QList<Waiter>> pending;
    int requests = 0;
};

NetworkImageCache& NetworkImageCache::instance()
{
    static NetworkImageCache* cache = new NetworkImageCache; // lives for the whole run
    return *cache;
}

NetworkImageCache::NetworkImageCache()
    : d(std::make_unique<Private>())
{
    d->manager = new QNetworkAccessManager(this);
    d->disk = new QNetworkDiskCache(this);
    d->disk->setMaximumCacheSize(kDiskCacheBytes);
    setCacheDirectory(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images")));
    d->manager->setCache(d->disk);
}

// Defined here because unique_ptr needs the complete Private type to delete it.
NetworkImageCache::~NetworkImageCache() = default;

void NetworkImageCache::setCacheDirectory(const QString& path)
{
    d->disk->setCacheDirectory(path);
}

void NetworkImageCache::clearMemory()
{
    d->memory.clear();
}

int NetworkImageCache::networkRequestCount() const
{
    return d->requests;
}

std::optional<QImage> NetworkImageCache::cached(const QUrl& url) const
{
    // Returned by value, since the cache owns the object and a later insert may evict it. The
    // lookup also marks the picture as recently used.
    if (const QImage* img = d->memory.object(url))
        return *img;
    return std::nullopt;
}

void NetworkImageCache::load(const QUrl& url, QObject* context, std::function<void(const QImage&)> done)
{
    Waiter waiter { QPointer<QObject>(context), std::move(done) };
    const QString scheme = url.scheme().toLower();
    const bool fetchable = url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    // An address that cannot be fetched is never stored, so it yields a null image here. The zero
    // timer keeps the callback out of the caller's stack, and the context is checked when the
    // timer fires, not now.
    if (!fetchable || cached(url)) {
        const QImage image = cached(url).value_or(QImage());
        QTimer::singleShot(0, this, [waiter, image] {
            if (waiter.context && waiter.done)
                waiter.done(image);
        });
        return;
    }
    auto it = d->pending.find(url);
    if (it != d->pending.end()) {
        it->append(std::move(waiter));
        return;
    }
    // Listed before the wait for TLS, so that further calls for this address during the wait join
    // the list instead of starting a second request.
    d->pending.insert(url, { std::move(waiter) });
    if (tls_backend::needsTls(url) && !tls_backend::isLoaded()) {
        // The first picture over https waits for the TLS library, loaded on
        // the reading pool, rather than having it loaded on the window's thread.
        QCoro::connect(tls_backend::whenLoaded(), this, [this, url] { fetch(url); });
        return;
    }
    fetch(url);
}

void NetworkImageCache::fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(kTransferTimeoutMs);
    ++d->requests;
    QNetworkReply* reply = d->manager->get(request);
    auto tooLarge = [reply] {
        // A reply without a declared length gives 0 here. The buffered size then sets the limit:
        // nothing is read before the end, so it counts the whole body received so far.
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        return declared > kMaxBytes || reply->bytesAvailable() > kMaxBytes;
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
        if (tooLarge())
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLarge] {
        if (tooLarge())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const int error = int(reply->error());
        QByteArray bytes;
        // An aborted reply also emits finished, but with an error, so its bytes stay empty and the
        // waiters still get their answer. A missing status converts to 0 and is accepted.
        if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
            bytes = reply->readAll();
        // Decoded on a worker: a picture's first decode of its format loads
        // the format's plug-in, and a large one takes a while of its own.
        QCoro::connect(off_thread::run([bytes = std::move(bytes)] { return image_read::fromBytes(bytes); }), this,
            [this, url, status, error](const QImage& image) { deliver(url, image, status, error); });
    });
}

void NetworkImageCache::deliver(const QUrl& url, const QImage& image, int status, int error)
{
    // The address names a company's domain or a person's picture, and the
    // error text repeats it: only the kind of failure is logged.
    if (image.isNull())
        qCDebug(lcApp).noquote() << "Image could not be loaded: status" << status << "network error" << error;
    else
        d->memory.insert(url, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    // Taken out of the map before any callback runs, so a callback may call load for the same
    // address again. A failed picture was not stored, and such a call starts a new request.
    const QList<Waiter> waiters = d->pending.take(url);
    for (const Waiter& w : waiters)
        if (w.context && w.done)
            w.done(image);
}
