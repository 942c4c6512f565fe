/*
 * Keeps a stack of open routes and shows the page of the newest one, in the host widget or through
 * the embedder. Opening a route appends its entry, makes that entry the locator's current owner,
 * runs the binding, builds the page and then places it. Entries that leave go through one disposal
 * path, which releases what they own in the locator and deletes the page later. Bindings, page
 * builders and the embedder's close callback can call back in here, so entries are looked up by id
 * after such calls, not by position.
 */
#include "core/navigator.h"

#include "core/service_locator.h"

#include <QDebug>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

namespace core {

namespace {

struct Entry {
    // Also the entry's owner number in the locator, which ties registered instances to this entry
    // even when the same route is open twice.
    quint64 id = 0;
    QString fullName;
    QString name;
    QVariant arguments;
    // Reads null once the page is deleted elsewhere, so each use checks it first.
    QPointer<QWidget> page;
    bool embedded = false; // shown by the embedder, not the host
};

// A new entry, under an owner of its own in the locator.
Entry newEntry(const QString& fullName, const QString& name, QWidget* page = nullptr)
{
    Entry e;
    e.id = ServiceLocator::instance().newOwner();
    e.fullName = fullName;
    e.name = name;
    e.page = page;
    return e;
}

QString routePath(const QString& fullName)
{
    // "/web-view?title=A" gives "/web-view"; a name without a query comes back whole.
    const auto q = fullName.indexOf(u'?');
    return q < 0 ? fullName : fullName.left(q);
}

} // namespace

struct Navigator::Private {
    QHash<QString, RouteDefinition> routes;
    QList<Entry> stack;
    QPointer<QStackedWidget> host;
    QPointer<QWidget> pageParent; // while a page is built for the host
    RouteEmbedder embedder;

    // The host shows the newest route that is not embedded.
    void showTop()
    {
        if (!host)
            return;
        for (qsizetype i = stack.size() - 1; i >= 0; --i) {
            if (stack[i].embedded)
                continue;
            if (stack[i].page)
                host->setCurrentWidget(stack[i].page);
            // Stops at this entry even if it has no page, as while its builder runs, so the host
            // stays on what it shows and no older page is brought forward.
            return;
        }
    }

    // Whether an entry named `name` opens in the embedder now.
    bool embeds(const QString& name) const
    {
        // The first route is never embedded, as there is none under it to judge by. `hide` is not
        // required here; dispose checks for it on its own.
        if (!embedder.takes || !embedder.show || stack.isEmpty())
            return false;
        return embedder.takes(name, stack.last().name, stack.last().embedded);
    }

    // Hands the entry's page to the embedder; its own close drops the entry.
    void embed(const Entry& e)
    {
        // The callback holds the id, not the entry, which is copied and moves within the list. A
        // call that comes after the entry has left finds no match and does nothing.
        const quint64 id = e.id;
        embedder.show(e.page, e.name, [id] { Navigator::instance().d->dropEmbedded(id); });
    }

    // The embedder closed the page of entry `id`: the entry goes.
    void dropEmbedded(quint64 id)
    {
        for (qsizetype i = 0; i < stack.size(); ++i) {
            if (stack[i].id != id)
                continue;
            Entry e = stack.takeAt(i);
            e.embedded = false; // closed already: not handed back
            dispose(e);
            if (!stack.isEmpty())
                ServiceLocator::instance().setCurrentRoute(stack.last().id);
            showTop();
            return;
        }
    }

    void dispose(Entry& e)
    {
        ServiceLocator::instance().routeRemoved(e.id);
        if (e.embedded && e.page && embedder.hide)
            embedder.hide(e.page);
        if (e.page) {
            // Taking the page out of the host does not delete it, so it is hidden at once and
            // deleted from the event loop. The deferred delete is also what lets a Lifetime made
            // with the page as its owner cut before the page's destructor.
            if (host)
                host->removeWidget(e.page);
            e.page->hide();
            e.page->deleteLater();
        }
    }
};

Navigator& Navigator::instance()
{
    static Navigator navigator;
    return navigator;
}

Navigator::Navigator()
    : d(std::make_unique<Private>())
{
}

Navigator::~Navigator() = default;

void Navigator::setRoutes(QList<RouteDefinition> routes)
{
    d->routes.clear();
    for (auto& r : routes)
        d->routes.insert(r.name, std::move(r));
}

bool Navigator::hasRoute(const QString& name) const
{
    return d->routes.contains(routePath(name));
}

void Navigator::setHost(QStackedWidget* host)
{
    d->host = host;
    if (!host)
        return;
    // Pages built while there was no host are added now; the index check keeps a page from being
    // added twice.
    for (auto& e : d->stack)
        if (e.page && host->indexOf(e.page) < 0)
            host->addWidget(e.page);
    d->showTop();
}

QWidget* Navigator::pageParent() const
{
    return d->pageParent;
}

void Navigator::setEmbedder(RouteEmbedder embedder)
{
    d->embedder = std::move(embedder);
}

void Navigator::prepare(const QString& name) const
{
    const auto it = d->routes.constFind(routePath(name));
    if (it != d->routes.cend() && it->prepare)
        it->prepare();
}

bool Navigator::to(const QString& name, const QVariant& arguments)
{
    const QString path = routePath(name);
    auto it = d->routes.constFind(path);
    if (it == d->routes.cend()) {
        qWarning().noquote() << "No route named" << path;
        return false;
    }
    const RouteDefinition def = *it; // copy: a binding may replace the table

    Entry e = newEntry(name, path);
    e.arguments = arguments;
    // Asked before the entry is appended, because embeds takes the last entry of the stack for the
    // route underneath.
    e.embedded = d->embeds(path);
    d->stack.append(e);

    auto& locator = ServiceLocator::instance();
    const quint64 previousOwner = locator.currentRoute();
    // Must come before the binding and the builder, so that what they register belongs to this
    // entry.
    locator.setCurrentRoute(e.id);
    if (def.binding)
        def.binding();
    // A builder may open another route, which runs this same code inside it; the outer value is
    // put back so the outer builder still sees its own parent.
    const QPointer<QWidget> outerParent = d->pageParent;
    d->pageParent = e.embedded ? nullptr : d->host.data();
    QWidget* page = def.page ? def.page() : nullptr;
    d->pageParent = outerParent;
    // The top entry may by now be one the builder opened. The earlier owner is used only when the
    // builder left the stack empty.
    locator.setCurrentRoute(d->stack.isEmpty() ? previousOwner : d->stack.last().id);

    // The page builder may itself have navigated away; find our entry again.
    for (auto& entry : d->stack) {
        if (entry.id == e.id) {
            entry.page = page;
            if (page && entry.embedded)
                d->embed(entry);
            else if (page && d->host)
                d->host->addWidget(page);
            break;
        }
    }
    d->showTop();
    return true;
}

bool Navigator::off(const QString& name, const QVariant& arguments)
{
    if (d->stack.isEmpty())
        return to(name, arguments);
    // The old route is remembered by id and leaves only after the new one has opened: an unknown
    // name leaves the stack as it was, and the new page is in place before the old one goes.
    const quint64 replaced = d->stack.last().id;
    if (!to(name, arguments))
        return false;
    for (qsizetype i = 0; i < d->stack.size(); ++i) {
        if (d->stack[i].id == replaced) {
            Entry e = d->stack.takeAt(i);
            d->dispose(e);
            break;
        }
    }
    ServiceLocator::instance().setCurrentRoute(d->stack.last().id);
    return true;
}

bool Navigator::offAll(const QString& name, const QVariant& arguments)
{
    const qsizetype before = d->stack.size();
    if (!to(name, arguments))
        return false;
    // Everything below the new route goes, the newest first.
    QList<Entry> old = d->stack.mid(0, before);
    // The old entries leave the stack before any is disposed of, so code that runs during disposal
    // no longer finds them there. With three routes open, the new one is at index 3 and indexes 0
    // to 2 go.
    d->stack.remove(0, before);
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        d->dispose(old[i]);
    ServiceLocator::instance().setCurrentRoute(d->stack.last().id);
    return true;
}

void Navigator::push(QWidget* page, const QString& name)
{
    Entry e = newEntry(name, name, page);
    e.embedded = d->embeds(name);
    d->stack.append(e);
    ServiceLocator::instance().setCurrentRoute(e.id);
    if (page && e.embedded)
        d->embed(e);
    else if (page && d->host)
        d->host->addWidget(page);
    // An embedded entry is skipped here, so the host keeps showing the page of the newest route
    // that is its own.
    d->showTop();
}

bool Navigator::back()
{
    // The last route stays: with one entry or none, nothing changes and the caller gets false.
    if (d->stack.size() <= 1)
        return false;
    Entry e = d->stack.takeLast();
    d->dispose(e);
    ServiceLocator::instance().setCurrentRoute(d->stack.last().id);
    d->showTop();
    return true;
}

void Navigator::clear()
{
    while (!d->stack.isEmpty()) {
        // Taken off before disposal, so the loop moves on with each pass and routes close newest
        // first.
        Entry e = d->stack.takeLast();
        d->dispose(e);
    }
    ServiceLocator::instance().setCurrentRoute(0);
}

QString Navigator::currentRoute() const
{
    return d->stack.isEmpty() ? QString() : d->stack.last().name;
}

QString Navigator::currentRouteFull() const
{
    return d->stack.isEmpty() ? QString() : d->stack.last().fullName;
}

QVariant Navigator::arguments() const
{
    return d->stack.isEmpty() ? QVariant() : d->stack.last().arguments;
}

QMap<QString, QString> Navigator::parameters() const
{
    QMap<QString, QString> out;
    const QString full = currentRouteFull();
    const auto q = full.indexOf(u'?');
    if (q < 0)
        return out;
    const QUrlQuery query(full.mid(q + 1));
    // Names and values come out percent-decoded. A repeated key keeps its last value: "/a?x=1&x=2"
    // gives x = 2.
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded))
        out.insert(k, v);
    return out;
}

QWidget* Navigator::currentPage() const
{
    return d->stack.isEmpty() ? nullptr : d->stack.last().page.data();
}

QStringList Navigator::stack() const
{
    QStringList names;
    for (const auto& e : d->stack)
        names << e.name;
    return names;
}

int Navigator::depth() const
{
    return int(d->stack.size());
}

} // namespace core
