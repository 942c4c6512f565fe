#include "utils/env.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

// With KESTRUM_TEST_CPU set, each test's processor time (user and system,
// of every thread and of the processes it started and waited for) is
// printed after its result, to find the costly ones.
class CpuTimePrinter final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_start = now(); }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        std::printf("[ cpu      ] %s.%s %.2f s\n", info.test_suite_name(), info.name(), now() - m_start);
        std::fflush(stdout);
    }

private:
    static double now()
    {
        const auto seconds = [](int who) {
            rusage usage {};
            getrusage(who, &usage);
            const auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
            return s(usage.ru_utime) + s(usage.ru_stime);
        };
        return seconds(RUSAGE_SELF) + seconds(RUSAGE_CHILDREN);
    }

    double m_start = 0;
};

// Animations run four times as fast as on screen. Tests wait for their end
// (waitUntilStill), not for a time, and under the sanitizers every frame is
// a costly paint: a slide of 300 ms takes 75 ms and five frames instead of
// nineteen. What an animation ends in is unchanged.
class FastAnimationDriver final : public QAnimationDriver {
public:
    static constexpr int kSpeed = 4;

    FastAnimationDriver()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(16);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] { advance(); });
    }
    // From the driver's start, as Qt's own driver counts.
    qint64 elapsed() const override { return m_clock.isValid() ? m_clock.elapsed() * kSpeed : 0; }

protected:
    void start() override
    {
        m_clock.start();
        m_tick.start();
        QAnimationDriver::start();
    }
    void stop() override
    {
        m_tick.stop();
        QAnimationDriver::stop();
    }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The offscreen screen is a desktop's (its own default is 800 x 600,
    // smaller than the program's smallest window).
    QTemporaryDir screenConfig;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.isValid()) {
        const QString path = screenConfig.filePath(QStringLiteral("offscreen.json"));
        QFile config(path);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens":[{"name":"desktop","x":0,"y":0,"width":1920,"height":1080,)"
                         R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        }
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrum-tests"));
    // Nothing a test writes lands in the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    FastAnimationDriver animations;
    animations.install();
    // The first test, too, reaches no other machine (see resetAppState).
    env::loadText(QStringLiteral("FAVICON_BASE_URL=\nVIDEO_EMBED_BASE_URL=\nVIDEO_THUMBNAIL_BASE_URL="));
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsEmpty("KESTRUM_TEST_CPU"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new CpuTimePrinter);
    return RUN_ALL_TESTS();
}
