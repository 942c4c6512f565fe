#pragma once

// The desktop shell's page stack. Section pages open as the root
// (`replace`), detail and edit pages on top (`push`). Pages stay alive while
// they are in the stack; a page that leaves the stack is deleted, unless the
// same page object is still in it (choosing the same section again keeps
// the root's state).

#include "core/controller.h"
#include "core/observable.h"

#include <QPointer>
#include <QWidget>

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
    void closePage();
    void pop();

    bool canPop() const;
    bool hasActivePage() const;
    QString pageTitleValue() const;
    QList<QWidget*> stackPages() const;

    // Closes a page: pops when the stack can, else the named route goes back.
    static void closeCurrent();

protected:
    void onClose() override;

private:
    void setEntries(QList<DesktopNavEntry> next);
};
