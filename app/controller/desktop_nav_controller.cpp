/*
 * Keeps the desktop pages as a list whose last entry is the active one. The operations that change
 * the stack build a new list and pass it to setEntries, which stores it and disposes of the pages
 * that dropped out. Only onClose goes around it, deleting the pages itself before clearing the
 * list.
 */
#include "controller/desktop_nav_controller.h"

#include "core/navigator.h"
#include "core/service_locator.h"

DesktopNavController::~DesktopNavController() = default;

void DesktopNavController::setEntries(QList<DesktopNavEntry> next)
{
    const QList<DesktopNavEntry> before = entries.peek();
    entries.assign(next);
    // Pages no longer in the stack lose their state.
    for (const auto& old : before) {
        // The QPointer is null when the page was already destroyed elsewhere.
        if (!old.page)
            continue;
        const bool kept
            = std::any_of(next.cbegin(), next.cend(), [&](const DesktopNavEntry& e) { return e.page == old.page; });
        // Deferred deletion lets a page close itself from its own handler, which finishes before
        // the widget goes.
        if (!kept)
            old.page->deleteLater();
    }
}

void DesktopNavController::push(QWidget* page, const QString& title)
{
    auto next = entries.peek();
    next.append({ page, title, true });
    setEntries(std::move(next));
}

void DesktopNavController::replace(QWidget* page, const QString& title)
{
    setEntries({ { page, title, false } });
}

void DesktopNavController::closePage()
{
    setEntries({});
}

// Removes even a root entry marked canPop = false; closeCurrent asks canPop() first.
void DesktopNavController::pop()
{
    auto next = entries.peek();
    if (next.isEmpty())
        return;
    next.removeLast();
    setEntries(std::move(next));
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
    QList<QWidget*> out;
    // A destroyed page appears here as a null pointer.
    for (const auto& e : entries.value())
        out << e.page.data();
    return out;
}

void DesktopNavController::closeCurrent()
{
    auto* nav = core::find<DesktopNavController>();
    if (nav && nav->canPop()) {
        nav->pop();
        return;
    }
    core::Navigator::instance().back();
}

void DesktopNavController::onClose()
{
    for (const auto& e : entries.peek())
        if (e.page)
            e.page->deleteLater();
    entries.clear();
}
