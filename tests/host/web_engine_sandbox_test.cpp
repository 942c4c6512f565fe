// A web page opened where the browser sandbox cannot run (the program runs
// as root) opens all the same: the web engine never ends the program, and
// it starts no zygote (the helper that only serves the sandbox) for the
// window's thread to wait on. The page is opened in a child run of this
// test, with none of the flags the test runs give the engine, so this
// process never loads the engine.

#include "common_widgets/lazy_module/web_engine_module.h"
#include "utils/lazy_module.h"

#include "../support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr char kChildMark[] = "KESTRUM_WEB_SANDBOX_CHILD";

// The command lines of this process's descendants, from /proc.
QStringList descendantCommandLines()
{
    QHash<qint64, qint64> parentOf;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({ QStringLiteral("[0-9]*") }, QDir::Dirs);
    for (const QString& pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid …: the name may hold spaces, so read after its ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1)
            parentOf.insert(pid.toLongLong(), rest.at(1).toLongLong());
    }
    QStringList lines;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        qint64 up = it.value();
        while (up > 1 && up != ::getpid())
            up = parentOf.value(up, 0);
        if (up != ::getpid())
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(it.key()));
        if (cmdline.open(QIODevice::ReadOnly))
            lines << QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
    }
    return lines;
}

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
        const QStringList helpers = descendantCommandLines();
        EXPECT_FALSE(helpers.isEmpty()) << "the page runs in a process of its own";
        for (const QString& helper : helpers)
            EXPECT_FALSE(helper.contains(u"--type=zygote")) << helper.toStdString();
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
