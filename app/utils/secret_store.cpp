/*
 * Secrets are kept by key behind one coroutine interface with three forms: a hash in memory, a
 * JSON file that is read whole for each lookup and rewritten whole for a change, and the system
 * keychain, reached through one job per request. openSystemSecretStore() chooses between the last
 * two: it looks at the environment first, then tries a read, and takes the file when either fails.
 * The memory and file stores finish without suspending, while the keychain store waits for its
 * job's signal.
 */
#include "utils/secret_store.h"

#include "utils/json.h"
#include "utils/log.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <qt6keychain/keychain.h>

namespace {

// Values last as long as the object, and removing an absent key succeeds too.
class MemorySecretStore final : public SecretStore {
public:
    QString name() const override { return QStringLiteral("memory"); }
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        auto it = m_values.constFind(key);
        co_return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return true;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        m_values.remove(key);
        co_return true;
    }

private:
    QHash<QString, QString> m_values;
};

// Nothing is cached between calls: a change loads the file anew, alters one key and saves the
// whole set, so the other loaded keys are carried over.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(QString path)
        : m_path(std::move(path))
    {
    }
    QString name() const override { return QStringLiteral("file"); }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto values = load();
        auto it = values.constFind(key);
        co_return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        auto values = load();
        values.insert(key, value);
        co_return save(values);
    }
    QCoro::Task<bool> remove(QString key) override
    {
        auto values = load();
        // An absent key is already the wanted result, so the file is not rewritten.
        if (values.remove(key) == 0)
            co_return true;
        co_return save(values);
    }

private:
    // A file that is missing or cannot be opened gives an empty hash, so a first write needs no
    // setup. Values that are not strings are passed over, and the next save leaves them out.
    QHash<QString, QString> load() const
    {
        QHash<QString, QString> out;
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return out;
        if (auto obj = json::parseObject(f.readAll())) {
            for (const auto& kv : *obj)
                if (kv.value().is_string())
                    out.insert(json::toQString(kv.key()), json::toQString(kv.value().get_string()));
        }
        return out;
    }
    bool save(const QHash<QString, QString>& values) const
    {
        // QSaveFile does not create folders, and its temporary file stands beside the target.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        json::Object obj;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            obj[json::toJsonString(it.key())] = json::fromQString(it.value());
        // The target is replaced only in commit(), which also fails if an earlier write did; until
        // then the old file stays whole.
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Owner read/write only, before any byte is written.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(json::serialize(obj));
        if (!f.commit())
            return false;
        // The new values are already in place here; false means only that the mode could not be
        // set.
        return QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString m_path;
};

// A QKeychain job deletes itself through the event loop once it has finished, so the methods never
// delete it and read its result straight after the wait.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service)
        : m_service(std::move(service))
    {
    }
    QString name() const override { return QStringLiteral("keychain"); }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        if (job->error() != QKeychain::NoError)
            co_return std::nullopt;
        co_return job->textData();
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(value);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        co_return job->error() == QKeychain::NoError;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        // A missing entry counts as removed, as in the file store.
        co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    }

private:
    QString m_service;
};

} // namespace

std::unique_ptr<SecretStore> makeMemorySecretStore()
{
    return std::make_unique<MemorySecretStore>();
}

std::unique_ptr<SecretStore> makeFileSecretStore(const QString& path)
{
    return std::make_unique<FileSecretStore>(path);
}

std::unique_ptr<SecretStore> makeKeychainSecretStore(const QString& service)
{
    return std::make_unique<KeychainSecretStore>(service);
}

// Both texts are taken by value: they are used after a suspension, when a reference to a caller's
// temporary could dangle.
QCoro::Task<std::unique_ptr<SecretStore>> openSystemSecretStore(QString service, QString fallbackPath)
{
    if (!keychainServiceReachable()) {
        qCWarning(lcApp).noquote() << "No session bus for a keychain service; keeping the session in a file readable "
                                      "only by you:"
                                   << fallbackPath;
        co_return makeFileSecretStore(fallbackPath);
    }
    auto* probe = new QKeychain::ReadPasswordJob(service);
    // The entry need not exist: the read only shows whether a keychain answers, so EntryNotFound
    // is as good as a value. Any other error leads to the file.
    probe->setKey(QStringLiteral("probe"));
    probe->start();
    co_await qCoro(probe, &QKeychain::Job::finished);
    const auto error = probe->error();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return makeKeychainSecretStore(service);
    qCWarning(lcApp).noquote() << "No keychain service answered; keeping the session in a file readable only by you:"
                               << fallbackPath;
    co_return makeFileSecretStore(fallbackPath);
}

bool keychainServiceReachable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Either variable is enough for true, even if no bus is running; the probe then settles it.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With a runtime folder of "/run/user/1000" this looks for "/run/user/1000/bus"; it checks
    // that the path exists and does not connect.
    return !runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists();
#else
    return true;
#endif
}
