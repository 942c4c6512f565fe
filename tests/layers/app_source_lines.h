#pragma once

// The checks that read app/'s code walk it line by line through this.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <functional>

#ifndef KESTRUM_APP_SOURCE_DIR
#error "KESTRUM_APP_SOURCE_DIR names the app/ folder to check"
#endif

namespace app_source_lines {

inline QDir root()
{
    return QDir(QDir::cleanPath(QStringLiteral(KESTRUM_APP_SOURCE_DIR)));
}

// Calls `visit` with the path below app/, the 1-based number and the text of
// every line of every .h and .cpp file whose path `skip` does not name;
// answers how many files were read.
inline int forEach(const std::function<bool(const QString& rel)>& skip,
    const std::function<void(const QString& rel, int n, const QString& line)>& visit)
{
    const QDir dir = root();
    QDirIterator it(
        dir.path(), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = dir.relativeFilePath(path);
        if (skip(rel))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ++files;
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd())
            visit(rel, ++n, in.readLine());
    }
    return files;
}

} // namespace app_source_lines
