#pragma once

// The preferences store, the session keys and the process-wide session values.
//
// `SharedPref` reads and writes one key at a time. The two token keys never
// reach the preferences file: they live in memory and in the SecretStore
// (the keychain), written through in the background in the order given.
// A missing text reads as "", a missing integer as 0, a missing boolean as
// true (the only boolean is `isFirstLaunch`). Reads answer from memory; the
// preferences file and the box are written on the writing lane
// (write_lane::post), so a save never waits for the disk on the window's
// thread. `write_lane::waitForWrites()` waits until they have landed.

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <memory>

class SecretStore;

namespace prefkeys {
inline constexpr char userAccessTokenKey[] = "userAccessTokenKey";
inline constexpr char refreshTokenKey[] = "refreshTokenKey";
inline constexpr char userNameKey[] = "userNameKey";
inline constexpr char userEmailKey[] = "userEmailKey";
inline constexpr char userFormIdKey[] = "userFormIdKey";
inline constexpr char userFirstNameKey[] = "userFirstNameKey";
inline constexpr char userLastNameKey[] = "userLastNameKey";
inline constexpr char userContactKey[] = "userContactKey";
inline constexpr char businessNameKey[] = "businessNameKey";
inline constexpr char userBusinessIdKey[] = "userBusinessIdKey";
inline constexpr char userGroupKey[] = "userGroupKey";
inline constexpr char userIdKey[] = "userIdKey";
inline constexpr char partnerIdKey[] = "partnerIdKey";
inline constexpr char countTask[] = "countTask";
inline constexpr char isFirstLaunch[] = "isFirstLaunch";
inline constexpr char linkedinAuthUrl[] = "linkedin_auth_url";
inline constexpr char linkedinAuthUrlTs[] = "linkedin_auth_url_ts";
inline constexpr char linkedinAccountId[] = "linkedin_account_id";
} // namespace prefkeys

// Keys of the file-backed box.
namespace boxkeys {
inline constexpr char userIdKey[] = "userIdKey";
inline constexpr char partnerIdKey[] = "partnerIdKey";
inline constexpr char invitationCode[] = "invitationCode";
inline constexpr char contactHash[] = "contactHash";
inline constexpr char contactsSyncedKey[] = "contactsSyncedKey";
} // namespace boxkeys

class SharedPref {
public:
    static void saveString(const QString& key, const QString& value);
    static QString readString(const QString& key);
    static void saveInt(const QString& key, qint64 value);
    static qint64 readInt(const QString& key);
    static void saveBool(const QString& key, bool value);
    static bool readBool(const QString& key);
    static bool contains(const QString& key);
    // Removes every key, the secrets included.
    static void resetData();

    // Back ends. The default is a settings file in the configuration folder
    // and an in-memory secret store until start-up opens the system one.
    static void useSettingsFile(const QString& path);
    static void useMemoryBackend();
    static void setSecretStore(std::unique_ptr<SecretStore> store);
    // True until a store is chosen (start-up opens the system one then).
    static bool hasDefaultSecretStore();
    static SecretStore* secretStore();
    // Reads the stored tokens into memory (start-up).
    static QCoro::Task<> loadSecrets();
    // Waits until every secret written so far has reached the store.
    static QCoro::Task<> flushSecrets();
    static bool isSecretKey(const QString& key);
};

// In-memory copies of the session, read synchronously by screens. The
// tokens have one home, the secret keys of SharedPref; these read them.
struct Session {
    static QString accessToken();
    static QString refreshToken();
    static inline QString userName;
    static inline QString userEmail;
    static inline QString formId;
    static inline QString firstName;
    static inline QString lastName;
    static inline QString phoneNumber;
    static inline QString businessName;
    static inline QString businessId;
    static inline qint64 userId = 0;
    static inline qint64 partnerId = 0;
    static inline QString loginType; // "phone" or "email": the channel of the last code request

    // Everything but the tokens back to empty and 0 (SharedPref::resetData
    // removes those).
    static void clear();
};

// The file-backed key-value box (a small JSON file in the data folder).
class KeyValueBox {
public:
    // An empty path keeps the box in memory only.
    static void open(const QString& path);
    static QVariant read(const QString& key); // invalid when missing
    static void write(const QString& key, const QVariant& value);
    static void remove(const QString& key);
    static void erase();
    static bool isEmpty();
    static bool isOpen();
};
