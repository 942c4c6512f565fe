/*
 * Keeps settings parsed from dotenv text in one process-wide state and answers lookups from it,
 * falling back to a table of defaults. Loading comes first, then captureServerAddresses, because
 * the three address getters return copies taken at that moment, while the other readers look their
 * key up again when called. Numeric settings that do not parse or are out of range quietly become
 * their default, so callers get a positive limit whatever the text held.
 */
#include "utils/env.h"

#include "utils/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QUrl>

#include <algorithm>

namespace env {
namespace {

struct State {
    // A key loaded with an empty value stays here and hides its default.
    QHash<QString, QString> values;
    QString baseUrl;
    QString aiBaseUrl;
    QString appcastUrl;
};

State& state()
{
    static State s;
    return s;
}

// The documented defaults of every setting. Server addresses have none: an
// unset address makes requests fail rather than reach a wrong server.
const QHash<QString, QString>& defaults()
{
    static const QHash<QString, QString> d {
        { QString::fromLatin1(kAnalyticsProjectId), QStringLiteral("kestrumapp") },
        { QString::fromLatin1(kLinkedinWebDomain), QStringLiteral("linkedin.com") },
        { QString::fromLatin1(kWhatsappClickToChatHost), QStringLiteral("wa.me") },
        { QString::fromLatin1(kMeetingLinkBase), QStringLiteral("https://meet.google.com/new") },
        { QString::fromLatin1(kWebsiteUrl), QStringLiteral("https://www.kestrum.com") },
        { QString::fromLatin1(kWebAppUrl), QStringLiteral("https://app.kestrum.com") },
        { QString::fromLatin1(kLeadFormCode), QStringLiteral("K7RM2Q") },
        { QString::fromLatin1(kVideoThumbnailBaseUrl), QStringLiteral("https://i.ytimg.com") },
        { QString::fromLatin1(kVideoEmbedBaseUrl), QStringLiteral("https://www.youtube.com/embed") },
        { QString::fromLatin1(kRequestTimeoutSeconds), QStringLiteral("30") },
        { QString::fromLatin1(kRequestDeadlineSeconds), QStringLiteral("120") },
        { QString::fromLatin1(kDownloadDeadlineSeconds), QStringLiteral("900") },
        { QString::fromLatin1(kMaxResponseMegabytes), QStringLiteral("8") },
        { QString::fromLatin1(kDebugLogging), QStringLiteral("false") },
    };
    return d;
}

QString unquote(QString v)
{
    v = v.trimmed();
    // The length check keeps a lone quote from counting as both ends. Blanks inside the pair stay,
    // and a value with unlike ends, such as "a', is kept as written.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

// Merges into what is already loaded: a repeated key takes its last value, and keys not named keep
// theirs. True means only that the text was not blank, even if no line held a setting.
bool loadText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    auto& values = state().values;
    const auto lines = text.split(u'\n');
    for (QString line : lines) {
        // Trimming also removes the CR that CR LF text leaves after the split.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        // The first "=" ends the key, so A=b=c stores "b=c" under A; a line without one, or with
        // nothing before it, is skipped.
        const auto eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        values.insert(line.left(eq).trimmed(), unquote(line.mid(eq + 1)));
    }
    return true;
}

bool loadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return loadText(QString::fromUtf8(f.readAll()));
}

QString defaultAssetPath()
{
    const QString fromEnv = qEnvironmentVariable("KESTRUM_ENV_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(app_paths::assetFolder()).filePath(QStringLiteral(".env"));
}

QString value(const char* key)
{
    const QString k = QString::fromLatin1(key);
    auto it = state().values.constFind(k);
    if (it != state().values.cend())
        return *it;
    return defaults().value(k);
}

void captureServerAddresses()
{
    state().baseUrl = value(kBaseUrl);
    state().aiBaseUrl = value(kAiBaseUrl);
    state().appcastUrl = value(kAppcastUrl);
}

const QString& baseUrl()
{
    return state().baseUrl;
}

const QString& aiBaseUrl()
{
    return state().aiBaseUrl;
}

const QString& appcastUrl()
{
    return state().appcastUrl;
}

namespace {

// Turns seconds into whole milliseconds: "2.5" gives 2500, and "0.0002" would be cut to 0 but is
// raised to 1. Written as !(seconds > 0), the test also sends NaN to the default, and the one-day
// limit keeps the product within int.
int millisecondsSetting(const char* key, int defaultMs)
{
    bool ok = false;
    const double seconds = value(key).trimmed().toDouble(&ok);
    // Up to a day; anything else is a typo, not a wish to wait for ever.
    if (!ok || !(seconds > 0) || seconds > 86400)
        return defaultMs;
    return std::max(1, int(seconds * 1000));
}

} // namespace

int requestTimeoutMs()
{
    return millisecondsSetting(kRequestTimeoutSeconds, 30000);
}

int requestDeadlineMs()
{
    return millisecondsSetting(kRequestDeadlineSeconds, 120000);
}

int downloadDeadlineMs()
{
    return millisecondsSetting(kDownloadDeadlineSeconds, 900000);
}

qint64 maxResponseBytes()
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    constexpr qint64 kDefault = 8 * kMegabyte;
    bool ok = false;
    const double megabytes = value(kMaxResponseMegabytes).trimmed().toDouble(&ok);
    // Up to 4 GB; anything larger is a typo.
    if (!ok || !(megabytes > 0) || megabytes > 4096)
        return kDefault;
    // The result needs 64 bits: the 4096 limit comes to 4,294,967,296 bytes. "0.5" gives 524,288.
    return std::max<qint64>(1, qint64(megabytes * double(kMegabyte)));
}

bool debugLogging()
{
    const QString v = value(kDebugLogging).trimmed().toLower();
    return v == u"true" || v == u"1" || v == u"yes" || v == u"on";
}

bool isSecureOrLoopback(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    if (url.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // Parses address literals only, with no name lookup, so a host name other than localhost gives
    // a null address and is refused over http.
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

// Reads the settings rather than the captured copies, so it does not depend on
// captureServerAddresses having run. Only the first unusable address is reported.
QString insecureServerAddressProblem()
{
    for (const char* key : { kBaseUrl, kAiBaseUrl }) {
        const QString address = value(key).trimmed();
        if (address.isEmpty() || isSecureOrLoopback(QUrl(address)))
            continue;
        return QStringLiteral("%1 must be an https:// address (plain http is allowed only for this machine): %2")
            .arg(QLatin1String(key), address);
    }
    return {};
}

void resetForTests()
{
    state() = State {};
}

} // namespace env
