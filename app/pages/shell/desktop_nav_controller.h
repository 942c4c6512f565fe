#pragma once

// The desktop shell's page stack. Section pages open as the root
// (`replace`), detail and edit pages on top (`push`). Pages stay alive while
// they are in the stack; a page that leaves the stack is deleted, unless the
// same page object is still in it (choosing the same section again keeps
// the root's state).
//
// The stack drives the locator's ownership as the route stack does: a page
// built through `buildPage` is an owner of its own, so what its binding
// registers belongs to it and is closed and deleted when the page leaves
// the stack (permanent instances, and those the `/home` route's binding
// registered for the whole shell, stay).

#include "core/controller.h"
#include "core/observable.h"

#include <QPointer>
#include <QWidget>

#include <functional>

struct DesktopNavEntry {
    QPointer<QWidget> page;
    QString title;
    bool canPop = true;
    bool operator==(const DesktopNavEntry& o) const { return page == o.page && title == o.title && canPop == o.canPop; }
};

class DesktopNavController : public core::Controller {
    Q_OBJECT
public:
    ~DesktopNavController() override;

    core::RxList<DesktopNavEntry> entries;

    void push(QWidget* page, const QString& title);
    void replace(QWidget* page, const QString& title);
    // The top bar's title of `page`, where it is on the stack (a record
    // named once it is saved).
    void retitle(QWidget* page, const QString& title);
    void closePage();
    void pop();
    // Takes `page` out of the stack wherever it stands (with what is above it).
    void remove(QWidget* page);

    bool canPop() const;
    bool hasActivePage() const;
    QString pageTitleValue() const;
    QList<QWidget*> stackPages() const;

    // The widget that shows the stack's pages. A page is built inside it, so
    // that its widgets are styled once, where they will stay: moved into the
    // stack after it was built, every widget of the page was styled again.
    void setPageHost(QWidget* host);
    QWidget* pageHost() const;

    // Closes a page: pops when the stack can, else the named route goes back.
    static void closeCurrent();

    // Runs `build` (the page's binding, then its builder) with a new owner
    // current and marks the page it returns as that owner.
    static QWidget* buildPage(const std::function<QWidget*()>& build);
    // Runs `fn` with the page's owner current (a binding run again for a page
    // that is open already).
    static void runAsOwner(const QWidget* page, const std::function<void()>& fn);
    // The locator owner of a page made by `buildPage`; 0 for others.
    static quint64 ownerOf(const QWidget* page);
    // Releases what the page owns and deletes it later: for a page built but
    // never shown, and for every page that leaves the stack.
    static void discardPage(QWidget* page);

protected:
    void onClose() override;

private:
    void setEntries(QList<DesktopNavEntry> next);

    QPointer<QWidget> m_pageHost;
};
