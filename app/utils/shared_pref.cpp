#include "utils/shared_pref.h"

#include "utils/json.h"
#include "utils/log.h"
#include "utils/write_lane.h"
#include "utils/secret_store.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <deque>
#include <optional>

namespace {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual QVariant get(const QString& key) const = 0;
    virtual void set(const QString& key, const QVariant& v) = 0;
    virtual void clear() = 0;
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The preferences and the box hold the user's e-mail, phone and ids: their
// files are the user's alone (0600), like the session file. A save through
// QSaveFile keeps the mode of the file it replaces, so the file is made with
// that mode before the first write, and an older, wider one is narrowed.
QString ownerOnlyFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.exists() && !f.open(QIODevice::WriteOnly, kOwnerOnly))
        qCWarning(lcApp).noquote() << "Could not create the file" << path;
    f.close();
    QFile::setPermissions(path, kOwnerOnly);
    return path;
}

// Whether `stored` (as the preferences file gives it back) is `v`: the file
// gives numbers and flags back as text.
bool holds(const QVariant& stored, const QVariant& v)
{
    if (stored == v)
        return true;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return stored.typeId() == QMetaType::QString && stored.toString() == v.toString();
    default:
        return false;
    }
}

// The text of an INI value as the settings writer escapes it: quoted parts,
// backslash escapes (\n, \xHHHH, octal) and, outside quotes, commas between
// the items of a list.
QStringList iniItems(QStringView value)
{
    QStringList items;
    QString item;
    bool quoted = false;
    bool any = false;
    const auto hexValue = [](QChar c) {
        const char16_t u = c.toLower().unicode();
        return u >= '0' && u <= '9' ? int(u - '0') : u >= 'a' && u <= 'f' ? int(u - 'a' + 10) : -1;
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (c == u',' && !quoted) {
            items.append(any ? item : item.trimmed());
            item.clear();
            any = false;
        } else if (c == u'\\' && i + 1 < value.size()) {
            const QChar e = value[++i];
            switch (e.unicode()) {
            case 'a':
                item += u'\a';
                break;
            case 'b':
                item += u'\b';
                break;
            case 'f':
                item += u'\f';
                break;
            case 'n':
                item += u'\n';
                break;
            case 'r':
                item += u'\r';
                break;
            case 't':
                item += u'\t';
                break;
            case 'v':
                item += u'\v';
                break;
            case 'x': {
                char16_t code = 0;
                int digits = 0;
                for (; digits < 4 && i + 1 < value.size() && hexValue(value[i + 1]) >= 0; ++digits)
                    code = char16_t(code * 16 + hexValue(value[++i]));
                item += QChar(code);
                break;
            }
            default:
                if (e >= u'0' && e <= u'7') {
                    char16_t code = char16_t(e.unicode() - '0');
                    for (int digits = 1;
                         digits < 3 && i + 1 < value.size() && value[i + 1] >= u'0' && value[i + 1] <= u'7'; ++digits)
                        code = char16_t(code * 8 + (value[++i].unicode() - '0'));
                    item += QChar(code);
                } else {
                    item += e; // \" \' \\ \?
                }
            }
        } else if (quoted || !c.isSpace() || !item.isEmpty()) {
            item += c;
        }
    }
    items.append(any ? item : item.trimmed());
    return items;
}

// One item as the settings writer stored it: "@@…" is a text that starts
// with "@", "@ByteArray(…)" bytes; any other "@…(…)" form is a serialised
// value, which the program never writes and never decodes (its length
// fields could ask for any amount of memory): it reads as missing.
QVariant iniItem(const QString& item)
{
    if (!item.startsWith(u'@'))
        return item;
    if (item.startsWith(u"@@"))
        return item.mid(1);
    if (item.startsWith(u"@ByteArray(") && item.endsWith(u')'))
        return item.mid(11, item.size() - 12).toLatin1();
    return {};
}

// The preferences file's values, read by the program itself: texts, lists
// of texts and bytes, never more than the file holds.
QHash<QString, QVariant> readIniFile(const QString& path)
{
    QHash<QString, QVariant> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QString text = QString::fromUtf8(file.readAll());
    QString section;
    const auto unescapedKey = [](QStringView key) {
        QByteArray bytes;
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (key[i] == u'%' && i + 2 < key.size() && key[i + 1] != u'U') {
                bool ok = false;
                const int byte = key.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    bytes += char(byte);
                    i += 2;
                    continue;
                }
            }
            if (key[i] == u'%' && i + 5 < key.size() && key[i + 1] == u'U') {
                bool ok = false;
                const int code = key.mid(i + 2, 4).toInt(&ok, 16);
                if (ok) {
                    bytes += QString(QChar(char16_t(code))).toUtf8();
                    i += 5;
                    continue;
                }
            }
            bytes += key[i] == u'\\' ? QByteArray("/") : QString(key[i]).toUtf8();
        }
        return QString::fromUtf8(bytes);
    };
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n).trimmed();
        // A value the writer continued on the next line, joined in place: a
        // copy of the line so far for each continuation made a file of
        // 50,000 of them take seconds.
        while (line.endsWith(u'\\') && n + 1 < lines.size()) {
            line.chop(1);
            line += QStringView(lines.at(++n)).trimmed();
        }
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = unescapedKey(QStringView(line).mid(1, line.size() - 2).trimmed());
            if (section.compare(u"General", Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = unescapedKey(QStringView(line).left(equals).trimmed());
        const QStringList items = iniItems(QStringView(line).mid(equals + 1));
        QVariant value;
        if (items.size() == 1) {
            value = iniItem(items.first());
        } else {
            QVariantList list;
            for (const QString& item : items)
                list.append(iniItem(item));
            value = list;
        }
        if (value.isValid())
            values.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return values;
}

// The file's values are read once, when the backend is made, and kept
// here: a read never waits on the file. A change is kept here at once and
// written to the file on the writing lane (utils/write_lane.h): a save
// replaces the file and waits for the disk, and a signed-in start stores a
// whole profile, key by key. Changes given while a write is waiting to run
// go with it, in their order, in one save.
class SettingsBackend final : public PrefsBackend {
public:
    explicit SettingsBackend(const QString& path)
        : m_path(ownerOnlyFile(path))
    {
        m_values = readIniFile(m_path);
    }
    // What was given reaches the file before another backend reads it.
    ~SettingsBackend() override { write_lane::waitForWrites(); }

    QVariant get(const QString& key) const override { return m_values.value(key); }
    // A value the file holds already is not written again: a signed-in
    // start stores the same profile it stored the last time.
    void set(const QString& key, const QVariant& v) override
    {
        if (const auto it = m_values.constFind(key); it != m_values.cend() && holds(*it, v))
            return;
        m_values.insert(key, v);
        queue({ key, v });
    }
    void clear() override
    {
        m_values.clear();
        queue({ std::nullopt, {} });
    }

private:
    struct Change {
        std::optional<QString> key; // none: every key removed
        QVariant value;
    };
    // The changes not yet taken by a write, shared with the lane.
    struct Pending {
        QMutex mutex;
        QList<Change> changes;
    };

    void queue(Change change)
    {
        bool first = false;
        {
            const QMutexLocker lock(&m_pending->mutex);
            first = m_pending->changes.isEmpty();
            m_pending->changes.append(std::move(change));
        }
        // A write already waiting takes this change too.
        if (first)
            write_lane::post([path = m_path, pending = m_pending] { write(path, *pending); });
    }

    // On the writing lane.
    static void write(const QString& path, Pending& pending)
    {
        QList<Change> changes;
        {
            const QMutexLocker lock(&pending.mutex);
            changes.swap(pending.changes);
        }
        QSettings file(path, QSettings::IniFormat);
        for (const Change& c : std::as_const(changes)) {
            if (c.key)
                file.setValue(*c.key, c.value);
            else
                file.clear();
        }
        file.sync();
        if (file.status() != QSettings::NoError)
            qCWarning(lcApp).noquote() << "Could not write the preferences file" << path;
        // Where the save fell back to writing in place, the mode is set again.
        QFile::setPermissions(path, kOwnerOnly);
    }

    QString m_path;
    QHash<QString, QVariant> m_values;
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
};

class MemoryBackend final : public PrefsBackend {
public:
    QVariant get(const QString& key) const override { return m_values.value(key); }
    void set(const QString& key, const QVariant& v) override { m_values.insert(key, v); }
    void clear() override { m_values.clear(); }

private:
    QHash<QString, QVariant> m_values;
};

struct PendingSecret {
    QString key;
    std::optional<QString> value; // nullopt: remove
};

struct SharedPrefState {
    std::unique_ptr<PrefsBackend> prefs;
    std::unique_ptr<SecretStore> secrets = makeMemorySecretStore();
    bool secretsChosen = false;
    QHash<QString, QString> secretCache;
    std::deque<PendingSecret> pending;
    bool writing = false;
};

SharedPrefState& stateSharedPref()
{
    static SharedPrefState s;
    return s;
}

PrefsBackend& prefs()
{
    auto& s = stateSharedPref();
    if (!s.prefs) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        s.prefs = std::make_unique<SettingsBackend>(QDir(dir).filePath(QStringLiteral("preferences.ini")));
    }
    return *s.prefs;
}

// Writes the queued secrets one after another, in the order they were given.
QCoro::Task<> drainSecrets()
{
    auto& s = stateSharedPref();
    if (s.writing)
        co_return;
    s.writing = true;
    while (!s.pending.empty()) {
        PendingSecret next = std::move(s.pending.front());
        s.pending.pop_front();
        SecretStore* store = s.secrets.get();
        bool ok = false;
        if (next.value)
            ok = co_await store->write(next.key, *next.value);
        else
            ok = co_await store->remove(next.key);
        if (!ok)
            qCWarning(lcApp).noquote() << "Could not write the secret" << next.key << "to the" << store->name()
                                       << "store";
    }
    s.writing = false;
}

void queueSecret(const QString& key, std::optional<QString> value)
{
    stateSharedPref().pending.push_back({ key, std::move(value) });
    drainSecrets(); // runs in the background; flushSecrets() waits for it
}

} // namespace

namespace {
// The tokens, and the LinkedIn sign-in address with its time stamp: that
// address opens the provider's page for this user, so it is kept like one.
constexpr const char* kSecretPrefKeys[] = { prefkeys::userAccessTokenKey, prefkeys::refreshTokenKey,
    prefkeys::linkedinAuthUrl, prefkeys::linkedinAuthUrlTs };
} // namespace

bool SharedPref::isSecretKey(const QString& key)
{
    for (const char* k : kSecretPrefKeys)
        if (key == QLatin1String(k))
            return true;
    return false;
}

void SharedPref::saveString(const QString& key, const QString& value)
{
    if (isSecretKey(key)) {
        stateSharedPref().secretCache.insert(key, value);
        queueSecret(key, value);
        return;
    }
    prefs().set(key, value);
}

QString SharedPref::readString(const QString& key)
{
    if (isSecretKey(key))
        return stateSharedPref().secretCache.value(key);
    const QVariant v = prefs().get(key);
    return v.isValid() ? v.toString() : QString();
}

void SharedPref::saveInt(const QString& key, qint64 value)
{
    prefs().set(key, value);
}

qint64 SharedPref::readInt(const QString& key)
{
    const QVariant v = prefs().get(key);
    return v.isValid() ? v.toLongLong() : 0;
}

void SharedPref::saveBool(const QString& key, bool value)
{
    prefs().set(key, value);
}

bool SharedPref::readBool(const QString& key)
{
    const QVariant v = prefs().get(key);
    return v.isValid() ? v.toBool() : true;
}

bool SharedPref::contains(const QString& key)
{
    if (isSecretKey(key))
        return stateSharedPref().secretCache.contains(key);
    return prefs().get(key).isValid();
}

void SharedPref::resetData()
{
    prefs().clear();
    auto& cache = stateSharedPref().secretCache;
    cache.clear();
    for (const char* key : kSecretPrefKeys)
        queueSecret(QString::fromLatin1(key), std::nullopt);
}

void SharedPref::useSettingsFile(const QString& path)
{
    // The old backend's writes land before the new one reads the file.
    stateSharedPref().prefs.reset();
    stateSharedPref().prefs = std::make_unique<SettingsBackend>(path);
}

void SharedPref::useMemoryBackend()
{
    auto& s = stateSharedPref();
    s.prefs = std::make_unique<MemoryBackend>();
    s.secrets = makeMemorySecretStore();
    s.secretsChosen = true;
    s.secretCache.clear();
    s.pending.clear();
}

void SharedPref::setSecretStore(std::unique_ptr<SecretStore> store)
{
    stateSharedPref().secrets = store ? std::move(store) : makeMemorySecretStore();
    stateSharedPref().secretsChosen = true;
}

bool SharedPref::hasDefaultSecretStore()
{
    return !stateSharedPref().secretsChosen;
}

SecretStore* SharedPref::secretStore()
{
    return stateSharedPref().secrets.get();
}

QCoro::Task<> SharedPref::loadSecrets()
{
    for (const char* key : kSecretPrefKeys) {
        const QString k = QString::fromLatin1(key);
        const auto v = co_await stateSharedPref().secrets->read(k);
        if (v)
            stateSharedPref().secretCache.insert(k, *v);
        else
            stateSharedPref().secretCache.remove(k);
    }
}

QCoro::Task<> SharedPref::flushSecrets()
{
    while (stateSharedPref().writing || !stateSharedPref().pending.empty()) {
        if (!stateSharedPref().writing)
            drainSecrets();
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
}

QString Session::accessToken()
{
    return SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey));
}

QString Session::refreshToken()
{
    return SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey));
}

void Session::clear()
{
    userName.clear();
    userEmail.clear();
    formId.clear();
    firstName.clear();
    lastName.clear();
    phoneNumber.clear();
    businessName.clear();
    businessId.clear();
    userId = 0;
    partnerId = 0;
    loginType.clear();
}

// ---- KeyValueBox ----

namespace {

// The box's text not yet taken by a write, shared with the writing lane.
struct PendingBox {
    QMutex mutex;
    std::optional<QByteArray> text;
};

struct BoxState {
    QString path;
    json::Object values;
    bool loaded = false;
    std::shared_ptr<PendingBox> pending = std::make_shared<PendingBox>();
};

BoxState& boxSharedPref()
{
    static BoxState b;
    return b;
}

// On the writing lane: the box as it was when saved.
void writeBox(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        qCWarning(lcApp).noquote() << "Could not open the box file" << path;
        return;
    }
    f.setPermissions(kOwnerOnly);
    f.write(text);
    if (!f.commit())
        qCWarning(lcApp).noquote() << "Could not write the box file" << path;
    QFile::setPermissions(path, kOwnerOnly);
}

// The box's text is made here and written on the writing lane (a save
// waits for the disk); saves given while one is waiting to run leave only
// the last to write.
void saveBox()
{
    auto& b = boxSharedPref();
    if (b.path.isEmpty())
        return;
    bool first = false;
    {
        const QMutexLocker lock(&b.pending->mutex);
        first = !b.pending->text;
        b.pending->text = json::serialize(b.values);
    }
    if (!first)
        return;
    write_lane::post([path = b.path, pending = b.pending] {
        std::optional<QByteArray> text;
        {
            const QMutexLocker lock(&pending->mutex);
            text.swap(pending->text);
        }
        if (text)
            writeBox(path, *text);
    });
}

} // namespace

void KeyValueBox::open(const QString& path)
{
    // What was saved reaches the file before it is read again.
    write_lane::waitForWrites();
    auto& b = boxSharedPref();
    b.path = path;
    b.values.clear();
    b.loaded = true;
    if (path.isEmpty())
        return;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        if (auto obj = json::parseObject(f.readAll()))
            b.values = std::move(*obj);
        else
            qCWarning(lcApp).noquote() << "The box file is not readable; starting with an empty box";
    }
}

QVariant KeyValueBox::read(const QString& key)
{
    const auto& values = boxSharedPref().values;
    auto it = values.find(json::toJsonString(key));
    if (it == values.end())
        return {};
    const auto& v = it->value();
    switch (v.kind()) {
    case boost::json::kind::bool_:
        return v.get_bool();
    case boost::json::kind::int64:
        return QVariant::fromValue(v.get_int64());
    case boost::json::kind::uint64:
        return QVariant::fromValue(qint64(v.get_uint64()));
    case boost::json::kind::double_:
        return v.get_double();
    case boost::json::kind::string:
        return json::toQString(v.get_string());
    default:
        return {};
    }
}

void KeyValueBox::write(const QString& key, const QVariant& value)
{
    json::Value v;
    switch (value.typeId()) {
    case QMetaType::Bool:
        v = value.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        v = value.toLongLong();
        break;
    case QMetaType::Double:
        v = value.toDouble();
        break;
    default:
        v = json::fromQString(value.toString());
    }
    json::Object& values = boxSharedPref().values;
    const boost::json::string name = json::toJsonString(key);
    // The same value again leaves the file as it is (a write waits for the disk).
    if (const json::Value* held = values.if_contains(name); held && *held == v)
        return;
    values[name] = std::move(v);
    saveBox();
}

void KeyValueBox::remove(const QString& key)
{
    if (boxSharedPref().values.erase(json::toJsonString(key)))
        saveBox();
}

void KeyValueBox::erase()
{
    boxSharedPref().values.clear();
    saveBox();
}

bool KeyValueBox::isOpen()
{
    return boxSharedPref().loaded;
}

bool KeyValueBox::isEmpty()
{
    return boxSharedPref().values.empty();
}
