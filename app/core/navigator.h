#pragma once

// Named routes and the route stack.
//
// A route has a name ("/login"), a page builder and an optional binding. When
// a route opens, its binding runs first (with the new route as the owner of
// what it registers), then the page is built and shown. When a route leaves
// the stack, the instances it owns are closed and deleted (see
// ServiceLocator) and its page is deleted later, so the click that caused
// the navigation can finish.
//
// Route names may carry a query ("/web-view?title=A&url=B"); the part before
// "?" selects the route, and `parameters()` gives the decoded query.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QStackedWidget;
class QWidget;

namespace core {

struct RouteDefinition {
    QString name;
    std::function<QWidget*()> page;
    std::function<void()> binding;
    // Loads ahead what the page's first paint would load on its own (icons,
    // fonts), without building it: called by `prepare` while the program
    // waits for other reasons (the splash's wait), so the page's own first
    // step is shorter.
    std::function<void()> prepare = {};
};

// A place other than the host that shows some routes' pages: the desktop
// shell shows the screens that have only their phone layout on its own page
// stack. The routes stay on the route stack (their arguments, their owners
// and `back` work as for any route); only their pages are shown elsewhere.
struct RouteEmbedder {
    // Whether route `name` opens in the embedder, `over` being the route
    // under it and `overEmbedded` whether that one is embedded too.
    std::function<bool(const QString& name, const QString& over, bool overEmbedded)> takes;
    // Shows the page of route (or entry) `name`; the embedder calls `closed`
    // when it closes the page its own way (its back), and the route goes.
    std::function<void(QWidget* page, const QString& name, std::function<void()> closed)> show;
    // The route of `page` leaves the stack (`back`, `off`): the embedder
    // stops showing it.
    std::function<void(QWidget* page)> hide;
};

class Navigator : public QObject {
    Q_OBJECT
public:
    static Navigator& instance();

    void setRoutes(QList<RouteDefinition> routes);
    bool hasRoute(const QString& name) const;
    // Pages are shown in this widget; without one, pages are built but not shown.
    void setHost(QStackedWidget* host);
    // While a route's page is built for the host: the host, for the page to
    // be built inside it (hidden until shown). A subtree built elsewhere is
    // restyled whole when the host takes it. Null otherwise.
    QWidget* pageParent() const;
    // Replaces the embedder (an empty one embeds nothing).
    void setEmbedder(RouteEmbedder embedder);

    bool to(const QString& name, const QVariant& arguments = {});
    // Runs route `name`'s preparation, if it has one (RouteDefinition::prepare).
    void prepare(const QString& name) const;
    bool off(const QString& name, const QVariant& arguments = {});
    bool offAll(const QString& name, const QVariant& arguments = {});
    bool back();
    // Opens `page` (taken over) above the current route as an entry without
    // a route of its own (`name` labels it); `back` closes and deletes it as
    // it does a route's page.
    void push(QWidget* page, const QString& name);

    QString currentRoute() const; // the name without its query
    QString currentRouteFull() const; // as it was opened
    QVariant arguments() const;
    QMap<QString, QString> parameters() const;
    QVariantMap argumentMap() const { return arguments().toMap(); }
    QWidget* currentPage() const;
    QStringList stack() const;
    int depth() const;

    // Removes every route without opening one (tests and shutdown).
    void clear();

private:
    Navigator();
    ~Navigator() override;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace core
