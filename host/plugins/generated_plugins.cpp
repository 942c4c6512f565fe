/*
 * Fills the plug-in registry with the desktop's handlers. RegisterGeneratedPlugins() adds one
 * object per channel name: either a table from method names to handlers or a stub that answers
 * each call with "not available". A call brings a method name and a map of arguments, and its
 * outcome travels back as a ChannelReply, failures included. Plain functions pass through sync()
 * to fit the coroutine signature, while the keychain handlers are coroutines themselves. An
 * argument missing from the map reads as an empty value, not as an error.
 */
#include "generated_plugins.h"

#include "core/plugin_registry.h"
#include "utils/link_launcher.h"
#include "utils/secret_store.h"
#include "utils/shared_pref.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace {

using Handler = std::function<QCoro::Task<ChannelReply>(const QVariantMap&)>;

// A plug-in made of named methods.
class MethodPlugin : public PlatformPlugin {
public:
    // The table is fixed here and not changed afterwards, so an iterator into it stays valid while
    // a handler is suspended.
    MethodPlugin(QString name, QHash<QString, Handler> methods)
        : m_name(std::move(name))
        , m_methods(std::move(methods))
    {
    }
    QString name() const override { return m_name; }
    QCoro::Task<ChannelReply> invoke(QString method, QVariantMap arguments) override
    {
        auto it = m_methods.constFind(method);
        if (it == m_methods.cend())
            co_return ChannelReply::unknownMethod(m_name, method);
        // Handlers take the map by reference. It stays alive across their suspensions because
        // `arguments` is a by-value parameter kept in this coroutine's frame, which waits here for
        // the handler. The handler itself lives in `m_methods`, so the plug-in must outlive the
        // call.
        co_return co_await (*it)(arguments);
    }

private:
    QString m_name;
    QHash<QString, Handler> m_methods;
};

// A facility this platform does not have: every call says so.
class UnavailablePlugin : public PlatformPlugin {
public:
    explicit UnavailablePlugin(QString name)
        : m_name(std::move(name))
    {
    }
    QString name() const override { return m_name; }
    bool isAvailable() const override { return false; }
    QCoro::Task<ChannelReply> invoke(QString, QVariantMap) override { co_return ChannelReply::notAvailable(m_name); }

private:
    QString m_name;
};

// The wrapped function runs to its end without suspending, so a handler that opens a file dialog
// returns only once the dialog is closed.
Handler sync(std::function<ChannelReply(const QVariantMap&)> fn)
{
    return [fn = std::move(fn)](const QVariantMap& args) -> QCoro::Task<ChannelReply> { co_return fn(args); };
}

// The application's one link check and hand-off.
ChannelReply openUrl(const QVariantMap& args)
{
    const QUrl url(args.value(QStringLiteral("url")).toString());
    // The check stands before the hand-off, so a refused link never reaches launch(). Both
    // openRelease and the url_launcher channel come through here.
    if (!LinkLauncher::isAllowed(url))
        return ChannelReply::failure(QStringLiteral("This link cannot be opened"));
    return LinkLauncher::launch(url) ? ChannelReply::success(true)
                                     : ChannelReply::failure(QStringLiteral("No application opens this link"));
}

ChannelReply saveFile(const QVariantMap& args)
{
    const QString suggested = args.value(QStringLiteral("fileName")).toString();
    const QString filter = args.value(QStringLiteral("filter")).toString();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString path = QFileDialog::getSaveFileName(
        nullptr, args.value(QStringLiteral("title")).toString(), QDir(dir).filePath(suggested), filter);
    // Cancelling is not an error: the reply is a success without a value, where a saved file gives
    // its path.
    if (path.isEmpty())
        return ChannelReply::success(); // cancelled
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed save
    // leaves an existing file as it was. A failed write() is remembered and makes commit() return
    // false, which is why its result is not tested.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ChannelReply::failure(file.errorString());
    file.write(args.value(QStringLiteral("bytes")).toByteArray());
    if (!file.commit())
        return ChannelReply::failure(file.errorString());
    return ChannelReply::success(path);
}

ChannelReply pickFiles(const QVariantMap& args)
{
    const QString filter = args.value(QStringLiteral("filter")).toString();
    const QStringList paths = args.value(QStringLiteral("multiple")).toBool()
        ? QFileDialog::getOpenFileNames(nullptr, args.value(QStringLiteral("title")).toString(), {}, filter)
        : QStringList { QFileDialog::getOpenFileName(
            nullptr, args.value(QStringLiteral("title")).toString(), {}, filter) };
    // A cancelled single choice gives a list holding one empty string. Dropping empty entries
    // turns that into an empty list, the same as a cancelled multiple choice.
    QStringList chosen;
    for (const QString& p : paths)
        if (!p.isEmpty())
            chosen << p;
    return ChannelReply::success(chosen);
}

ChannelReply pickImage(const QVariantMap&)
{
    const QString path = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Choose an image"), {}, QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)"));
    // The reply is one path, not a list, and an empty string when the dialog was cancelled.
    return ChannelReply::success(path);
}

// E-mail with attachments through xdg-email where present, else a mailto: link.
ChannelReply composeEmail(const QVariantMap& args)
{
    const QStringList to = args.value(QStringLiteral("recipients")).toStringList();
    const QString subject = args.value(QStringLiteral("subject")).toString();
    const QString body = args.value(QStringLiteral("body")).toString();
    const QStringList attachments = args.value(QStringLiteral("attachments")).toStringList();
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdg.isEmpty()) {
        // The arguments go to the program as a list without a shell, so spaces, quotes and line
        // breaks in the subject or body need no escaping.
        QStringList argv { QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"),
            body };
        for (const QString& a : attachments)
            argv << QStringLiteral("--attach") << a;
        argv << to;
        // True means that xdg-email was started, not that a message was sent. If it does not
        // start, the mailto: link below is tried.
        if (QProcess::startDetached(xdg, argv))
            return ChannelReply::success(true);
    }
    // The link carries recipients, subject and body; attachments travel only by way of xdg-email.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to.join(u','));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), subject);
    q.addQueryItem(QStringLiteral("body"), body);
    url.setQuery(q);
    return QDesktopServices::openUrl(url) ? ChannelReply::success(true)
                                          : ChannelReply::failure(QStringLiteral("No e-mail application found"));
}

ChannelReply showNotification(const QVariantMap& args)
{
    const QString title = args.value(QStringLiteral("title")).toString();
    const QString body = args.value(QStringLiteral("body")).toString();
    const uint id = args.value(QStringLiteral("id")).toUInt();
    QDBusInterface notifications(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QDBusConnection::sessionBus());
    if (notifications.isValid()) {
        // The argument types make up the D-Bus signature, so `id` has to stay a uint and the
        // timeout an int. An id of 0, also what a missing argument gives, asks for a new
        // notification, another id replaces that one, and -1 leaves the timeout to the service.
        QDBusReply<uint> reply = notifications.call(QStringLiteral("Notify"), QCoreApplication::applicationName(), id,
            QString(), title, body, QStringList(), QVariantMap(), -1);
        if (reply.isValid())
            return ChannelReply::success(reply.value());
    }
    // Reached when no service is on the session bus or when its reply was an error.
    if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
        // Made on first use and kept for later calls, so repeated messages share one tray icon.
        // The application object owns it.
        static QSystemTrayIcon* tray = new QSystemTrayIcon(QCoreApplication::instance());
        tray->show();
        tray->showMessage(title, body);
        return ChannelReply::success(id);
    }
    return ChannelReply::failure(QStringLiteral("No notification service answered"));
}

// Sharing: the files go to a folder of their own, opened with the default application.
ChannelReply shareFiles(const QVariantMap& args)
{
    auto* dir = new QTemporaryDir(QDir::temp().filePath(QStringLiteral("kestrum-share-XXXXXX")));
    // The folder must outlive this object, because the application that opens it reads the files
    // after this function has returned.
    dir->setAutoRemove(false);
    if (!dir->isValid()) {
        delete dir;
        return ChannelReply::failure(QStringLiteral("Could not prepare the files to share"));
    }
    for (const QString& path : args.value(QStringLiteral("files")).toStringList())
        QFile::copy(path, QDir(dir->path()).filePath(QFileInfo(path).fileName()));
    // The path is copied out before the object that holds it is deleted.
    const QString folder = dir->path();
    delete dir;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? ChannelReply::success(folder)
                                                                  : ChannelReply::failure(folder);
}

QCoro::Task<ChannelReply> secureRead(const QVariantMap& args)
{
    // Each call makes its own store, which stays alive in the coroutine frame until the awaited
    // answer is there.
    auto store = makeKeychainSecretStore(QStringLiteral("Kestrum"));
    const auto v = co_await store->read(args.value(QStringLiteral("key")).toString());
    // An empty result is still a success and carries a null value, so the caller has to look at
    // the value and not only at the outcome.
    co_return ChannelReply::success(v ? QVariant(*v) : QVariant());
}

QCoro::Task<ChannelReply> secureWrite(const QVariantMap& args)
{
    auto store = makeKeychainSecretStore(QStringLiteral("Kestrum"));
    const bool ok = co_await store->write(
        args.value(QStringLiteral("key")).toString(), args.value(QStringLiteral("value")).toString());
    co_return ok ? ChannelReply::success(true) : ChannelReply::failure(QStringLiteral("The keychain did not answer"));
}

QCoro::Task<ChannelReply> secureDelete(const QVariantMap& args)
{
    auto store = makeKeychainSecretStore(QStringLiteral("Kestrum"));
    const bool ok = co_await store->remove(args.value(QStringLiteral("key")).toString());
    co_return ok ? ChannelReply::success(true) : ChannelReply::failure(QStringLiteral("The keychain did not answer"));
}

} // namespace

// The names given here are the ones each plug-in reports through name(), so renaming one changes
// the channel its callers must use.
void RegisterGeneratedPlugins(PluginRegistry& registry)
{
    auto add = [&registry](std::unique_ptr<PlatformPlugin> p) { registry.registerPlugin(std::move(p)); };
    auto methods = [&](const char* name, QHash<QString, Handler> m) {
        add(std::make_unique<MethodPlugin>(QString::fromLatin1(name), std::move(m)));
    };
    // These names are registered all the same, so a call to one gets a clear "not available"
    // answer from the plug-in itself.
    auto unavailable = [&](const char* name) { add(std::make_unique<UnavailablePlugin>(QString::fromLatin1(name))); };

    // 1. Self-update: the library reads the feed itself; the plug-in only
    // hands a release page to the system (never runs a download).
    methods("self_update", { { QStringLiteral("openRelease"), sync(openUrl) } });
    methods("file_picker",
        { { QStringLiteral("pickFiles"), sync(pickFiles) }, { QStringLiteral("saveFile"), sync(saveFile) } });
    methods("file_selector", { { QStringLiteral("openImage"), sync(pickImage) } });
    unavailable("cloud_analytics");
    unavailable("cloud_auth");
    unavailable("cloud_core");
    unavailable("cloud_messaging");
    unavailable("device_contacts");
    methods("email_composer", { { QStringLiteral("send"), sync(composeEmail) } });
    unavailable("in_app_browser"); // the screens use the web view plug-in
    methods("phone_numbers", { { QStringLiteral("normalize"), sync([](const QVariantMap& a) {
                                    QString digits;
                                    for (QChar c : a.value(QStringLiteral("number")).toString())
                                        if (c.isDigit() || (c == u'+' && digits.isEmpty()))
                                            digits += c;
                                    return ChannelReply::success(digits);
                                }) } });
    methods("local_notifications", { { QStringLiteral("show"), sync(showNotification) } });
    // These handlers are coroutines already and go into the table without sync().
    methods("secure_storage",
        { { QStringLiteral("read"), secureRead }, { QStringLiteral("write"), secureWrite },
            { QStringLiteral("delete"), secureDelete } });
    unavailable("external_sign_in");
    methods("package_info",
        { { QStringLiteral("version"),
              sync([](const QVariantMap&) { return ChannelReply::success(QStringLiteral(KESTRUM_VERSION)); }) },
            { QStringLiteral("appName"), sync([](const QVariantMap&) {
                 // Read at each call from the running application, while the version above is
                 // fixed when the program is built.
                 return ChannelReply::success(QCoreApplication::applicationName());
             }) } });
    methods("share", { { QStringLiteral("shareFiles"), sync(shareFiles) } });
    methods("preferences",
        { { QStringLiteral("getString"), sync([](const QVariantMap& a) {
               const QString key = a.value(QStringLiteral("key")).toString();
               // The session's secrets are not handed out over a channel.
               if (SharedPref::isSecretKey(key))
                   return ChannelReply::failure(QStringLiteral("This key is not readable here"));
               return ChannelReply::success(SharedPref::readString(key));
           }) },
            { QStringLiteral("setString"), sync([](const QVariantMap& a) {
                 const QString key = a.value(QStringLiteral("key")).toString();
                 // The same test as for reading, made before anything is stored, so a channel call
                 // cannot replace a session secret either.
                 if (SharedPref::isSecretKey(key))
                     return ChannelReply::failure(QStringLiteral("This key is not writable here"));
                 SharedPref::saveString(key, a.value(QStringLiteral("value")).toString());
                 return ChannelReply::success(true);
             }) } });
    unavailable("sql_database"); // images are cached by the network disk cache instead
    methods("url_launcher", { { QStringLiteral("launch"), sync(openUrl) } });
    methods("web_view",
        { { QStringLiteral("isSupported"), sync([](const QVariantMap&) { return ChannelReply::success(true); }) } });
}
