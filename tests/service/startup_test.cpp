#include "main.h"
#include "my_app.h"

#include "core/navigator.h"
#include "utils/env.h"
#include "utils/screen_util.h"

#include "../support/test_support.h"

#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST_F(StartupTest, scaleFactorsChangeOnlyWithTheWindowSize)
{
    QMainWindow window;
    writeAsset("BASE_URL=http://127.0.0.1:9\n");
    await(kestrum::appMain(&window));
    window.resize(1280, 800);
    window.show();
    flushEvents();
    const int generation = ScreenUtil::generation();
    const QSize size = ScreenUtil::size();
    EXPECT_DOUBLE_EQ(ScreenUtil::scaleText(), std::min(size.width() / 360.0, size.height() / 724.0));
    window.centralWidget()->update();
    flushEvents();
    EXPECT_EQ(ScreenUtil::generation(), generation);
    window.resize(1400, 900);
    flushEvents();
    EXPECT_GT(ScreenUtil::generation(), generation);
    EXPECT_DOUBLE_EQ(ScreenUtil::sp(10), 10 * std::min(ScreenUtil::scaleWidth(), ScreenUtil::scaleHeight()));
}
