#include "pages/shell/desktop_page_registry.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/pending_screens.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

namespace desktoppages {
namespace {

constexpr char kScreenProperty[] = "desktopScreen";
constexpr char kArgumentProperty[] = "desktopScreenArgument";

struct DesktopPagesEntry {
    PageFactory factory;
    Prepare prepare;
};

QHash<QString, DesktopPagesEntry>& registry()
{
    static QHash<QString, DesktopPagesEntry> r;
    return r;
}

QWidget* build(const QString& screenName, const QString& argument, const QString& title)
{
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
    return page;
}

} // namespace

void registerPage(const QString& screenName, PageFactory factory, Prepare prepare)
{
    registry().insert(screenName, { std::move(factory), std::move(prepare) });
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
