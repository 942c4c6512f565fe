#pragma once

// Where the session's secrets (access and refresh tokens) are kept: the
// system keychain, or, where no keychain service answers, a file of its own
// readable only by the user (mode 0600). Tests use the in-memory store.

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QString name() const = 0;
    // nullopt when the key is missing or the store cannot be read.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

std::unique_ptr<SecretStore> makeMemorySecretStore();
std::unique_ptr<SecretStore> makeFileSecretStore(const QString& path);
std::unique_ptr<SecretStore> makeKeychainSecretStore(const QString& service);

// The keychain when it answers a probe; otherwise the 0600 file at
// `fallbackPath`, with one warning line.
QCoro::Task<std::unique_ptr<SecretStore>> openSystemSecretStore(QString service, QString fallbackPath);

// Whether a keychain service could answer at all. On Linux it is reached over
// the D-Bus session bus, and without one (no bus address, no bus socket in the
// runtime folder, no display to start one from) the probe can only fail, after
// tens of milliseconds of the start-up. Elsewhere always true.
bool keychainServiceReachable();
