#include "core/service_locator.h"

#include "core/controller.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <vector>

namespace core {

size_t qHash(const ServiceLocator::Key& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.type.hash_code(), k.tag);
}

namespace {

struct ServiceLocatorEntry {
    ServiceLocator::Holder holder;
    std::function<ServiceLocator::Holder()> factory;
    bool permanent = false;
    // Routes that registered or claimed the instance; empty means "no route"
    // (registered before the first route), which only `remove` ends.
    QSet<quint64> owners;
    quint64 order = 0; // creation order, so routes close their instances newest first
};

} // namespace

struct ServiceLocator::Private {
    QHash<Key, ServiceLocatorEntry> entries;
    quint64 currentRoute = 0;
    quint64 counter = 0;
    quint64 ownerCounter = 0;

    void claim(ServiceLocatorEntry& e)
    {
        if (!e.permanent && currentRoute != 0)
            e.owners.insert(currentRoute);
    }

    void start(ServiceLocatorEntry& e)
    {
        e.order = ++counter;
        if (e.holder.controller)
            e.holder.controller->start();
    }

    static void dispose(ServiceLocatorEntry& e)
    {
        if (e.holder.controller)
            e.holder.controller->close();
        e.holder = {};
    }
};

ServiceLocator& ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

ServiceLocator::ServiceLocator()
    : d(std::make_unique<Private>())
{
}

ServiceLocator::~ServiceLocator() = default;

void* ServiceLocator::putErased(Key key, Holder holder, bool permanent)
{
    if (auto it = d->entries.find(key); it != d->entries.end()) {
        // A registered instance is never replaced: the offered one is dropped.
        void* existing = findErased(key);
        it = d->entries.find(key);
        if (it != d->entries.end())
            d->claim(*it);
        return existing;
    }
    ServiceLocatorEntry e;
    e.holder = std::move(holder);
    e.permanent = permanent;
    d->claim(e);
    void* raw = e.holder.object.get();
    auto it = d->entries.insert(key, std::move(e));
    d->start(*it);
    return raw;
}

void ServiceLocator::lazyPutErased(Key key, std::function<Holder()> factory, bool permanent)
{
    // As with `put`: the registered one stays and is claimed, so it does not
    // go with an older owner while the page being opened holds it.
    if (auto it = d->entries.find(key); it != d->entries.end()) {
        d->claim(*it);
        return;
    }
    ServiceLocatorEntry e;
    e.factory = std::move(factory);
    e.permanent = permanent;
    d->claim(e);
    d->entries.insert(key, std::move(e));
}

void* ServiceLocator::findErased(const Key& key)
{
    auto it = d->entries.find(key);
    if (it == d->entries.end())
        return nullptr;
    if (!it->holder.object && it->factory) {
        Holder h = it->factory();
        it = d->entries.find(key); // a factory may register other instances
        if (it == d->entries.end() || it->holder.object)
            return it == d->entries.end() ? nullptr : it->holder.object.get();
        it->holder = std::move(h);
        // A lazy instance belongs to the route that was current when it was created.
        it->owners.clear();
        d->claim(*it);
        d->start(*it);
        it = d->entries.find(key);
        if (it == d->entries.end())
            return nullptr;
    }
    return it->holder.object.get();
}

void ServiceLocator::aliasErased(const Key& from, const Key& to, void* asTo)
{
    if (d->entries.contains(to))
        return;
    auto it = d->entries.find(from);
    if (it == d->entries.end() || !it->holder.object)
        return;
    ServiceLocatorEntry e;
    // The same object: it goes when both entries have let go of it, and only
    // the first entry closes it.
    e.holder.object = std::shared_ptr<void>(it->holder.object, asTo);
    e.permanent = it->permanent;
    e.owners = it->owners;
    d->claim(e);
    e.order = it->order;
    d->entries.insert(to, std::move(e));
}

bool ServiceLocator::isRegisteredErased(const Key& key) const
{
    return d->entries.contains(key);
}

bool ServiceLocator::isPreparedErased(const Key& key) const
{
    auto it = d->entries.constFind(key);
    return it != d->entries.cend() && it->holder.object;
}

bool ServiceLocator::removeErased(const Key& key, bool force)
{
    auto it = d->entries.find(key);
    if (it == d->entries.end())
        return false;
    if (it->permanent && !force)
        return false;
    ServiceLocatorEntry e = std::move(*it);
    d->entries.erase(it);
    Private::dispose(e);
    return true;
}

QList<void*> ServiceLocator::preparedOfType(std::type_index type) const
{
    QList<std::pair<quint64, void*>> found;
    for (auto it = d->entries.cbegin(); it != d->entries.cend(); ++it)
        if (it.key().type == type && it->holder.object)
            found.append({ it->order, it->holder.object.get() });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<void*> out;
    for (const auto& f : found)
        out.append(f.second);
    return out;
}

quint64 ServiceLocator::newOwner()
{
    return ++d->ownerCounter;
}

void ServiceLocator::setCurrentRoute(quint64 routeId)
{
    d->currentRoute = routeId;
}

quint64 ServiceLocator::currentRoute() const
{
    return d->currentRoute;
}

void ServiceLocator::routeRemoved(quint64 routeId)
{
    std::vector<std::pair<quint64, Key>> doomed;
    for (auto it = d->entries.begin(); it != d->entries.end(); ++it) {
        if (it->permanent || !it->owners.remove(routeId))
            continue;
        if (it->owners.isEmpty())
            doomed.emplace_back(it->order, it.key());
    }
    // Newest first: a controller created by another one goes before its creator.
    std::sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, key] : doomed) {
        auto it = d->entries.find(key);
        if (it == d->entries.end())
            continue;
        ServiceLocatorEntry e = std::move(*it);
        d->entries.erase(it);
        Private::dispose(e);
    }
}

void ServiceLocator::reset()
{
    auto entries = std::move(d->entries);
    d->entries.clear();
    for (auto& e : entries)
        Private::dispose(e);
    d->currentRoute = 0;
}

QString ownerTag()
{
    return QStringLiteral("owner#") + QString::number(ServiceLocator::instance().currentRoute());
}

} // namespace core
