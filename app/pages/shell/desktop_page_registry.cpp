/*
 * Maps a screen name to the factory and binding registered for it, and turns that name into a page
 * whose controllers have an owner of their own. New pages go through `build`, which stamps the
 * screen name and argument on the widget; `constantPage` and `inStack` recognise a page in the
 * navigation stack by that stamp. `prepareAhead` runs bindings early under separate owners, and
 * `build` releases such an owner once the new page's binding has run.
 */
#include "pages/shell/desktop_page_registry.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/pending_screens.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace desktoppages {
namespace {

constexpr char kScreenProperty[] = "desktopScreen";
constexpr char kArgumentProperty[] = "desktopScreenArgument";

struct DesktopPagesEntry {
    PageFactory factory;
    Prepare prepare;
    bool ahead = false;
};

QHash<QString, DesktopPagesEntry>& registry()
{
    static QHash<QString, DesktopPagesEntry> r;
    return r;
}

// The owner of each binding run ahead, by screen, until an opening takes over.
QHash<QString, quint64>& aheadOwners()
{
    static QHash<QString, quint64> owners;
    return owners;
}

// `take` drops the record before the owner is released, so a second call for the same screen gets
// 0 and does nothing.
void releaseAhead(const QString& screenName)
{
    if (const quint64 owner = aheadOwners().take(screenName))
        core::ServiceLocator::instance().routeRemoved(owner);
}

bool inStack(const QString& screenName)
{
    const auto* nav = core::find<DesktopNavController>();
    if (!nav)
        return false;
    const QList<QWidget*> pages = nav->stackPages();
    return std::any_of(pages.cbegin(), pages.cend(), [&](const QWidget* p) { return screenNameOf(p) == screenName; });
}

QWidget* build(const QString& screenName, const QString& argument, const QString& title)
{
    // A name that was not registered gives an empty entry: no binding runs and the placeholder is
    // built.
    const DesktopPagesEntry entry = registry().value(screenName);
    const auto* nav = core::find<DesktopNavController>();
    QWidget* parent = nav ? nav->pageHost() : nullptr;
    QWidget* page = DesktopNavController::buildPage([&] {
        if (entry.prepare)
            entry.prepare();
        return entry.factory ? entry.factory(argument, parent) : pendingScreen(screenName, title);
    });
    page->setProperty(kScreenProperty, screenName);
    page->setProperty(kArgumentProperty, argument);
    // The page's binding has claimed what was made ahead for it.
    releaseAhead(screenName);
    return page;
}

} // namespace

void registerPage(const QString& screenName, PageFactory factory, Prepare prepare, bool ahead)
{
    registry().insert(screenName, { std::move(factory), std::move(prepare), ahead });
}

void prepareAhead(QObject* holder)
{
    auto& locator = core::ServiceLocator::instance();
    for (auto it = registry().cbegin(); it != registry().cend(); ++it) {
        const QString& screen = it.key();
        // A second call skips a screen while its first owner is still recorded. `it` points into
        // the registry, so a binding run here must not call `registerPage`.
        if (!it->ahead || !it->prepare || aheadOwners().contains(screen) || inStack(screen))
            continue;
        const quint64 owner = locator.newOwner();
        aheadOwners().insert(screen, owner);
        {
            core::OwnerScope scope(owner);
            it->prepare();
        }
        // The owner is compared because the record may have changed hands: if an opening released
        // owner 7 and owner 12 was recorded later, the holder that goes with 7 finds 12 and leaves
        // it alone.
        QObject::connect(holder, &QObject::destroyed, [screen, owner] {
            if (aheadOwners().value(screen) == owner)
                releaseAhead(screen);
        });
    }
}

bool isRegistered(const QString& screenName)
{
    return registry().contains(screenName);
}

QWidget* constantPage(const QString& screenName, const QString& title)
{
    if (auto* nav = core::find<DesktopNavController>()) {
        for (QWidget* page : nav->stackPages()) {
            if (page && screenNameOf(page) == screenName) {
                // The binding runs under the open page's owner, so what it registers now still
                // goes with that page. `title` plays no part when the page is found.
                if (const Prepare prepare = registry().value(screenName).prepare)
                    DesktopNavController::runAsOwner(page, prepare);
                return page;
            }
        }
    }
    return build(screenName, QString(), title);
}

QWidget* freshPage(const QString& screenName, const QString& argument, const QString& title)
{
    return build(screenName, argument, title);
}

QString pageTag()
{
    return QStringLiteral("page#") + QString::number(core::ServiceLocator::instance().currentRoute());
}

QString screenNameOf(const QWidget* page)
{
    return page ? page->property(kScreenProperty).toString() : QString();
}

QString argumentOf(const QWidget* page)
{
    return page ? page->property(kArgumentProperty).toString() : QString();
}

} // namespace desktoppages
