/*
 * Exercises the stored state of the program: preferences in an INI file, tokens in a secret store,
 * and a JSON box of keyed values. Reads are answered from memory, while file writes are queued on
 * one background lane, so a test that looks at a file first waits for the lane or for the secrets
 * to be flushed. Reopening the same path stands for the next start and proves that a value came
 * from disk. Several tests hold the lane on purpose to see what has not been written yet.
 */
#include "utils/secret_store.h"
#include "utils/shared_pref.h"
#include "utils/write_lane.h"

#include "../support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace testing_support;

// SharedPref, KeyValueBox and Session are reached through static calls, so their state outlives a
// test. Resetting on both sides keeps a test from seeing values or file paths left by the one
// before, and leaves none to the next.
class SharedPrefTest : public ::testing::Test {
protected:
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
};

TEST_F(SharedPrefTest, missingKeysReadAsTheirDefaults)
{
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)), QString());
    EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::userIdKey)), 0);
    // The call passes no default, so the true comes from SharedPref itself: an absent entry means
    // the first launch has not happened yet.
    EXPECT_TRUE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
    EXPECT_FALSE(KeyValueBox::read(QString::fromLatin1(boxkeys::partnerIdKey)).isValid());
}

TEST_F(SharedPrefTest, tokensGoToTheSecretStoreNeverToThePreferencesFile)
{
    QTemporaryDir dir;
    const QString prefsPath = dir.filePath(QStringLiteral("prefs.ini"));
    SharedPref::useSettingsFile(prefsPath);
    // The store is set before the first save, so both tokens land in the one that is read back
    // below.
    SharedPref::setSecretStore(makeMemorySecretStore());
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), QStringLiteral("access-secret"));
    SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), QStringLiteral("refresh-secret"));
    SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Ada"));
    // Secrets and preferences are awaited separately. Without both waits the file might be read
    // too early, and the search for leaked tokens would pass on a file not yet written.
    await(SharedPref::flushSecrets());
    write_lane::waitForWrites();

    QFile f(prefsPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray onDisk = f.readAll();
    EXPECT_TRUE(onDisk.contains("Ada"));
    // Both token values contain the word "secret", so this one search covers the two of them.
    EXPECT_FALSE(onDisk.contains("secret"));
    EXPECT_EQ(await(SharedPref::secretStore()->read(QString::fromLatin1(prefkeys::refreshTokenKey))),
        QStringLiteral("refresh-secret"));

    // A reset has to clear both places: the refresh token in the store and the user name in the
    // preferences.
    SharedPref::resetData();
    await(SharedPref::flushSecrets());
    EXPECT_FALSE(await(SharedPref::secretStore()->read(QString::fromLatin1(prefkeys::refreshTokenKey))));
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QString());
}

TEST_F(SharedPrefTest, theSessionReadsTheTokensFromTheirOneStore)
{
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), QStringLiteral("a1"));
    SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), QStringLiteral("r1"));
    // Nothing is flushed between saving and reading, so the session has to see a token before its
    // write to the store has been awaited.
    EXPECT_EQ(Session::accessToken(), QStringLiteral("a1"));
    EXPECT_EQ(Session::refreshToken(), QStringLiteral("r1"));
    // A new access token (a refresh) is what the session reads at once.
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), QStringLiteral("a2"));
    EXPECT_EQ(Session::accessToken(), QStringLiteral("a2"));
    // Removing the stored tokens leaves no copy behind.
    SharedPref::resetData();
    EXPECT_EQ(Session::accessToken(), QString());
    EXPECT_EQ(Session::refreshToken(), QString());
}

TEST_F(SharedPrefTest, theFileFallbackIsReadableOnlyByTheUserAndSurvivesReopening)
{
    QTemporaryDir dir;
    // The "secrets" directory does not exist yet, so the store has to create it for the write to
    // succeed.
    const QString path = dir.filePath(QStringLiteral("secrets/session.secrets"));
    {
        // The inner scope destroys this store before the path is opened again, so the value read
        // later can only come from the file.
        auto store = makeFileSecretStore(path);
        ASSERT_TRUE(await(store->write(QStringLiteral("k"), QStringLiteral("v"))));
    }
    // Clearing the owner's read and write bits must leave nothing. Any group, other or execute bit
    // that remains fails the comparison.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
        QFile::Permissions());
    auto reopened = makeFileSecretStore(path);
    EXPECT_EQ(await(reopened->read(QStringLiteral("k"))), QStringLiteral("v"));
    EXPECT_TRUE(await(reopened->remove(QStringLiteral("k"))));
    EXPECT_FALSE(await(reopened->read(QStringLiteral("k"))));
}

// The session bus is how a keychain service is reached on Linux; without
// any way to one the file fallback is taken without asking.
TEST_F(SharedPrefTest, thePreferencesAndTheBoxAreReadableOnlyByTheUser)
{
    // Keeps only the permission bits of the group and of others; an empty result means that
    // neither has access.
    const auto groupOrOthers = [](const QString& path) {
        return QFile::permissions(path)
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther);
    };
    QTemporaryDir dir;
    // A new file, and one an older run left readable by everyone.
    const QString fresh = dir.filePath(QStringLiteral("config/prefs.ini"));
    const QString older = dir.filePath(QStringLiteral("older.ini"));
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nuserEmailKey=ada@engines.io\n");
    }
    // Recreates the older state on purpose: without these read bits the test would only show that
    // new files start out private, not that existing ones are tightened.
    ASSERT_TRUE(
        QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const QString& path : { fresh, older }) {
        SharedPref::useSettingsFile(path);
        SharedPref::saveString(QString::fromLatin1(prefkeys::userEmailKey), QStringLiteral("ada@engines.io"));
        SharedPref::saveString(QString::fromLatin1(prefkeys::userContactKey), QStringLiteral("+44 20 7946 0000"));
        // Permissions are looked at after the lane has finished, since the save itself returns
        // before the file is written.
        write_lane::waitForWrites();
        EXPECT_EQ(groupOrOthers(path), QFile::Permissions()) << path.toStdString();
        EXPECT_EQ(
            SharedPref::readString(QString::fromLatin1(prefkeys::userEmailKey)), QStringLiteral("ada@engines.io"));
    }

    const QString box = dir.filePath(QStringLiteral("box.json"));
    KeyValueBox::open(box);
    KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), 7);
    write_lane::waitForWrites();
    ASSERT_TRUE(QFile::exists(box));
    EXPECT_EQ(groupOrOthers(box), QFile::Permissions());
}

TEST_F(SharedPrefTest, theKeychainIsAskedOnlyWhereASessionBusCanBeReached)
{
    QTemporaryDir runtimeWithBus, runtimeWithout;
    // An ordinary file named "bus" is enough for the directory to count as having one, so the
    // check cannot depend on a working connection.
    QFile socketStandIn(runtimeWithBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socketStandIn.open(QIODevice::WriteOnly));
    const char* const names[] = { "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR" };
    // Remembers only the variables that were set. The environment belongs to the whole process, so
    // it is put back at the end, and a variable that was unset stays unset rather than becoming
    // empty.
    QHash<QByteArray, QByteArray> saved;
    for (const char* name : names)
        if (qEnvironmentVariableIsSet(name))
            saved.insert(name, qgetenv(name));
    struct Case {
        const char* bus;
        const char* display;
        QString runtime;
        bool reachable;
    };
    // Any one hint is enough: a bus address, a display, or a runtime directory that holds a bus
    // entry. A runtime directory without that entry does not count.
    const Case cases[] = {
        { nullptr, nullptr, QString(), false },
        { nullptr, nullptr, runtimeWithout.path(), false },
        { nullptr, nullptr, runtimeWithBus.path(), true },
        { "unix:path=/run/user/1000/bus", nullptr, QString(), true },
        { nullptr, ":0", QString(), true },
    };
    // Each row starts with all three variables cleared; otherwise the address set for one row
    // would make the next one reachable as well.
    for (const Case& c : cases) {
        for (const char* name : names)
            qunsetenv(name);
        if (c.bus)
            qputenv("DBUS_SESSION_BUS_ADDRESS", c.bus);
        if (c.display)
            qputenv("DISPLAY", c.display);
        if (!c.runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
        EXPECT_EQ(keychainServiceReachable(), c.reachable)
            << (c.bus ? c.bus : "") << (c.display ? c.display : "") << c.runtime.toStdString();
    }
    // With no hint left, opening the system store has to settle on the file, whatever desktop the
    // test runs on.
    for (const char* name : names)
        qunsetenv(name);
    QTemporaryDir dir;
    auto store = await(openSystemSecretStore(QStringLiteral("Kestrum"), dir.filePath(QStringLiteral("s.secrets"))));
    EXPECT_EQ(store->name(), QStringLiteral("file"));
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        qputenv(it.key().constData(), it.value());
}

TEST_F(SharedPrefTest, storedSecretsAreLoadedBackAtStart)
{
    // The token is put into the store before SharedPref gets it, so it can reach readString only
    // through loadSecrets.
    auto store = makeMemorySecretStore();
    await(store->write(QString::fromLatin1(prefkeys::userAccessTokenKey), QStringLiteral("a1")));
    // The store is handed over here, so the test does not touch its own variable afterwards.
    SharedPref::setSecretStore(std::move(store));
    await(SharedPref::loadSecrets());
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)), QStringLiteral("a1"));
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)), QString());
}

TEST_F(SharedPrefTest, boxKeepsKindsAcrossReopeningAndEraseEmptiesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.json"));
    KeyValueBox::open(path);
    KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), qint64(42));
    KeyValueBox::write(QString::fromLatin1(boxkeys::invitationCode), QStringLiteral("INV-9"));
    KeyValueBox::write(QString::fromLatin1(boxkeys::contactsSyncedKey), true);
    // Opening the same path again replaces the values in memory with those in the file.
    KeyValueBox::open(path);
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::userIdKey)).toLongLong(), 42);
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::invitationCode)).toString(), QStringLiteral("INV-9"));
    // The type itself is compared, because toBool would also accept a stored text such as "true".
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::contactsSyncedKey)).typeId(), QMetaType::Bool);
    KeyValueBox::erase();
    // Reopening after the erase shows that the emptiness reached the file and not just memory.
    KeyValueBox::open(path);
    EXPECT_TRUE(KeyValueBox::isEmpty());
}

namespace {
// Holds the writing lane busy until released, so what a save leaves to the
// lane can be seen undone.
struct HeldLane {
    struct Gates {
        QSemaphore started, release;
    };
    // Shared with the queued job, which holds its own copy. The destructor releases the gate
    // without waiting for the job to wake, so semaphores owned by this object alone could be
    // destroyed while still in use.
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    HeldLane()
    {
        write_lane::post([g = gates] {
            g->started.release();
            g->release.acquire();
        });
        // Waits until the job is running. As the lane works in order, all earlier jobs are done by
        // then, and whatever is posted next stays queued.
        gates->started.acquire();
    }
    // The lane moves again only when the object goes out of scope, so waiting for writes inside
    // that scope would never return.
    ~HeldLane() { gates->release.release(); }
};

// Reads through a QSettings of its own, bypassing SharedPref's memory. A missing file or key gives
// an invalid QVariant.
QVariant onDisk(const QString& path, const char* key)
{
    return QSettings(path, QSettings::IniFormat).value(QString::fromLatin1(key));
}
} // namespace

// A save is read back at once from memory while the file is written on the
// lane; the changes land in their order, in the file another start reads.
TEST_F(SharedPrefTest, savesAreReadAtOnceAndReachTheFileFromTheWritingLaneInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/prefs.ini"));
    SharedPref::useSettingsFile(path);
    {
        HeldLane held;
        SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Ada"));
        SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Ada Lovelace"));
        SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), 42);
        SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
        EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::userIdKey)), 42);
        EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
        // Nothing is written while the lane is held: the window's thread did not write.
        EXPECT_FALSE(onDisk(path, prefkeys::userNameKey).isValid());
    }
    // The closing brace above released the lane; this waits for the four queued saves. The name
    // was saved twice, and the later text has to be the one that stays.
    write_lane::waitForWrites();
    EXPECT_EQ(onDisk(path, prefkeys::userNameKey).toString(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(onDisk(path, prefkeys::userIdKey).toLongLong(), 42);

    // Cleared and saved again while the lane is held: the clear comes first.
    {
        // If the clear ran after the save, the email would be lost; if it did not run, the old
        // name and id would survive. The reads after reopening check for both.
        HeldLane held;
        SharedPref::resetData();
        SharedPref::saveString(QString::fromLatin1(prefkeys::userEmailKey), QStringLiteral("ada@engines.io"));
    }
    await(SharedPref::flushSecrets());

    // The next start (a new backend on the same file) reads what was given last.
    SharedPref::useSettingsFile(path);
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userEmailKey)), QStringLiteral("ada@engines.io"));
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QString());
    EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::userIdKey)), 0);
    EXPECT_TRUE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
}

// The box's saves go to the lane too; several waiting saves leave the last
// box, and reopening reads it.
TEST_F(SharedPrefTest, boxSavesLandFromTheWritingLaneAndTheLastOneWins)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/box.json"));
    KeyValueBox::open(path);
    {
        HeldLane held;
        // Three saves wait in the queue. Memory shows 2 at once for the user id, while the file
        // does not exist yet.
        KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), qint64(1));
        KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), qint64(2));
        KeyValueBox::write(QString::fromLatin1(boxkeys::partnerIdKey), qint64(3));
        EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::userIdKey)).toLongLong(), 2);
        EXPECT_FALSE(QFile::exists(path));
    }
    // No waitForWrites comes first, so open itself has to let the queued saves land before it
    // reads the file.
    KeyValueBox::open(path);
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::userIdKey)).toLongLong(), 2);
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::partnerIdKey)).toLongLong(), 3);
}

// The lane runs its jobs on a thread of its own, one after another in the
// order given.
TEST_F(SharedPrefTest, theWritingLaneRunsItsJobsInOrderOffTheCallingThread)
{
    // Guards the two lists, which the jobs fill from the lane's thread. The jobs capture these
    // locals by reference, so waitForWrites has to return before the test does; i is copied,
    // because the loop goes on changing it.
    QMutex mutex;
    QList<int> order;
    QList<QThread*> threads;
    for (int i = 0; i < 20; ++i)
        write_lane::post([&, i] {
            const QMutexLocker lock(&mutex);
            order << i;
            threads << QThread::currentThread();
        });
    write_lane::waitForWrites();
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected << i;
    EXPECT_EQ(order, expected);
    for (QThread* t : threads)
        EXPECT_NE(t, QThread::currentThread());
}

// The program reads its preferences file itself: what it wrote reads back
// as it was, and a serialised value (a `@Variant` whose length asks for
// gigabytes) reads as missing without anything of its size being made.
TEST_F(SharedPrefTest, thePreferencesFileReadsBackWhatWasWrittenAndNoSerialisedValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    // Each value strains one part of the INI syntax: separators and quotes, line breaks and
    // backslashes, non-ASCII letters, outer spaces, nothing at all. "@Variant(not one)" is plain
    // text that merely starts like a serialised value, and the slash in "Group/nested" puts that
    // key in a section.
    const QList<QPair<QString, QString>> texts {
        { QStringLiteral("plain"), QStringLiteral("Priya Raman") },
        { QStringLiteral("commas"), QStringLiteral("Harbor, Pine & Co; \"Trading\" = yes") },
        { QStringLiteral("at"), QStringLiteral("@Variant(not one)") },
        { QStringLiteral("lines"), QStringLiteral("one\ntwo\tthree\\four") },
        { QStringLiteral("accents"), QStringLiteral("Jos\u00e9 \u674e \u00c5ngstr\u00f6m") },
        { QStringLiteral("spaces"), QStringLiteral("  padded  ") },
        { QStringLiteral("empty"), QString() },
        { QStringLiteral("Group/nested"), QStringLiteral("in a section") },
    };
    SharedPref::useSettingsFile(path);
    for (const auto& [key, value] : texts)
        SharedPref::saveString(key, value);
    // This is -(2^53 + 1), which a double cannot hold: a detour through floating point would read
    // back as -9007199254740992.
    SharedPref::saveInt(QStringLiteral("count"), -9007199254740993LL);
    SharedPref::saveBool(QStringLiteral("flag"), false);
    SharedPref::useSettingsFile(path); // waits for the writes, reads the file again
    for (const auto& [key, value] : texts)
        EXPECT_EQ(SharedPref::readString(key), value) << key.toStdString();
    EXPECT_EQ(SharedPref::readInt(QStringLiteral("count")), -9007199254740993LL);
    EXPECT_FALSE(SharedPref::readBool(QStringLiteral("flag")));

    // The start-files target's finding: a QString of 4 GB announced in 20 bytes.
    SharedPref::useMemoryBackend();
    {
        QFile file(path);
        // Appending keeps the earlier entries and repeats the [General] heading, so keys under
        // both headings have to be read.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray("[General]\n"));
        file.write(QByteArray("huge=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xf0)\n"));
        file.write(QByteArray("when=@DateTime(\\0\\0\\0\\x10\\0\\x7f\\xff\\xff\\xff)\n"));
        file.write(QByteArray("after=still read\n"));
    }
    SharedPref::useSettingsFile(path);
    EXPECT_FALSE(SharedPref::contains(QStringLiteral("huge")));
    EXPECT_FALSE(SharedPref::contains(QStringLiteral("when")));
    // A refused value costs only its own entry: the line after it and the entries written earlier
    // are still read.
    EXPECT_EQ(SharedPref::readString(QStringLiteral("after")), QStringLiteral("still read"));
    EXPECT_EQ(SharedPref::readString(QStringLiteral("plain")), QStringLiteral("Priya Raman"));
}

// A value continued over 50,000 lines (550 KB, each line ending in "\"):
// read as one value, in the time a file of its size takes, not in the
// tens of seconds that joining it a copy at a time took.
TEST_F(SharedPrefTest, aValueContinuedOverManyLinesReadsWholeAndAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    constexpr int kLines = 50000;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nlong=");
        // Each line is nine letters, a backslash and a newline, 11 bytes in all, so 50,000 of them
        // make the 550,000 bytes.
        for (int i = 0; i < kLines; ++i)
            file.write("abcdefghi\\\n");
        file.write("end\nafter=still read\n");
    }
    QElapsedTimer clock;
    clock.start();
    SharedPref::useSettingsFile(path);
    // Some 50 ms where it is linear, under the sanitizers on a loaded machine
    // too; the copy per line took minutes there.
    EXPECT_LT(clock.elapsed(), 10000);
    const QString value = SharedPref::readString(QStringLiteral("long"));
    // The backslashes and newlines are dropped in joining: 50,000 times 9 letters plus the 3 of
    // "end" gives 450,003.
    EXPECT_EQ(value.size(), qsizetype(kLines) * 9 + 3);
    EXPECT_TRUE(value.startsWith(QStringLiteral("abcdefghiabcdefghi")));
    // The last continued line meets "end" with nothing in between.
    EXPECT_TRUE(value.endsWith(QStringLiteral("ghiend")));
    EXPECT_EQ(SharedPref::readString(QStringLiteral("after")), QStringLiteral("still read"));
    // Leaves the file before the temporary directory is removed at the end of the test.
    SharedPref::useMemoryBackend();
}
