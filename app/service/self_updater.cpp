/*
 * Checks an appcast feed and signals when it holds a version above the current one. Setting the
 * interval starts a repeating timer and queues a first check; a check tests the feed address,
 * fetches it, reduces the XML to one best release and compares versions. `m_offered` carries over
 * between checks, so repeated checks do not announce the same version again, though they still
 * return it.
 */
#include "service/self_updater.h"

#include "service/api_service.h"
#include "utils/env.h"
#include "utils/log.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

QList<int> versionParts(const QString& v)
{
    // Only the leading numbers count: "v1.10.2-beta" gives 1, 10, 2. Text without a leading number
    // gives an empty list, which compares equal to "0".
    static const QRegularExpression leading(QStringLiteral("^[vV]?([0-9]+(?:\\.[0-9]+)*)"));
    const auto m = leading.match(v.trimmed());
    QList<int> parts;
    if (!m.hasMatch())
        return parts;
    for (const QString& p : m.captured(1).split(u'.'))
        parts << p.toInt();
    return parts;
}

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const auto pa = versionParts(a);
    const auto pb = versionParts(b);
    // Runs to the end of the longer list and reads 0 past the shorter one. So 1.2 equals 1.2.0,
    // while 1.2 against 1.2.1 compares 0 with 1 at the third part and returns -1.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int x = pa.value(i, 0);
        const int y = pb.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isAcceptableFeedUrl(const QUrl& url)
{
    return env::isSecureOrLoopback(url);
}

std::optional<AppcastRelease> parseAppcast(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    std::optional<AppcastRelease> best;
    AppcastRelease current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // This is the local name without its namespace prefix, so a prefixed `version` element
            // matches too.
            const auto name = r.name();
            if (name == u"item") {
                inItem = true;
                // Starts from an empty release so that no field of the previous item carries over.
                // The `inItem` tests below keep the channel's own title and link out.
                current = {};
            } else if (inItem && name == u"title") {
                current.title = r.readElementText().trimmed();
            } else if (inItem && name == u"link") {
                current.pageUrl = QUrl(r.readElementText().trimmed());
            } else if (inItem && name == u"releaseNotesLink") {
                // Shares `pageUrl` with `link`, so whichever of the two comes later in the item
                // wins.
                current.pageUrl = QUrl(r.readElementText().trimmed());
            } else if (inItem && name == u"version") {
                current.version = r.readElementText().trimmed();
            } else if (inItem && name == u"shortVersionString") {
                current.displayVersion = r.readElementText().trimmed();
            } else if (inItem && name == u"enclosure") {
                const auto attrs = r.attributes();
                current.downloadUrl = QUrl(attrs.value(QStringLiteral("url")).toString());
                for (const auto& a : attrs) {
                    // Attributes fill only what is still empty, and a later element overwrites
                    // them, so the item's own elements win in either order.
                    if (a.name() == u"version" && current.version.isEmpty())
                        current.version = a.value().toString();
                    if (a.name() == u"shortVersionString" && current.displayVersion.isEmpty())
                        current.displayVersion = a.value().toString();
                }
            }
        } else if (r.isEndElement() && r.name() == u"item") {
            inItem = false;
            // Each version stands in for the other when one is missing. An item with neither is
            // skipped below.
            if (current.version.isEmpty())
                current.version = current.displayVersion;
            if (current.displayVersion.isEmpty())
                current.displayVersion = current.version;
            // The strict comparison keeps the first of two items with equal versions, and the feed
            // need not be sorted.
            if (!current.version.isEmpty() && (!best || compareVersions(current.version, best->version) > 0))
                best = current;
        }
    }
    // A feed that breaks off after a complete item still yields the best release read so far.
    if (r.hasError() && !best)
        return std::nullopt;
    return best;
}

SelfUpdater& SelfUpdater::instance()
{
    static SelfUpdater* updater = new SelfUpdater;
    return *updater;
}

SelfUpdater::SelfUpdater()
    : m_currentVersion(QStringLiteral(KESTRUM_VERSION))
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { QCoro::connect(checkNow(), this, [](auto&&) {}); });
}

void SelfUpdater::setFeedUrl(const QUrl& url)
{
    m_feed = url;
}

QUrl SelfUpdater::feedUrl() const
{
    return m_feed;
}

int SelfUpdater::checkInterval() const
{
    return m_interval;
}

void SelfUpdater::setScheduledCheckInterval(int seconds)
{
    m_interval = seconds;
    m_timer->start(std::chrono::seconds(seconds));
    // Queued on the event loop, so the first check starts after this call returns and uses the
    // feed address set by then.
    QTimer::singleShot(0, this, [this] { QCoro::connect(checkNow(), this, [](auto&&) {}); });
}

QCoro::Task<std::optional<AppcastRelease>> SelfUpdater::checkNow()
{
    if (!isAcceptableFeedUrl(m_feed)) {
        qCWarning(lcApp).noquote() << "Self-update: the feed is not read over an insecure address";
        co_return std::nullopt;
    }
    // The object may be destroyed while the request is pending, so members are touched after the
    // await only once this pointer has been tested.
    QPointer<SelfUpdater> self(this);
    const ApiResponse reply = co_await ApiService().getExternal(m_feed.toString());
    if (!self)
        co_return std::nullopt;
    if (reply.hasTransportError() || reply.statusCode != 200) {
        qCDebug(lcApp).noquote() << "Self-update: the feed could not be read:"
                                 << (reply.hasTransportError() ? reply.transportError
                                                               : QStringLiteral("status %1").arg(reply.statusCode));
        co_return std::nullopt;
    }
    const auto release = parseAppcast(reply.body);
    if (!release || compareVersions(release->version, m_currentVersion) <= 0)
        co_return std::nullopt;
    // Only the last announced version is remembered: after 1.3 is announced, a later 1.4 is
    // announced as well.
    if (m_offered != release->version) {
        m_offered = release->version;
        Q_EMIT updateAvailable(*release);
    }
    co_return release;
}
