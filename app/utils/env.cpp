#include "utils/env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace env {
namespace {

struct State {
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
        { QString::fromLatin1(kFaviconBaseUrl), QStringLiteral("https://www.google.com") },
        { QString::fromLatin1(kLinkedinWebDomain), QStringLiteral("linkedin.com") },
        { QString::fromLatin1(kWhatsappClickToChatHost), QStringLiteral("wa.me") },
        { QString::fromLatin1(kWebsiteUrl), QStringLiteral("https://www.kestrum.com") },
        { QString::fromLatin1(kWebAppUrl), QStringLiteral("https://app.kestrum.com") },
        { QString::fromLatin1(kLeadFormCode), QStringLiteral("K7RM2Q") },
    };
    return d;
}

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

bool loadText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    auto& values = state().values;
    const auto lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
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
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/.env"));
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

void resetForTests()
{
    state() = State {};
}

} // namespace env
