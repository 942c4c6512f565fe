#pragma once

// The home tabs of the desktop shell, by their fixed keys, and the screen
// each shows. Feature workspaces register their screen here; a key without
// one shows a placeholder naming the screen to come.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace hometabs {

inline const QStringList kAllKeys { QStringLiteral("dashboard"), QStringLiteral("contacts"), QStringLiteral("tasks"),
    QStringLiteral("leads"), QStringLiteral("deals") };

// Dashboard first when the role may see it, then contacts, tasks, leads, deals.
QStringList enabledTabs(bool canViewDashboard);
// The selected index clamped to the enabled tabs.
int visiblePosition(int selectedIndex, int enabledCount);
QString title(const QString& key);

// Builds the screen inside `parent` (its final place): a subtree built
// elsewhere is restyled whole when it is moved in.
using ScreenFactory = std::function<QWidget*(QWidget* parent)>;
// What a screen does ahead of its first build, while the splash still waits
// (signed in): what it would otherwise load on the window's thread as it is
// built (a module, a font face) is loaded then.
using ScreenPrepare = std::function<void()>;
void registerScreen(const QString& key, ScreenFactory factory, ScreenPrepare prepare = {});
// Runs the registered screens' preparations, once per run.
void prepareScreens();
// A new screen for the key; an unknown key shows the contacts screen.
QWidget* createScreen(const QString& key, QWidget* parent = nullptr);

} // namespace hometabs
