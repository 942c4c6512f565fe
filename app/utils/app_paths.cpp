/*
 * Derives the module and asset folders from the program's own folder; the overloads without
 * arguments pass in the running program's.
 */
#include "utils/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app_paths {

QStringList moduleFolders(const QString& programFolder)
{
    const QDir bin(programFolder);
    // The installed layout is searched first, the build tree's second.
    return { QDir::cleanPath(bin.filePath(QStringLiteral("../lib/kestrum"))),
        QDir::cleanPath(bin.filePath(QStringLiteral("../lib"))) };
}

QString assetFolder(const QString& programFolder)
{
    const QDir bin(programFolder);
    const QString beside = QDir::cleanPath(bin.filePath(QStringLiteral("assets")));
    // With neither folder there, the one beside the program is returned, so the result may name a
    // folder that does not exist.
    const QString installed = QDir::cleanPath(bin.filePath(QStringLiteral("../share/kestrum/assets")));
    // The build tree's folder wins; an installed program has none beside it.
    return QFileInfo(beside).isDir() || !QFileInfo(installed).isDir() ? beside : installed;
}

QStringList moduleFolders()
{
    return moduleFolders(QCoreApplication::applicationDirPath());
}

QString assetFolder()
{
    return assetFolder(QCoreApplication::applicationDirPath());
}

QString moduleFile(const QString& file)
{
    for (const QString& folder : moduleFolders())
        if (QFileInfo::exists(QDir(folder).filePath(file)))
            return QDir(folder).filePath(file);
    return {};
}

} // namespace app_paths
