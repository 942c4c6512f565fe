// Where the program finds its modules, assets and fonts: always from the
// program's own folder, so a program linked from App's objects (the shipped
// one) and one that loads libApp.so (the test build's) find the same files,
// in the build tree and in an installed tree alike.

#include "utils/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppPathsTest, theBuildTreeAndAnInstalledTreeEachFindTheirOwnFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir d(root.path());
    d.mkpath(QStringLiteral("build/bin/assets"));
    d.mkpath(QStringLiteral("build/lib"));
    d.mkpath(QStringLiteral("usr/bin"));
    d.mkpath(QStringLiteral("usr/lib/kestrum"));
    d.mkpath(QStringLiteral("usr/share/kestrum/assets"));

    const QString build = d.filePath(QStringLiteral("build/bin"));
    EXPECT_EQ(app_paths::assetFolder(build), d.filePath(QStringLiteral("build/bin/assets")));
    EXPECT_EQ(app_paths::moduleFolders(build),
        (QStringList { d.filePath(QStringLiteral("build/lib/kestrum")), d.filePath(QStringLiteral("build/lib")) }));

    const QString installed = d.filePath(QStringLiteral("usr/bin"));
    EXPECT_EQ(app_paths::assetFolder(installed), d.filePath(QStringLiteral("usr/share/kestrum/assets")));
    EXPECT_EQ(app_paths::moduleFolders(installed).value(0), d.filePath(QStringLiteral("usr/lib/kestrum")));
}

// This test program sits beside the program in bin/ and loads libApp.so from
// lib/; the shipped program holds App's objects. Both find the modules
// through the program's folder.
TEST(AppPathsTest, theModulesAreFoundFromTheProgramsFolderNotTheLibrarys)
{
    const QString lib = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"));
    EXPECT_TRUE(app_paths::moduleFolders().contains(lib));
    EXPECT_TRUE(QFileInfo::exists(lib + QStringLiteral("/libkestrum_charts.so")));
    // (Loading it is the lazy-module test's: nothing here may load a module
    // before it checks that start-up loads none.)
}

// Nothing else decides where shipped files are: no look-up relative to the
// code that asks (dladdr, the library's own path) and no other use of the
// program's folder.
TEST(AppPathsTest, onlyTheOnePlaceDecidesWhereShippedFilesAre)
{
    QStringList offenders;
    for (const char* folder : { "app", "host", "modules" }) {
        QDirIterator it(QStringLiteral(KESTRUM_SOURCE_DIR) + u'/' + QLatin1String(folder),
            { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("utils/app_paths.cpp")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = file.readAll();
            if (text.contains("dladdr(") || text.contains("applicationDirPath()"))
                offenders << path;
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}
