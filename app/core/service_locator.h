#pragma once

// The one process-wide service locator.
//
// Instances are kept by type (and an optional tag). A registered instance is
// never replaced: a later `put` of the same type drops the new object and
// returns the registered one, and a later `lazyPut` drops the factory; both
// claim the registered one for the current owner. Lazily registered
// factories create their instance at the first `find`.
//
// Ownership by route or page: an instance that is not permanent belongs to
// the owners that registered or claimed it. An owner is a route of the route
// stack or a page of the desktop shell's page stack: the one being opened
// while its binding runs, else the top route. When the last of its owners
// leaves its stack the instance is closed (controllers get `onClose`) and
// deleted, together with its factory. QObject instances are deleted with
// `deleteLater`, so a slot of theirs that triggered the navigation can still
// return safely.
//
// Pages get their controllers from their binding, which registers them while
// the page is being opened; a page that can be open more than once at a time
// registers its controller under a tag of its own (`pageTag`).

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>

namespace core {

class Controller;

struct PutOptions {
    QString tag;
    bool permanent = false;
};

class ServiceLocator {
public:
    static ServiceLocator& instance();

    template <class T> T* put(std::unique_ptr<T> object, PutOptions options = {})
    {
        return static_cast<T*>(putErased(key<T>(options.tag), wrap(std::move(object)), options.permanent));
    }
    template <class T, class... Args> T* putNew(Args&&... args)
    {
        return put(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T> T* putPermanent(std::unique_ptr<T> object, const QString& tag = {})
    {
        return put(std::move(object), PutOptions { tag, true });
    }

    template <class T> void lazyPut(std::function<std::unique_ptr<T>()> factory, PutOptions options = {})
    {
        lazyPutErased(
            key<T>(options.tag), [factory = std::move(factory)] { return wrap(factory()); }, options.permanent);
    }
    template <class T> void lazyPut(PutOptions options = {})
    {
        lazyPut<T>([] { return std::make_unique<T>(); }, std::move(options));
    }

    // Registers the instance registered as T (created now if lazy) also as
    // Base, for the owners of the current route; it goes with the last of
    // its owners under either key and is closed once. Nothing when T is not
    // registered or Base already is; returns what is registered as Base.
    template <class Base, class T> Base* alias(const QString& tag = {})
    {
        static_assert(std::is_base_of_v<Base, T>);
        T* object = find<T>(tag);
        if (!object)
            return find<Base>(tag);
        aliasErased(key<T>(tag), key<Base>(tag), static_cast<Base*>(object));
        return find<Base>(tag);
    }

    // The registered instance, created now when only its factory was
    // registered; nullptr when the type is not registered.
    template <class T> T* find(const QString& tag = {}) { return static_cast<T*>(findErased(key<T>(tag))); }
    // Registered as an instance or as a factory.
    template <class T> bool isRegistered(const QString& tag = {}) const { return isRegisteredErased(key<T>(tag)); }
    // Registered and already created.
    template <class T> bool isPrepared(const QString& tag = {}) const { return isPreparedErased(key<T>(tag)); }
    // Removes and deletes the instance (and its factory). A permanent one is
    // kept unless `force` is true.
    template <class T> bool remove(const QString& tag = {}, bool force = false)
    {
        return removeErased(key<T>(tag), force);
    }

    // Every created instance of T, whatever its tag.
    template <class T> QList<T*> findAll() const
    {
        QList<T*> out;
        for (void* p : preparedOfType(std::type_index(typeid(T))))
            out.append(static_cast<T*>(p));
        return out;
    }

    // Ownership, driven by the route stack and the desktop page stack.
    // Owner ids come from one sequence, so a route and a page never share one.
    quint64 newOwner();
    void setCurrentRoute(quint64 ownerId);
    quint64 currentRoute() const;
    // Closes and deletes what only this owner held.
    void routeRemoved(quint64 ownerId);

    // Deletes everything, permanent instances included (tests and shutdown).
    void reset();

    struct Key {
        std::type_index type;
        QString tag;
        bool operator==(const Key&) const = default;
    };
    struct Holder {
        std::shared_ptr<void> object;
        Controller* controller = nullptr;
        QObject* qobject = nullptr;
    };

private:
    ServiceLocator();
    ~ServiceLocator();

    template <class T> static Key key(const QString& tag) { return Key { std::type_index(typeid(T)), tag }; }

    template <class T> static Holder wrap(std::unique_ptr<T> object)
    {
        Holder h;
        if (!object)
            return h;
        T* raw = object.release();
        if constexpr (std::is_base_of_v<QObject, T>) {
            h.qobject = raw;
            h.object = std::shared_ptr<void>(
                static_cast<void*>(raw), [](void* p) { static_cast<QObject*>(static_cast<T*>(p))->deleteLater(); });
        } else {
            h.object = std::shared_ptr<void>(static_cast<void*>(raw), [](void* p) { delete static_cast<T*>(p); });
        }
        if constexpr (std::is_base_of_v<Controller, T>)
            h.controller = raw;
        return h;
    }

    void* putErased(Key key, Holder holder, bool permanent);
    void lazyPutErased(Key key, std::function<Holder()> factory, bool permanent);
    void* findErased(const Key& key);
    void aliasErased(const Key& from, const Key& to, void* asTo);
    bool isRegisteredErased(const Key& key) const;
    bool isPreparedErased(const Key& key) const;
    bool removeErased(const Key& key, bool force);
    QList<void*> preparedOfType(std::type_index type) const;

    struct Private;
    std::unique_ptr<Private> d;
};

// Short forms used throughout the code.
template <class T> T* find(const QString& tag = {})
{
    return ServiceLocator::instance().find<T>(tag);
}
template <class T> bool isRegistered(const QString& tag = {})
{
    return ServiceLocator::instance().isRegistered<T>(tag);
}
// In a binding: registers a new T for the page or route being opened (a T
// registered already stays and is claimed by it).
template <class T> T* put(const QString& tag = {})
{
    return ServiceLocator::instance().put(std::make_unique<T>(), PutOptions { tag, false });
}

// A tag of the route or page being opened (whose binding or page builder
// runs now). A registered instance is never replaced, so an editor that may
// be open twice on one stack (a second schedule editor above a first)
// registers its controller under this tag, and its page finds it there:
// each opening gets the controller made for it.
QString ownerTag();
template <class T> T* putOwn(std::unique_ptr<T> object)
{
    return ServiceLocator::instance().put(std::move(object), PutOptions { ownerTag(), false });
}
template <class T> T* findOwn()
{
    return ServiceLocator::instance().find<T>(ownerTag());
}

// Outside any binding (a drawer or sheet opened on its own): the registered T,
// else a new one that stays for the session.
template <class T> T* findOrPut(const QString& tag = {})
{
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<T>(tag))
        locator.lazyPut<T>(PutOptions { tag, true });
    return locator.find<T>(tag);
}

// While `owner` is the current owner, what is registered belongs to it.
class OwnerScope {
public:
    explicit OwnerScope(quint64 owner)
        : m_previous(ServiceLocator::instance().currentRoute())
    {
        ServiceLocator::instance().setCurrentRoute(owner);
    }
    ~OwnerScope() { ServiceLocator::instance().setCurrentRoute(m_previous); }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    quint64 m_previous;
};

} // namespace core
