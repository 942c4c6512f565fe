#include "pages/email/common_hourly_open_bar_graph.h"
#include "utils/lazy_module.h"
#include "utils/off_thread.h"
#include "pages/shared/webview_screen.h"
#include "pages/shell/desktop_home_screen.h"
#include "splash/kestrum_splash_screen.h"
#include "utils/ocr_module.h"
#include "utils/phone_numbers.h"

#include "../support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace testing_support;

namespace {

bool libraryMapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

} // namespace

// The web engine, Qt Charts and the phone-number library come with the first
// page that needs them, not with the program: start-up and the splash never
// load them. (No other test of this program opens a web view or a chart or
// reads a phone number.)
TEST(LazyModulesTest, theWebEngineAndChartsLoadWithTheFirstPageThatNeedsThem)
{
    EXPECT_FALSE(libraryMapped("libQt6WebEngineCore"));
    EXPECT_FALSE(libraryMapped("libQt6Charts"));
    EXPECT_FALSE(libraryMapped("libphonenumber"));
    EXPECT_FALSE(libraryMapped("libtesseract"));
    {
        KestrumSplashScreen splashScreen;
        splashScreen.resize(1280, 800);
        splashScreen.show();
        flushEvents();
    }
    EXPECT_FALSE(libraryMapped("libQt6WebEngineCore"));
    EXPECT_FALSE(libraryMapped("libQt6Charts"));
    EXPECT_FALSE(libraryMapped("libphonenumber"));
    EXPECT_FALSE(libraryMapped("libtesseract"));

    std::unique_ptr<QWidget> web(createWebViewScreen(QString(), QStringLiteral("Terms of Use")));
    EXPECT_TRUE(lazy_module::isLoaded(lazy_module::kWebEngine));
    EXPECT_TRUE(libraryMapped("libQt6WebEngineCore"));
    bool hasView = false;
    for (auto* child : web->findChildren<QWidget*>())
        hasView = hasView || child->inherits("QWebEngineView");
    EXPECT_TRUE(hasView);
    EXPECT_FALSE(libraryMapped("libQt6Charts"));

    QList<BarDataPoint> hours;
    for (int h = 0; h < 24; ++h)
        hours.append({ QString::number(h), h % 5 });
    CommonHourlyOpenBarGraph graph(hours, hours, QStringLiteral("Email Open Timing"), QString());
    EXPECT_TRUE(lazy_module::isLoaded(lazy_module::kCharts));
    EXPECT_TRUE(libraryMapped("libQt6Charts"));
    EXPECT_TRUE(graph.chartView()->inherits("QChartView"));
}

namespace {
constexpr char kHomeChildMark[] = "KESTRUM_HOME_PREPARE_CHILD";
} // namespace

// Nothing the home shows at start draws with the charts module, so its
// preparation, while the splash waits, leaves the module to the first page
// that does. In a child run of this test: the other tests of this process
// load the module.
TEST(LazyModulesTest, theHomesPreparationLeavesTheChartsModuleUnloaded)
{
    if (qEnvironmentVariableIsSet(kHomeChildMark)) {
        ASSERT_FALSE(lazy_module::isLoaded(lazy_module::kCharts));
        prepareDesktopHomeScreen();
        // A module loaded ahead is mapped on the reading pool.
        off_thread::pool()->waitForDone();
        flushEvents();
        EXPECT_FALSE(lazy_module::isLoaded(lazy_module::kCharts));
        EXPECT_FALSE(libraryMapped("libQt6Charts"));
        std::fputs("home prepared without the charts module\n", stdout);
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHomeChildMark), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=LazyModulesTest.theHomesPreparationLeavesTheChartsModuleUnloaded") });
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(spinUntil([&] { return child.state() == QProcess::NotRunning; }, std::chrono::seconds(240)));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("home prepared without the charts module"))) << out.toStdString();
}

// The phone-number library comes with the first number split or checked.
TEST(LazyModulesTest, thePhoneNumberLibraryLoadsWithTheFirstNumber)
{
    EXPECT_EQ(phone::leadingCallingCode(QStringLiteral("447700900123")), QStringLiteral("44"));
    EXPECT_TRUE(lazy_module::isLoaded(lazy_module::kPhoneNumbers));
    EXPECT_TRUE(libraryMapped("libphonenumber"));
    EXPECT_TRUE(phone::isValidNationalNumber(QStringLiteral("2079460958"), QStringLiteral("44"), QStringLiteral("gb")));
    EXPECT_FALSE(phone::isValidNationalNumber(QStringLiteral("2079"), QStringLiteral("44"), QStringLiteral("gb")));
}

TEST(LazyModulesTest, aModuleThatIsNotThereIsRefusedOnce)
{
    EXPECT_EQ(lazy_module::load("no_such_module"), nullptr);
    EXPECT_EQ(lazy_module::load("no_such_module"), nullptr);
    EXPECT_FALSE(lazy_module::isLoaded("no_such_module"));
}

// A module loaded on a worker thread: the worker maps the library, the
// window's thread makes its root object; a plain load asked meanwhile waits
// for that loading and gets the same root, as every later one does.
TEST(LazyModulesTest, aModuleLoadedOnAWorkerIsTheOneEveryLoadGets)
{
    ASSERT_FALSE(lazy_module::isLoaded(lazy_module::kOcr)) << "an earlier test loaded the module already";
    QCoro::Task<QObject*> offThread = lazy_module::loadOffThread(lazy_module::kOcr);
    QCoro::Task<QObject*> second = lazy_module::loadOffThread(lazy_module::kOcr);
    QObject* meanwhile = lazy_module::load(lazy_module::kOcr);
    ASSERT_NE(meanwhile, nullptr) << lazy_module::failure(lazy_module::kOcr).toStdString();
    EXPECT_EQ(meanwhile->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(await(std::move(offThread)), meanwhile);
    EXPECT_EQ(await(std::move(second)), meanwhile);
    EXPECT_EQ(await(lazy_module::loadOffThread(lazy_module::kOcr)), meanwhile);
    EXPECT_TRUE(lazy_module::loadedOffThread(lazy_module::kOcr));
    EXPECT_NE(lazy_module::get<OcrModule>(lazy_module::kOcr), nullptr);
}

// A module that cannot be loaded fails the same way on a worker: nullptr,
// with the reason, and no second try.
TEST(LazyModulesTest, aModuleThatIsNotThereIsRefusedOnAWorkerToo)
{
    EXPECT_EQ(await(lazy_module::loadOffThread("no_such_module_either")), nullptr);
    EXPECT_TRUE(lazy_module::failure("no_such_module_either").contains(QStringLiteral("not installed")));
    EXPECT_EQ(lazy_module::load("no_such_module_either"), nullptr);
}

// The renderer names of Mesa's drivers that draw on the processor, where the
// web views are drawn by Qt Quick's software renderer, and of hardware ones,
// where nothing changes.
TEST(LazyModulesTest, softwareDriversAreToldApartByTheirRendererName)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "LLVMPIPE", true },
        { "softpipe", true },
        { "Software Rasterizer (swrast)", true },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "NVIDIA GeForce RTX 3060/PCIe/SSE2", false },
        { "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lazy_module::namesASoftwareDriver(QByteArray(c.renderer)), c.software) << c.renderer;
}

namespace {

int threadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// A card is read on the thread that asks: Tesseract's parallel steps start
// no OpenMP workers (which would spin between them), and the text is read.
TEST(LazyModulesTest, aCardIsReadOnTheAskingThreadWithoutOpenMpWorkers)
{
    const auto* ocr = lazy_module::get<OcrModule>(lazy_module::kOcr);
    ASSERT_NE(ocr, nullptr) << lazy_module::failure(lazy_module::kOcr).toStdString();
    QImage card(1200, 400, QImage::Format_RGB32);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(48);
        p.setFont(font);
        p.drawText(QPoint(60, 120), QStringLiteral("Priya Raman"));
        p.drawText(QPoint(60, 240), QStringLiteral("priya@harborpine.com"));
    }
    const int before = threadsOfThisProcess();
    const OcrText text = ocr->recognize(card, QStringLiteral("eng"), {});
    EXPECT_EQ(threadsOfThisProcess(), before);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_TRUE(text.text.contains(QStringLiteral("Priya"))) << text.text.toStdString();
}
