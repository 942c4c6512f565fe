#pragma once

// Where the program finds what ships beside it, always relative to the
// program file (as Qt finds its own plug-ins), never to the code that asks:
// the program links App's objects itself or loads libApp.so, and a test
// program loads it from elsewhere, yet all of them find the same folders.
//
//   build tree            installed tree (cmake --install, the package)
//   bin/kestrum           bin/kestrum
//   lib/libkestrum_*.so   lib/kestrum/libkestrum_*.so
//   bin/assets/           share/kestrum/assets/

#include <QString>
#include <QStringList>

namespace app_paths {

// The folders searched for the plug-in modules, in order.
QStringList moduleFolders(const QString& programFolder);
// The folder holding the assets (the environment asset, fonts).
QString assetFolder(const QString& programFolder);

// The same for this process's program.
QStringList moduleFolders();
QString assetFolder();
// `file` in the first of this program's module folders that has it; empty
// when none has.
QString moduleFile(const QString& file);

} // namespace app_paths
