#include "main.h"
#include "my_app.h"

#include "common_widgets/network_image/network_image_cache.h"
#include "core/navigator.h"
#include "service/api_service.h"
#include "splash/kestrum_splash_screen.h"
#include "utils/env.h"
#include "utils/off_thread.h"
#include "utils/screen_util.h"
#include "utils/tls_backend.h"

#include "../support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

using namespace testing_support;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppState();
        qputenv("KESTRUM_ENV_FILE", dir.filePath(QStringLiteral(".env")).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("KESTRUM_ENV_FILE");
        resetAppState();
    }
    void writeAsset(const QByteArray& text)
    {
        QFile f(dir.filePath(QStringLiteral(".env")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(StartupTest, aMissingAssetStillEndsInTheRootViewWithoutTheRecorder)
{
    QMainWindow window;
    const auto report = await(kestrum::appMain(&window));
    EXPECT_FALSE(report.failure.isEmpty());
    EXPECT_FALSE(report.recorderRunning);
    EXPECT_TRUE(qobject_cast<kestrum::MyApp*>(window.centralWidget()));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/splash"));
    EXPECT_TRUE(env::baseUrl().isEmpty());
}

TEST_F(StartupTest, theAssetsAddressesAreCapturedAndTheRecorderRuns)
{
    writeAsset("AI_BASE_URL=http://127.0.0.1:9/ai\nAPPCAST_URL=https://updates.example.test/appcast.xml\n");
    QMainWindow window;
    const auto report = await(kestrum::appMain(&window));
    EXPECT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    EXPECT_TRUE(report.recorderRunning);
    EXPECT_EQ(env::baseUrl(), QString()); // absent from the asset: empty, requests then fail
    EXPECT_EQ(env::aiBaseUrl(), QStringLiteral("http://127.0.0.1:9/ai"));
    EXPECT_EQ(env::appcastUrl(), QStringLiteral("https://updates.example.test/appcast.xml"));
}

// The program paints its splash before App is loaded (host/main.cpp): the
// start carries on with that splash as the first page, shown all along, and
// a start that is refused replaces it like any other.
TEST_F(StartupTest, theSplashTheWindowShowsGoesOnAsTheFirstPage)
{
    writeAsset("BASE_URL=http://127.0.0.1:9\n");
    QMainWindow window;
    auto* shown = new KestrumSplashScreen;
    window.setCentralWidget(shown);
    window.resize(1280, 800);
    window.show();
    const QPointer<KestrumSplashScreen> splash(shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    await(kestrum::appMain(&window));
    EXPECT_TRUE(qobject_cast<kestrum::MyApp*>(window.centralWidget()));
    ASSERT_TRUE(splash) << "the shown splash was deleted";
    EXPECT_EQ(core::Navigator::instance().currentPage(), splash.data());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->window(), &window);

    resetAppState();
    writeAsset("BASE_URL=http://api.example.test\n");
    QMainWindow refused;
    const QPointer<QWidget> other(new KestrumSplashScreen);
    refused.setCentralWidget(other);
    const auto report = await(kestrum::appMain(&refused));
    EXPECT_FALSE(report.refusal.isEmpty());
    EXPECT_TRUE(refused.centralWidget()->findChild<QLabel*>(QStringLiteral("startRefusalText")));
    EXPECT_TRUE(spinUntil([&] { return other.isNull(); }));
}

TEST_F(StartupTest, scaleFactorsChangeOnlyWithTheWindowSizeAndNeverPassTheDesign)
{
    QMainWindow window;
    writeAsset("BASE_URL=http://127.0.0.1:9\n");
    await(kestrum::appMain(&window));
    window.resize(1280, 800);
    window.show();
    flushEvents();
    const int generation = ScreenUtil::generation();
    // A desktop window draws the phone layouts at their design sizes.
    EXPECT_DOUBLE_EQ(ScreenUtil::scaleText(), 1.0);
    EXPECT_DOUBLE_EQ(ScreenUtil::w(10), 10);
    window.centralWidget()->update();
    flushEvents();
    EXPECT_EQ(ScreenUtil::generation(), generation);
    window.resize(1920, 1080);
    flushEvents();
    EXPECT_GT(ScreenUtil::generation(), generation);
    EXPECT_DOUBLE_EQ(ScreenUtil::sp(10), 10);
    EXPECT_DOUBLE_EQ(ScreenUtil::h(10), 10);
    // A window narrower than the design scales text by the smaller factor.
    EXPECT_TRUE(ScreenUtil::update(QSize(300, 724)));
    EXPECT_DOUBLE_EQ(ScreenUtil::sp(12), 12 * 300 / 360.0);
    EXPECT_DOUBLE_EQ(ScreenUtil::h(12), 12);
    ScreenUtil::update(window.size());
}

TEST_F(StartupTest, aPlainHttpServerAddressOfAnotherMachineIsRefusedAtStart)
{
    struct Case {
        const char* asset;
        const char* key; // the address refused; empty: the start goes on
    };
    const Case cases[] = {
        { "BASE_URL=http://api.example.test\n", "BASE_URL" },
        { "BASE_URL=https://api.example.test\nAI_BASE_URL=http://10.0.0.7:8000/ai\n", "AI_BASE_URL" },
        { "BASE_URL=ftp://api.example.test\n", "BASE_URL" },
        { "BASE_URL=http://127.0.0.1:9\nAI_BASE_URL=http://localhost:9/ai\n", "" },
        { "BASE_URL=http://[::1]:9\n", "" },
        { "BASE_URL=https://api.example.test\nAI_BASE_URL=https://ai.example.test\n", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        resetAppState();
        writeAsset(c.asset);
        QMainWindow window;
        const auto report = await(kestrum::appMain(&window));
        const QString key = QLatin1String(c.key);
        if (key.isEmpty()) {
            EXPECT_TRUE(report.refusal.isEmpty()) << report.refusal.toStdString();
            EXPECT_TRUE(qobject_cast<kestrum::MyApp*>(window.centralWidget()));
            continue;
        }
        EXPECT_TRUE(report.refusal.startsWith(key + QStringLiteral(" must be an https:// address")))
            << report.refusal.toStdString();
        // Nothing runs that could send a request: no root view, no route.
        EXPECT_FALSE(qobject_cast<kestrum::MyApp*>(window.centralWidget()));
        ASSERT_TRUE(window.centralWidget());
        auto* text = window.centralWidget()->findChild<QLabel*>(QStringLiteral("startRefusalText"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->text().contains(report.refusal));
        EXPECT_EQ(core::Navigator::instance().currentRoute(), QString());
    }
}

TEST_F(StartupTest, theRecorderAndThePushStandInSayWhatTheyReallyDo)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kestrum.*.debug=true"));
    writeAsset("BASE_URL=http://127.0.0.1:9\nANALYTICS_PROJECT_ID=kestrumapp\n");
    LogCapture log;
    QMainWindow window;
    const auto report = await(kestrum::appMain(&window));
    EXPECT_TRUE(report.recorderRunning);
    EXPECT_FALSE(report.recording);
    EXPECT_TRUE(log.text().contains(QStringLiteral("Session analytics: not recording")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("Push token obtained")));
    EXPECT_TRUE(log.text().contains(QStringLiteral("no cloud token")));
}

namespace {

constexpr char kTlsChildMark[] = "KESTRUM_TLS_START_CHILD";

// How many of this process's mappings are of Qt's OpenSSL back end (its
// plug-in brings libssl and libcrypto with it).
int tlsBackendMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count("libqopensslbackend"));
}

} // namespace

// The start loads no TLS library: nothing before the sign-in page is sent
// over https. The first request over https, through the request path or a
// picture's, has it loaded by the reading pool before it is sent; a later
// question on the window's thread finds the same back end and maps nothing
// again. Each case starts in a child run of this test: this process may have
// loaded the library already.
TEST_F(StartupTest, theTlsLibraryComesWithTheFirstHttpsRequestOffTheWindowsThread)
{
    const QString first = qEnvironmentVariable(kTlsChildMark);
    if (!first.isEmpty()) {
        ASSERT_EQ(tlsBackendMappings(), 0) << "the TLS library was loaded before the start";
        writeAsset("BASE_URL=http://127.0.0.1:9\n");
        QMainWindow window;
        const auto report = await(kestrum::appMain(&window));
        ASSERT_TRUE(report.refusal.isEmpty()) << report.refusal.toStdString();
        // What the start left to the reading pool has run.
        off_thread::pool()->waitForDone();
        flushEvents();
        EXPECT_EQ(tlsBackendMappings(), 0) << "the start loaded the TLS library";
        EXPECT_FALSE(tls_backend::isLoaded());

        // Nothing listens on port 9: the request fails after the load.
        if (first == QLatin1String("request")) {
            const ApiResponse answer = await(ApiService().getExternal(QStringLiteral("https://127.0.0.1:9/feed.xml")));
            EXPECT_TRUE(answer.hasTransportError());
        } else {
            std::optional<QImage> picture;
            NetworkImageCache::instance().load(
                QUrl(QStringLiteral("https://127.0.0.1:9/logo.png")), &window, [&](const QImage& i) { picture = i; });
            ASSERT_TRUE(spinUntil([&] { return picture.has_value(); }));
            EXPECT_TRUE(picture->isNull());
        }
        EXPECT_TRUE(tls_backend::isLoaded());
        EXPECT_TRUE(tls_backend::loadedOffThread());
        const int mappings = tlsBackendMappings();
        EXPECT_GT(mappings, 0);
        EXPECT_TRUE(QSslSocket::supportsSsl());
        EXPECT_EQ(QSslSocket::activeBackend(), QStringLiteral("openssl"));
        EXPECT_EQ(tlsBackendMappings(), mappings);
        std::fputs("tls loaded off the window's thread\n", stdout);
        return;
    }
    for (const char* first : { "request", "picture" }) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kTlsChildMark), QString::fromLatin1(first));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral(
                "--gtest_filter=StartupTest.theTlsLibraryComesWithTheFirstHttpsRequestOffTheWindowsThread") });
        ASSERT_TRUE(child.waitForStarted()) << first;
        ASSERT_TRUE(spinUntil([&] { return child.state() == QProcess::NotRunning; }, std::chrono::seconds(240)))
            << first;
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << first << out.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << first << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("tls loaded off the window's thread"))) << first << out.toStdString();
    }
}
