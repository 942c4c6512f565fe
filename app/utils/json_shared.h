#pragma once

// Parts of a body that records keep as sent and only read (an ICP's `data`,
// a workflow node's settings), kept where the body was parsed instead of
// copied out of it, node by node, record by record. Part of the one JSON
// road (utils/json.h).

#include "utils/json.h"

#include <functional>
#include <memory>
#include <string_view>

namespace json {

// What keeps a shared body's arena alive.
using Keeper = std::shared_ptr<const void>;

// `readTransientValue` for a body whose records keep parts of it: the arena
// is one the records share, handed to `read` as its keeper with the value;
// it goes with the last record that holds a part of it. False, with
// `error`, when the body is no JSON (`read` is not called).
bool readSharedValue(
    QByteArrayView utf8, const std::function<void(const Value&, const Keeper&)>& read, QString* error = nullptr);

// An object a record keeps as sent and only reads: copies share it. Made
// from a part of a body read with `readSharedValue`, it lies in that body's
// arena, which it holds; made from an object, it holds that object (in the
// default storage). To change it (a body to send), take a `copy`.
class SharedObject {
public:
    SharedObject() = default;
    SharedObject(Object object);
    SharedObject(const Keeper& keeper, const Object& object);

    const Object& get() const { return m_object ? *m_object : none(); }
    bool empty() const { return get().empty(); }
    bool contains(std::string_view key) const { return get().contains(key); }
    const Value* if_contains(std::string_view key) const { return get().if_contains(key); }
    // A copy in the default storage.
    Object copy() const;

private:
    static const Object& none();
    std::shared_ptr<const Object> m_object;
};

} // namespace json
