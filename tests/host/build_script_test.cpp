// What scripts/run and scripts/test say before a build's long first steps.

#include "../support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The notice for the build folder `dir`, from the shared build script.
QString noticeFor(const QString& dir)
{
    QProcess bash;
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral("source \"$0/scripts/setup.sh\" && kestrum_build_notice \"$1\""),
            QStringLiteral(KESTRUM_SOURCE_DIR), dir });
    EXPECT_TRUE(bash.waitForFinished(60000));
    EXPECT_EQ(bash.exitCode(), 0);
    return QString::fromLocal8Bit(bash.readAll());
}

} // namespace

TEST(BuildScriptTest, theFirstBuildSaysItTakesAWhileAndHowManyStepsItRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ninja(dir.filePath(QStringLiteral("build.ninja")));
    ASSERT_TRUE(ninja.open(QIODevice::WriteOnly));
    ninja.write("rule touch\n  command = touch $out\nbuild a: touch\nbuild b: touch\nbuild c: touch a b\n");
    ninja.close();

    const QString first = noticeFor(dir.path());
    EXPECT_TRUE(first.contains(QStringLiteral("First build: 3 steps to run"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("takes a while"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("[done/total percent, seconds]"))) << first.toStdString();

    // Built once, the next build names its steps only; nothing to do, nothing said.
    QProcess build;
    build.start(QStringLiteral("ninja"), { QStringLiteral("-C"), dir.path(), QStringLiteral("a") });
    ASSERT_TRUE(build.waitForFinished(60000));
    EXPECT_EQ(noticeFor(dir.path()).trimmed(), QStringLiteral("Building: 2 steps to run."));
    build.start(QStringLiteral("ninja"), { QStringLiteral("-C"), dir.path() });
    ASSERT_TRUE(build.waitForFinished(60000));
    EXPECT_EQ(noticeFor(dir.path()), QString());
}
