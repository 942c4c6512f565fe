// A web page opened where the browser sandbox cannot run (the program runs
// as root) opens all the same: the web engine never ends the program. The
// page is opened in a child run of this test, with none of the flags the
// test runs give the engine, so this process never loads the engine.

#include "common_widgets/lazy_module/web_engine_module.h"
#include "utils/lazy_module.h"

#include "../support/test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr char kChildMark[] = "KESTRUM_WEB_SANDBOX_CHILD";

} // namespace

TEST(WebEngineSandboxTest, aPageOpensAsRootAndTheProgramGoesOn)
{
    if (qEnvironmentVariableIsSet(kChildMark)) {
        auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine);
        ASSERT_NE(web, nullptr);
        bool done = false;
        std::unique_ptr<QWidget> view(web->createView(
            QUrl(QStringLiteral("data:text/html,<p>hello</p>")),
            [&](WebEngineModule::Load load, const QString&) { done = done || load != WebEngineModule::Load::started; },
            nullptr));
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(testing_support::spinUntil([&] { return done; }));
        std::fputs("web page opened\n", stdout);
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "the sandbox refuses only a program that runs as root";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=WebEngineSandboxTest.aPageOpensAsRootAndTheProgramGoesOn") });
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return child.state() == QProcess::NotRunning; }, std::chrono::seconds(240)));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("web page opened"))) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("without the browser sandbox")), 1) << out.toStdString();
}
