/*
 * Keeps the shell's stack of pages in one observable list and ties each built page to an owner id
 * in the service locator. The methods that change the stack copy the list, edit the copy and hand
 * it to setEntries, which publishes it and discards the pages that dropped out. buildPage opens an
 * owner and discardPage removes it, so a page's registrations end with the page.
 */
#include "pages/shell/desktop_nav_controller.h"

#include "core/navigator.h"
#include "core/service_locator.h"

#include <QTimer>

namespace {
constexpr char kPageOwnerProperty[] = "locatorOwner";
} // namespace

DesktopNavController::~DesktopNavController() = default;

void DesktopNavController::setPageHost(QWidget* host)
{
    m_pageHost = host;
}

QWidget* DesktopNavController::pageHost() const
{
    return m_pageHost;
}

QWidget* DesktopNavController::buildPage(const std::function<QWidget*()>& build)
{
    // Whatever build registers goes under a new owner rather than the current one; the inner block
    // ends that scope before the page is marked.
    const quint64 owner = core::ServiceLocator::instance().newOwner();
    QWidget* page = nullptr;
    {
        core::OwnerScope scope(owner);
        page = build();
    }
    // The id travels on the widget for discardPage and runAsOwner to find. With no page to carry
    // it, the owner is removed at once.
    if (page)
        page->setProperty(kPageOwnerProperty, owner);
    else
        core::ServiceLocator::instance().routeRemoved(owner);
    return page;
}

void DesktopNavController::runAsOwner(const QWidget* page, const std::function<void()>& fn)
{
    const quint64 owner = ownerOf(page);
    // A page without an owner id, or a null page, runs the function in the current scope.
    if (owner == 0) {
        fn();
        return;
    }
    core::OwnerScope scope(owner);
    fn();
}

quint64 DesktopNavController::ownerOf(const QWidget* page)
{
    // A property that was never set reads as 0, which stands for no owner here.
    return page ? page->property(kPageOwnerProperty).toULongLong() : 0;
}

void DesktopNavController::discardPage(QWidget* page)
{
    if (!page)
        return;
    if (const quint64 owner = ownerOf(page))
        core::ServiceLocator::instance().routeRemoved(owner);
    page->hide();
    // It goes at the next turn of the event loop; a timer of it that is due
    // by then (a search typed just before) would run first and send work
    // for a page that is closed.
    for (QTimer* timer : page->findChildren<QTimer*>())
        timer->stop();
    page->deleteLater();
}

void DesktopNavController::setEntries(QList<DesktopNavEntry> next)
{
    const QList<DesktopNavEntry> before = entries.peek();
    // The new list is in place before a page is discarded, so code that reads the stack during a
    // discard no longer finds the closed page.
    entries.assign(next);
    // Pages no longer in the stack lose their state, the newest first.
    for (auto it = before.crbegin(); it != before.crend(); ++it) {
        const DesktopNavEntry& old = *it;
        if (!old.page)
            continue;
        // Entries are matched by page and not by title, so a retitled or moved page survives.
        const bool kept
            = std::any_of(next.cbegin(), next.cend(), [&](const DesktopNavEntry& e) { return e.page == old.page; });
        if (!kept)
            discardPage(old.page);
    }
}

void DesktopNavController::push(QWidget* page, const QString& title)
{
    auto next = entries.peek();
    // The flag lets closeCurrent pop this page; replace sets it to false.
    next.append({ page, title, true });
    setEntries(std::move(next));
}

void DesktopNavController::replace(QWidget* page, const QString& title)
{
    // The whole stack gives way to this one page. If the page was already on it, setEntries keeps
    // it alive.
    setEntries({ { page, title, false } });
}

void DesktopNavController::retitle(QWidget* page, const QString& title)
{
    auto next = entries.peek();
    bool changed = false;
    for (DesktopNavEntry& e : next)
        if (e.page == page && e.title != title) {
            e.title = title;
            changed = true;
        }
    // An unknown page or an unchanged title publishes nothing.
    if (changed)
        setEntries(std::move(next));
}

void DesktopNavController::closePage()
{
    setEntries({});
}

void DesktopNavController::pop()
{
    auto next = entries.peek();
    if (next.isEmpty())
        return;
    // Takes the top page whatever its canPop flag says; closeCurrent is where the flag is checked.
    next.removeLast();
    setEntries(std::move(next));
}

void DesktopNavController::remove(QWidget* page)
{
    auto next = entries.peek();
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next[i].page == page) {
            // Cuts the list at the page, so those above it close too: removing B from A, B, C
            // leaves A.
            next.resize(i);
            setEntries(std::move(next));
            return;
        }
    }
}

bool DesktopNavController::canPop() const
{
    const auto& e = entries.value();
    return !e.isEmpty() && e.last().canPop;
}

bool DesktopNavController::hasActivePage() const
{
    return !entries.value().isEmpty();
}

QString DesktopNavController::pageTitleValue() const
{
    const auto& e = entries.value();
    return e.isEmpty() ? QString() : e.last().title;
}

QList<QWidget*> DesktopNavController::stackPages() const
{
    // One item per entry, in stack order from the bottom. An entry whose page is gone gives a
    // null, so readers have to check.
    QList<QWidget*> out;
    for (const auto& e : entries.value())
        out << e.page.data();
    return out;
}

void DesktopNavController::closeCurrent()
{
    auto* nav = core::find<DesktopNavController>();
    // With no poppable page on top, the close goes to the application's navigator instead.
    if (nav && nav->canPop()) {
        nav->pop();
        return;
    }
    core::Navigator::instance().back();
}

void DesktopNavController::onClose()
{
    // The list is copied and emptied first, so the stack already reads as empty while its pages
    // are discarded.
    const QList<DesktopNavEntry> pages = entries.peek();
    entries.clear();
    // The newest page first, as the route stack closes its routes.
    for (auto it = pages.crbegin(); it != pages.crend(); ++it)
        discardPage(it->page);
}
