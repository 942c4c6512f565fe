// The program users get, as a process: the real `kestrum` of this build,
// started against the stand-in with a stored session, walks every sidebar
// entry, the top bar's and the user menu's pages (host/walk_probe.h), and
// then every developer gallery's entries, one process each. Any module that
// does not load, any route that is not there, any page still to come, any
// warning of Qt's about style sheets, layouts or widgets, any sanitizer
// report and any crash fails the walk.

#include "dev_server.h"
#include "pages/dev/table_kit_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the log must not say.
const QRegularExpression& faults()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(Could not load|No route named|Could not parse (application )?stylesheet|Unknown property|)"
                       R"(^(QLayout|QWidget|QPainter|QBoxLayout|QGridLayout|QFormLayout|QStackedLayout)\b|)"
                       R"(QObject::(connect|setParent)|AddressSanitizer|LeakSanitizer|runtime error:)"),
        QRegularExpression::MultilineOption);
    return pattern;
}

class WholeProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<devserver::DevServer>();
        port = server->start();
    }
    static void TearDownTestSuite()
    {
        server->stop();
        server.reset();
    }

    // A home of its own: the onboarding seen, the stand-in's address, and
    // the session of user 1 (a master administrator) where the program
    // keeps it when no keychain answers.
    struct Home {
        QTemporaryDir dir;
        Home()
        {
            const QDir d(dir.path());
            d.mkpath(QStringLiteral("config/Kestrum/Kestrum"));
            d.mkpath(QStringLiteral("data/Kestrum/Kestrum"));
            d.mkpath(QStringLiteral("cache"));
            write(QStringLiteral("config/Kestrum/Kestrum/preferences.ini"), "[General]\nisFirstLaunch=false\n");
            const QByteArray base = "http://127.0.0.1:" + QByteArray::number(port);
            write(QStringLiteral("env"), "BASE_URL=" + base + "\nAI_BASE_URL=" + base + "\nFAVICON_BASE_URL=\n");
            write(QStringLiteral("data/Kestrum/Kestrum/session.secrets"),
                QByteArray(R"({"userAccessTokenKey":")") + server->issueAccessToken(1, 3600).c_str()
                    + R"(","refreshTokenKey":")" + server->issueRefreshToken(1, 3600).c_str() + R"("})");
            QFile::setPermissions(dir.filePath(QStringLiteral("data/Kestrum/Kestrum/session.secrets")),
                QFile::ReadOwner | QFile::WriteOwner);
        }
        void write(const QString& name, const QByteArray& bytes) const
        {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
    };

    struct Walk {
        std::unique_ptr<Home> home = std::make_unique<Home>();
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QString name;
        QString shots; // where its pictures go, and its log beside them
        QString report() const { return home->dir.filePath(QStringLiteral("walk.txt")); }
        // The sizes of the texts of each page in its phone layout, by the
        // opening that showed it and by what each text is.
        QHash<QString, QHash<QString, int>> textSizes() const
        {
            QHash<QString, QHash<QString, int>> out;
            QFile f(report());
            if (!f.open(QIODevice::ReadOnly))
                return out;
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
                if (!line.startsWith(QLatin1String("texts ")))
                    continue;
                const QStringList fields = line.mid(6).split(u'\t');
                QHash<QString, int>& sizes = out[fields.value(0)];
                for (qsizetype i = 1; i < fields.size(); ++i) {
                    const qsizetype at = fields.at(i).lastIndexOf(u'=');
                    if (at > 0)
                        sizes.insert(fields.at(i).left(at), fields.at(i).mid(at + 1).toInt());
                }
            }
            return out;
        }
        // The screens its report says it opened.
        int opened() const
        {
            QFile f(report());
            if (!f.open(QIODevice::ReadOnly))
                return 0;
            return int(QString::fromUtf8(f.readAll())
                           .count(QRegularExpression(QStringLiteral("^open "), QRegularExpression::MultilineOption)));
        }
        // The modules the walked program had loaded at its end.
        QStringList modules() const
        {
            QFile f(report());
            if (!f.open(QIODevice::ReadOnly))
                return {};
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (line.startsWith(QLatin1String("modules ")))
                    return line.mid(8).split(u',', Qt::SkipEmptyParts);
            return {};
        }
    };

    // The program's environment with `home` for its home, its settings and its data.
    static QProcessEnvironment environmentIn(const Home& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& key : env.keys())
            if (key.startsWith(QLatin1String("XDG_")) || key.startsWith(QLatin1String("KESTRUM_"))
                || key == QLatin1String("DBUS_SESSION_BUS_ADDRESS") || key == QLatin1String("DISPLAY"))
                env.remove(key);
        const QString dir = home.dir.path();
        env.insert(QStringLiteral("HOME"), dir);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
        env.insert(QStringLiteral("KESTRUM_ENV_FILE"), dir + QStringLiteral("/env"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kestrum.*.debug=false"));
        // As for the tests themselves (support/sanitizer_options.cpp): the web
        // engine, built without the sanitizer, frees some of its own objects
        // with a mismatched sized delete.
        const QString asan
            = env.value(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:halt_on_error=1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":new_delete_type_mismatch=0"));
        return env;
    }

    // A walk of the shell (no gallery) or of a gallery; with a `size` the
    // window takes it and each page shown is checked to fit it.
    // `part` of `parts` takes every parts-th of the walk's openings.
    static std::unique_ptr<Walk> start(const QString& gallery,
        const QString& program = QCoreApplication::applicationDirPath() + QStringLiteral("/kestrum"),
        const QSize& size = {}, int part = 0, int parts = 1)
    {
        auto walk = std::make_unique<Walk>();
        walk->name = gallery.isEmpty() ? QStringLiteral("shell") : gallery;
        QProcessEnvironment env = environmentIn(*walk->home);
        env.insert(QStringLiteral("KESTRUM_PROBE_WALK"), walk->report());
        if (parts > 1) {
            env.insert(QStringLiteral("KESTRUM_PROBE_PART"), QStringLiteral("%1/%2").arg(part).arg(parts));
            walk->name += QStringLiteral(" part %1 of %2").arg(part + 1).arg(parts);
        }
        if (!gallery.isEmpty())
            env.insert(QStringLiteral("KESTRUM_GALLERY"), gallery);
        if (size.isValid()) {
            env.insert(
                QStringLiteral("KESTRUM_PROBE_SIZE"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
            walk->name += QStringLiteral(" at %1 x %2").arg(size.width()).arg(size.height());
        }
        // A developer looking at a walk names the folder for its pictures and
        // the openings to make, as for the program itself.
        if (const QString shots = qEnvironmentVariable("KESTRUM_PROBE_SHOTS"); !shots.isEmpty()) {
            walk->shots
                = shots + u'/' + QString(walk->name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), "_");
            env.insert(QStringLiteral("KESTRUM_PROBE_SHOTS"), walk->shots);
        }
        if (const QString pages = qEnvironmentVariable("KESTRUM_PROBE_PAGES"); !pages.isEmpty())
            env.insert(QStringLiteral("KESTRUM_PROBE_PAGES"), pages);
        walk->process->setProcessEnvironment(env);
        walk->process->setProcessChannelMode(QProcess::MergedChannels);
        walk->process->start(program, {});
        return walk;
    }

    // Waits for the walk's end and checks its report and its log.
    static void finish(Walk& walk, const QStringList& mustOpen = {})
    {
        SCOPED_TRACE(walk.name.toStdString());
        const bool ended = walk.process->waitForFinished(240000);
        const QString log = QString::fromLocal8Bit(walk.process->readAll());
        if (!ended)
            walk.process->kill();
        if (!walk.shots.isEmpty()) {
            QFile saved(walk.shots + QStringLiteral("/log.txt"));
            if (saved.open(QIODevice::WriteOnly))
                saved.write(log.toUtf8());
        }
        ASSERT_TRUE(ended) << "the walk did not end\n" << log.right(4000).toStdString();
        EXPECT_EQ(walk.process->exitStatus(), QProcess::NormalExit) << log.right(4000).toStdString();
        EXPECT_EQ(walk.process->exitCode(), 0) << log.right(4000).toStdString();
        QFile report(walk.report());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << log.right(4000).toStdString();
        const QStringList lines = QString::fromUtf8(report.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("done"));
        // What the walk reached, for whoever reads the run's log.
        std::printf("%s: %lld screens opened\n", qPrintable(walk.name),
            static_cast<long long>(std::count_if(lines.cbegin(), lines.cend(),
                [](const QString& line) { return line.startsWith(QLatin1String("open ")); })));
        // A page that does not fit says so in a line of its own ("unfit …");
        // the walk's own account of what it pressed follows the first.
        QStringList walked;
        for (const QString& line : log.split(u'\n'))
            if (line.startsWith(QLatin1String("walk: ")))
                walked << line;
        bool told = false;
        for (const QString& line : lines) {
            const bool fits = line.startsWith(QLatin1String("open ")) || line.startsWith(QLatin1String("modules "))
                || line.startsWith(QLatin1String("texts ")) || line == QLatin1String("done");
            EXPECT_TRUE(fits) << line.toStdString() << (told ? "" : "\n" + walked.join(u'\n').toStdString());
            told = told || !fits;
        }
        for (const QString& expected : mustOpen)
            EXPECT_TRUE(lines.contains(QStringLiteral("open ") + expected)) << expected.toStdString();
        QStringList found;
        for (const QString& line : log.split(u'\n'))
            if (faults().match(line).hasMatch())
                found << line;
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }

    // Runs `program` in a home of its own (in `folder` when given) until the
    // widget named `painted` has painted once, and gives its log; it must
    // end by itself, and end well.
    static QString runUntilPainted(const QString& program, const QString& painted, const QString& folder = {})
    {
        Home home;
        QProcessEnvironment env = environmentIn(home);
        env.insert(QStringLiteral("KESTRUM_EXIT_AFTER_PAINT"), painted);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty())
            process.setWorkingDirectory(folder);
        process.start(program, {});
        const bool ended = process.waitForFinished(120000);
        const QString log = QString::fromLocal8Bit(process.readAll());
        if (!ended)
            process.kill();
        EXPECT_TRUE(ended) << log.right(4000).toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << log.right(4000).toStdString();
        EXPECT_EQ(process.exitCode(), 0) << log.right(4000).toStdString();
        return log;
    }

    static inline std::unique_ptr<devserver::DevServer> server;
    static inline int port = 0;
};

} // namespace

TEST_F(WholeProgramTest, everySidebarEntryAndThePagesOfTheTopBarAndUserMenuOpen)
{
    std::unique_ptr<Walk> walk = start(QString());
    finish(*walk,
        { QStringLiteral("sidebar Dashboard"), QStringLiteral("sidebar Contacts"), QStringLiteral("sidebar LinkedIn"),
            QStringLiteral("sidebar Academy"), QStringLiteral("workflow All Workflow"), QStringLiteral("workflow Chat"),
            QStringLiteral("top bar notifications"), QStringLiteral("user menu userMenuProfile"),
            QStringLiteral("user menu userMenuChangePassword") });
    // The pages walked draw charts (the dashboard's, LinkedIn's): the module came.
    EXPECT_TRUE(walk->modules().contains(QStringLiteral("charts"))) << walk->modules().join(u',').toStdString();
}

namespace {

// A part of a walk: which of its `parts` (each a process of its own, and a
// case of its own, so that the parts of this program ctest runs side by
// side share the walk), over the whole walk's openings.
struct WalkPart {
    QString gallery; // the gallery walked; none: the desktop shell
    int part = 0;
    int parts = 1;
};

void PrintTo(const WalkPart& p, std::ostream* os)
{
    *os << (p.gallery.isEmpty() ? std::string("the shell") : p.gallery.toStdString()) << " part " << p.part + 1
        << " of " << p.parts;
}

std::string caseName(const ::testing::TestParamInfo<WalkPart>& info)
{
    std::string name = info.param.gallery.isEmpty() ? "Shell" : std::string();
    for (const QChar c : info.param.gallery)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    if (info.param.parts > 1)
        name += "Part" + std::to_string(info.param.part + 1) + "of" + std::to_string(info.param.parts);
    return name;
}

std::vector<WalkPart> inParts(WalkPart whole, int parts)
{
    std::vector<WalkPart> out;
    for (int i = 0; i < parts; ++i) {
        whole.part = i;
        whole.parts = parts;
        out.push_back(whole);
    }
    return out;
}

} // namespace

// At both window sizes every page fits its window: each sidebar entry,
// each tab of its page, its first record with that record's tabs and first
// button, and the page's first button; nothing reaches past the content
// area or is cut without "…" (at a side, the top or the bottom), no page
// scrolls sideways (a table in its own area may), no floating button lies
// over a control or a text, no stock control stands among the kit's, a
// page offers one way back and writes its times one way, and a page in its
// phone layout draws each text at the same size in both windows.
class WindowSizeWalk : public WholeProgramTest, public ::testing::WithParamInterface<WalkPart> { };

TEST_P(WindowSizeWalk, everyPageItsTabsAndItsFirstRecordFitTheWindowAtBothSizes)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/kestrum");
    std::unique_ptr<Walk> small = start(QString(), program, QSize(1200, 700), GetParam().part, GetParam().parts);
    std::unique_ptr<Walk> large = start(QString(), program, QSize(1920, 1080), GetParam().part, GetParam().parts);
    finish(*small);
    finish(*large);
    EXPECT_GT(small->opened(), 0);
    const QHash<QString, QHash<QString, int>> at1200 = small->textSizes();
    const QHash<QString, QHash<QString, int>> at1920 = large->textSizes();
    QStringList grown;
    int compared = 0;
    for (auto page = at1200.cbegin(); page != at1200.cend(); ++page) {
        const auto there = at1920.constFind(page.key());
        if (there == at1920.cend())
            continue;
        ++compared;
        for (auto text = page->cbegin(); text != page->cend(); ++text)
            if (const auto other = there->constFind(text.key()); other != there->cend() && *other != text.value())
                grown << QStringLiteral("%1: %2 is %3 px at 1200 x 700, %4 px at 1920 x 1080")
                             .arg(page.key(), text.key())
                             .arg(text.value())
                             .arg(*other);
    }
    std::printf("phone-layout pages whose texts were compared at both sizes: %d\n", compared);
    grown.sort();
    EXPECT_TRUE(grown.isEmpty()) << grown.join(u'\n').toStdString();
}

namespace {
std::vector<WalkPart> sizeParts()
{
    return inParts({}, 3);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(BothSizes, WindowSizeWalk, ::testing::ValuesIn(sizeParts()), caseName);

// Each gallery entry shown in a phone frame (and the record, the first
// button and the tabs it opens, each tab's first record too) fits the
// frame as the pages fit the window. The galleries of many entries are
// walked in parts.
class GalleryWalk : public WholeProgramTest, public ::testing::WithParamInterface<WalkPart> { };

TEST_P(GalleryWalk, opensEachOfItsEntries)
{
    // KESTRUM_GALLERY=<name,name...> walks only those, to look at them.
    if (const QStringList only = qEnvironmentVariable("KESTRUM_GALLERY").split(u',', Qt::SkipEmptyParts);
        !only.isEmpty() && !only.contains(GetParam().gallery))
        GTEST_SKIP() << "not among KESTRUM_GALLERY";
    std::unique_ptr<Walk> walk = start(GetParam().gallery,
        QCoreApplication::applicationDirPath() + QStringLiteral("/kestrum"), {}, GetParam().part, GetParam().parts);
    finish(*walk);
}

namespace {
std::vector<WalkPart> galleryParts()
{
    // The galleries whose walks are the longest (a part more is a start of
    // the program more: only these two gain by it).
    static const QStringList kLong { QStringLiteral("contact-screens"), QStringLiteral("company-screens") };
    std::vector<WalkPart> out;
    for (const QString& name : devGalleryNames())
        for (const WalkPart& p : inParts({ name }, kLong.contains(name) ? 2 : 1))
            out.push_back(p);
    return out;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(EveryDeveloperGallery, GalleryWalk, ::testing::ValuesIn(galleryParts()), caseName);

TEST(DeveloperGalleries, thereAreGalleriesToWalk)
{
    EXPECT_FALSE(devGalleryNames().isEmpty());
}

namespace {

QString run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    const bool ended = p.waitForFinished(300000);
    *exitCode = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace

// `cmake --install` lays out a program that finds its modules and assets
// from where it is installed; its desktop entry and metainfo validate.
TEST_F(WholeProgramTest, theInstalledProgramStartsAndFindsItsModules)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    int code = 0;
    const QString installed = run(QStringLiteral(KESTRUM_CMAKE_COMMAND),
        { QStringLiteral("--install"), QStringLiteral(KESTRUM_BINARY_DIR), QStringLiteral("--prefix"), prefix.path(),
            QStringLiteral("--strip") },
        &code);
    ASSERT_EQ(code, 0) << installed.toStdString();
    const QDir root(prefix.path());
    for (const char* file : { "bin/kestrum", "lib/kestrum/libkestrum_start.so", "lib/kestrum/libkestrum_program.so",
             "lib/kestrum/libkestrum_charts.so", "lib/kestrum/libkestrum_web_engine.so",
             "lib/kestrum/libkestrum_phone_numbers.so", "lib/kestrum/libkestrum_ocr.so",
             "share/applications/com.kestrum.Kestrum.desktop", "share/metainfo/com.kestrum.Kestrum.metainfo.xml",
             "share/icons/hicolor/48x48/apps/com.kestrum.Kestrum.png",
             "share/icons/hicolor/256x256/apps/com.kestrum.Kestrum.png",
             "share/icons/hicolor/scalable/apps/com.kestrum.Kestrum.svg" })
        EXPECT_TRUE(QFile::exists(root.filePath(QString::fromLatin1(file)))) << file;

    const QString entry = run(QStringLiteral("desktop-file-validate"),
        { root.filePath(QStringLiteral("share/applications/com.kestrum.Kestrum.desktop")) }, &code);
    EXPECT_EQ(code, 0) << entry.toStdString();
    EXPECT_FALSE(entry.contains(QLatin1String("error"))) << entry.toStdString();
    const QString metainfo = run(QStringLiteral("appstreamcli"),
        { QStringLiteral("validate"), QStringLiteral("--no-net"),
            root.filePath(QStringLiteral("share/metainfo/com.kestrum.Kestrum.metainfo.xml")) },
        &code);
    EXPECT_EQ(code, 0) << metainfo.toStdString();

    std::unique_ptr<Walk> walk = start(QString(), root.filePath(QStringLiteral("bin/kestrum")));
    finish(*walk, { QStringLiteral("sidebar Dashboard") });
}

// The program loads its libraries from the system's folders (and, linked
// against libApp, from its own), never from the folder it is started in:
// started where files carry the names of its libraries, it neither loads
// them nor stops on them, and paints its splash.
TEST_F(WholeProgramTest, filesNamedAsItsLibrariesWhereItStartsAreNotLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir here(folder.path());
    for (const char* name : { "libQt6Widgets.so.6", "libQt6Core.so.6", "libc.so.6", "libApp.so", "libkestrum_start.so",
             "glibc-hwcaps/x86-64-v2/libQt6Widgets.so.6", "glibc-hwcaps/x86-64-v3/libQt6Widgets.so.6" }) {
        const QString path = here.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    const QString log = runUntilPainted(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrum"),
        QStringLiteral("kestrumSplashScreen"), folder.path());
    EXPECT_FALSE(log.contains(QLatin1String("error while loading shared libraries"))) << log.toStdString();
}

// The splash's first frame is painted before the application library is
// mapped: its load starts once that frame is on the screen, so that on two
// cores the two do not share them.
TEST_F(WholeProgramTest, theApplicationLibraryIsMappedOnlyAfterTheSplashsFirstFrame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString map = QDir(folder.path()).filePath(QStringLiteral("smaps"));
    Home home;
    QProcessEnvironment env = environmentIn(home);
    env.insert(QStringLiteral("KESTRUM_EXIT_AFTER_PAINT"), QStringLiteral("kestrumSplashScreen"));
    env.insert(QStringLiteral("KESTRUM_MEMORY_REPORT"), map);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestrum")), {});
    ASSERT_TRUE(process.waitForFinished(120000)) << process.readAll().toStdString();
    EXPECT_EQ(process.exitCode(), 0);
    QFile mapped(map);
    ASSERT_TRUE(mapped.open(QIODevice::ReadOnly));
    const QByteArray libraries = mapped.readAll();
    EXPECT_TRUE(libraries.contains("libkestrum_start.so"));
    EXPECT_FALSE(libraries.contains("libkestrum_program.so"));
}

// The program paints its splash from the start library alone and loads the
// application library meanwhile, on a thread of its own: without that
// library the splash still paints, and then the window says why the program
// cannot go on.
TEST_F(WholeProgramTest, theSplashPaintsBeforeTheApplicationLibraryAndItsLackIsTold)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDir root(tree.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("lib")));
    const QDir built(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("kestrum")), root.filePath(QStringLiteral("bin/kestrum"))));
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("../lib/libkestrum_start.so")),
        root.filePath(QStringLiteral("lib/libkestrum_start.so"))));
    ASSERT_TRUE(QFile::exists(built.filePath(QStringLiteral("../lib/libkestrum_program.so"))));

    for (const char* painted : { "kestrumSplashScreen", "startRefusalText" }) {
        SCOPED_TRACE(painted);
        const QString log = runUntilPainted(root.filePath(QStringLiteral("bin/kestrum")), QString::fromLatin1(painted));
        if (QLatin1String(painted) == QLatin1String("startRefusalText"))
            EXPECT_TRUE(log.contains(QLatin1String("Kestrum cannot start: libkestrum_program.so is in none of")))
                << log.toStdString();
    }
}
